/*
 * Parses OAuth token answers into GoogleTokens and makes the two blocking requests used outside
 * the browser. One is a refresh-token grant posted as a form to the token address; the other is a
 * bearer-authorized request to the user-info address. Neither sends anything to an address that
 * isSafeAddress rejects. failureOf turns each answer into an error: the transport error, empty for
 * status 200, or else the OAuth error code or "HTTP <status>".
 */
#include "services/cloud/google_tokens.h"

#include "services/cloud/http_exchange.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

bool GoogleTokens::accessTokenFresh(const QDateTime& now) const
{
    // A minute's margin: a token about to run out would fail half-way through an upload.
    return !accessToken.isEmpty() && (!expiresAt.isValid() || now.secsTo(expiresAt) > 60);
}

GoogleTokens GoogleTokens::fromAnswer(const QVariantMap& values, const QDateTime& now)
{
    GoogleTokens tokens;
    tokens.accessToken = values.value("access_token").toString();
    tokens.refreshToken = values.value("refresh_token").toString();
    bool ok = false;
    // expires_in is read through toString, so a JSON number and a numeric string both parse; zero,
    // a negative value or text that does not parse leaves expiresAt invalid, which
    // accessTokenFresh treats as fresh.
    const qint64 seconds = values.value("expires_in").toString().toLongLong(&ok);
    if (ok && seconds > 0)
        tokens.expiresAt = now.addSecs(seconds);
    return tokens;
}

namespace {

QString unsafeAddress()
{
    return QStringLiteral("Drive address must use https");
}

// Why an answer is no success: no answer at all, or an OAuth error's code. Empty for a 200.
QString failureOf(const HttpAnswer& answer)
{
    if (!answer.answered())
        return answer.transportError;
    if (answer.status == 200)
        return {};
    const QString code = GoogleTokenRequests::errorCode(answer.body);
    // Example: a 400 with body {"error":"invalid_grant"} gives invalid_grant, and a 503 with an
    // empty body gives "HTTP 503".
    return code.isEmpty() ? QStringLiteral("HTTP %1").arg(answer.status) : code;
}

} // namespace

GoogleTokenRequests::GoogleTokenRequests(GoogleConfig config, std::chrono::milliseconds idleTimeout)
    : config_(std::move(config))
    , idle_(idleTimeout)
{
}

QString GoogleTokenRequests::errorCode(const QByteArray& body)
{
    const QJsonValue error = QJsonDocument::fromJson(body).object().value("error");
    if (error.isString())
        return error.toString();
    // Some Google answers nest it: {"error": {"status": "UNAUTHENTICATED", ...}}.
    return error.toObject().value("status").toString();
}

GoogleTokenRequests::Refreshed GoogleTokenRequests::refresh(const QString& refreshToken) const
{
    Refreshed result;
    // refresh is reached without requireSafeAddresses, as in silent sign-in, so the token address
    // is checked here before the refresh token is sent.
    if (!GoogleConfig::isSafeAddress(QUrl(config_.tokenUrl, QUrl::StrictMode)))
        return {{}, unsafeAddress()};
    QUrlQuery form;
    form.addQueryItem("grant_type", "refresh_token");
    // Values are percent-encoded before they are added, so that characters such as '&' or '=' in a
    // token cannot split the form's fields.
    form.addQueryItem("refresh_token", QString::fromLatin1(QUrl::toPercentEncoding(refreshToken)));
    form.addQueryItem("client_id", QString::fromLatin1(QUrl::toPercentEncoding(config_.clientId)));
    // The secret is sent only when one is configured; without one, the field is left out.
    if (!config_.clientSecret.isEmpty())
        form.addQueryItem("client_secret", QString::fromLatin1(QUrl::toPercentEncoding(config_.clientSecret)));
    HttpCall call;
    call.method = "POST";
    call.url = QUrl(config_.tokenUrl, QUrl::StrictMode).toEncoded();
    call.headers.append({QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")});
    call.body = form.query(QUrl::FullyEncoded).toLatin1();
    const HttpAnswer answer = HttpExchange::send(call, idle_);
    result.error = failureOf(answer);
    if (!result.error.isEmpty())
        return result;
    result.tokens = GoogleTokens::fromAnswer(QJsonDocument::fromJson(answer.body).object().toVariantMap(),
                                             QDateTime::currentDateTimeUtc());
    // A 200 with no access token is still a failure, with the code no_access_token.
    if (result.tokens.accessToken.isEmpty())
        result.error = QStringLiteral("no_access_token");
    // A refresh answer may omit the refresh token; the one that was sent is kept, so the session
    // can renew again.
    if (result.tokens.refreshToken.isEmpty())
        result.tokens.refreshToken = refreshToken;
    return result;
}

GoogleTokenRequests::Email GoogleTokenRequests::fetchEmail(const QString& accessToken) const
{
    Email result;
    if (!GoogleConfig::isSafeAddress(QUrl(config_.userInfoUrl, QUrl::StrictMode)))
        return {{}, unsafeAddress()};
    HttpCall call;
    call.url = QUrl(config_.userInfoUrl, QUrl::StrictMode).toEncoded();
    call.headers.append({"Authorization", "Bearer " + accessToken.toUtf8()});
    const HttpAnswer answer = HttpExchange::send(call, idle_);
    result.error = failureOf(answer);
    if (!result.error.isEmpty())
        return result;
    result.email = QJsonDocument::fromJson(answer.body).object().value("email").toString();
    // A 200 whose body has no email is a failure, no_email, because the account is shown and
    // stored by its address.
    if (result.email.isEmpty())
        result.error = QStringLiteral("no_email");
    return result;
}
