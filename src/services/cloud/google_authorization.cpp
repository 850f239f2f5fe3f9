/*
 * Runs one interactive Google sign-in with the authorization-code flow and PKCE. A listener on a
 * localhost port receives the browser's redirect, and the flow trades the code for tokens.
 * finished is then emitted with the tokens, an error code or a cancellation. done_ guards finish,
 * so the first of a redirect error, a token failure, a browser failure, the timeout or cancel
 * decides the outcome and the rest are dropped.
 */
#include "services/cloud/google_authorization.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>

// The loopback listener. Its token answers are looked at first: the flow would only log an
// error answer and wait for ever, so an error's code is handed on here.
class LoopbackReplyHandler : public QOAuthHttpServerReplyHandler {
    Q_OBJECT
public:
    // Port 0 lets the system pick a free port; the callback text is the page the browser shows
    // after the redirect.
    explicit LoopbackReplyHandler(QObject* parent)
        : QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost), 0, parent)
    {
        setCallbackText(QStringLiteral("Sign-in finished. You can close this page and return to Kestova."));
    }

    // Only a 200 without a network error reaches the base class, which reads the tokens. Anything
    // else becomes a code: Google's error code from the body, else "HTTP 400" and the like when a
    // status came, else network_error.
    void networkReplyFinished(QNetworkReply* reply) override
    {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            QOAuthHttpServerReplyHandler::networkReplyFinished(reply);
            return;
        }
        QString code = GoogleTokenRequests::errorCode(reply->readAll());
        if (code.isEmpty())
            code = status ? QStringLiteral("HTTP %1").arg(status) : QStringLiteral("network_error");
        emit tokenRequestFailed(code);
    }

signals:
    void tokenRequestFailed(const QString& code);
};

namespace {

QByteArray base64Url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray randomVerifier()
{
    // 32 random bytes: 43 characters, the shortest verifier allowed.
    QByteArray bytes(32, Qt::Uninitialized);
    // fillRange writes 32 / 4 = 8 words, which fill all 32 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return base64Url(bytes);
}

} // namespace

// The flow's network manager uses the idle timeout as its transfer timeout, and both addresses are
// parsed strictly. A client secret is set only when one is configured. The verifier is made once,
// here; it is sent as its SHA-256 challenge with the authorization request and as itself with the
// token request.
GoogleAuthorization::GoogleAuthorization(GoogleConfig config, std::chrono::milliseconds idleTimeout, QObject* parent)
    : QObject(parent)
    , config_(std::move(config))
    , flow_(new QOAuth2AuthorizationCodeFlow(this))
    , handler_(new LoopbackReplyHandler(this))
    , verifier_(randomVerifier())
{
    auto* network = new QNetworkAccessManager(this);
    network->setTransferTimeout(int(idleTimeout.count()));
    flow_->setNetworkAccessManager(network);
    flow_->setAuthorizationUrl(QUrl(config_.authUrl, QUrl::StrictMode));
    flow_->setAccessTokenUrl(QUrl(config_.tokenUrl, QUrl::StrictMode));
    flow_->setClientIdentifier(config_.clientId);
    if (!config_.clientSecret.isEmpty())
        flow_->setClientIdentifierSharedKey(config_.clientSecret);
    flow_->setScope(GoogleConfig::scopes());
    flow_->setModifyParametersFunction([this](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant>* parameters) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            parameters->insert("code_challenge", challengeOf(verifier_));
            parameters->insert("code_challenge_method", "S256");
            parameters->insert("access_type", "offline");
            // Without it Google hands out a refresh token only at the first consent, so a
            // sign-in after a sign-out could not be remembered.
            parameters->insert("prompt", "consent");
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            parameters->insert("code_verifier", verifier_);
            // The flow encodes the code once more than the form needs.
            const QString code = parameters->value("code").toString();
            parameters->replace("code", QUrl::fromPercentEncoding(code.toLatin1()));
        }
    });
    flow_->setReplyHandler(handler_);
    connect(handler_, &QAbstractOAuthReplyHandler::callbackReceived, this, &GoogleAuthorization::onRedirect);
    connect(handler_, &QAbstractOAuthReplyHandler::tokensReceived, this, &GoogleAuthorization::onTokens);
    // A failed token request ends the attempt with that code: no tokens, and not counted as a
    // cancellation.
    connect(handler_, &LoopbackReplyHandler::tokenRequestFailed, this,
            [this](const QString& code) { finish({std::nullopt, code, false}); });

    // The timer fires once and its timeout calls cancel, so running out of time reports as a
    // cancellation.
    patience_.setSingleShot(true);
    patience_.setInterval(defaultPatience);
    connect(&patience_, &QTimer::timeout, this, &GoogleAuthorization::cancel);
}

GoogleAuthorization::~GoogleAuthorization()
{
    // Closes the listener even when finish never ran.
    handler_->close();
}

// S256: the unpadded base64url SHA-256 of the verifier, which the token stage proves by sending
// the verifier itself.
QByteArray GoogleAuthorization::challengeOf(const QByteArray& verifier)
{
    return base64Url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256));
}

QString GoogleAuthorization::redirectUri() const
{
    // Empty when the listener is not listening, the case start reports as no_listener.
    return handler_->isListening() ? handler_->callback() : QString();
}

void GoogleAuthorization::start(std::function<bool(const QUrl&)> openBrowser)
{
    if (!handler_->isListening()) {
        finish({std::nullopt, QStringLiteral("no_listener"), false});
        return;
    }
    // If the browser cannot be opened, the attempt ends at once with no_browser instead of waiting
    // for the timer.
    connect(flow_, &QOAuth2AuthorizationCodeFlow::authorizeWithBrowser, this, [this, openBrowser](const QUrl& url) {
        if (!openBrowser(url))
            finish({std::nullopt, QStringLiteral("no_browser"), false});
    });
    // Started before grant, so the whole browser round trip counts against the timer.
    patience_.start();
    flow_->grant();
}

void GoogleAuthorization::cancel()
{
    finish({std::nullopt, QString(), true});
}

void GoogleAuthorization::onRedirect(const QVariantMap& values)
{
    // Only the first redirect is handled; later ones, and any that arrive after finish, are
    // ignored.
    if (redirected_ || done_)
        return;
    redirected_ = true;
    // Whatever comes next to the listener is not ours to take.
    closeListener();
    const QString error = values.value("error").toString();
    if (!error.isEmpty())
        return finish({std::nullopt, error, false});
    // The state must match the one the flow sent, so a redirect that answers another request is
    // refused.
    if (values.value("state").toString() != flow_->state())
        return finish({std::nullopt, QStringLiteral("state_mismatch"), false});
    if (values.value("code").toString().isEmpty())
        return finish({std::nullopt, QStringLiteral("no_code"), false});
    // The flow asks for the tokens itself (its own check of the state passes too).
}

void GoogleAuthorization::onTokens(const QVariantMap& values)
{
    if (done_)
        return;
    GoogleTokens tokens = GoogleTokens::fromAnswer(values, QDateTime::currentDateTimeUtc());
    // An answer without an access token is a failure: Google's error value when present, else
    // no_access_token.
    if (tokens.accessToken.isEmpty()) {
        const QString error = values.value("error").toString();
        return finish({std::nullopt, error.isEmpty() ? QStringLiteral("no_access_token") : error, false});
    }
    finish({tokens, QString(), false});
}

void GoogleAuthorization::closeListener()
{
    // Later: the listener may be in the middle of answering the browser.
    QMetaObject::invokeMethod(handler_, [handler = handler_] { handler->close(); }, Qt::QueuedConnection);
}

// Runs at most once. Stopping the timer keeps a later timeout from calling cancel, and the queued
// close leaves the listener alive for the answer it may be sending.
void GoogleAuthorization::finish(Outcome outcome)
{
    if (done_)
        return;
    done_ = true;
    patience_.stop();
    closeListener();
    emit finished(outcome);
}

#include "google_authorization.moc"
