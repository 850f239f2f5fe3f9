/*
 * Holds the program's one Google session in memory and runs its life: silent sign-in from the
 * stored refresh token, browser sign-in, token renewal and sign-out. A browser sign-in is followed
 * by an e-mail lookup and a write to the credential store. Blocking token requests run through
 * QtConcurrent, and their results reach callbacks through whenReady with this object as context.
 * Results that arrive later are dropped when the caller's context object has been destroyed.
 * expireOn is where a refused refresh token clears the session, marks it expired and removes the
 * stored credential.
 */
#include "services/cloud/google_sign_in.h"

#include "core/state/when_ready.h"
#include "services/cloud/drive_client.h"
#include "services/cloud/google_authorization.h"
#include "services/cloud/google_credential_store.h"

#include <QTimer>
#include <QtConcurrent>

namespace {

// QPointer turns null when its object is destroyed, so the callback runs only while the context
// still exists.
template <typename F>
void ifAlive(const QPointer<QObject>& context, F&& call)
{
    if (context)
        call();
}

} // namespace

GoogleSignIn::GoogleSignIn(Environment environment, QObject* parent)
    : QObject(parent)
    , env_(std::move(environment))
{
}

GoogleSignIn::~GoogleSignIn() = default;

GoogleConfig GoogleSignIn::config() const
{
    // Without a settings factory, a default-constructed QSettings is used; the settings are read
    // again on every call, so a changed preference applies to the next request.
    const std::unique_ptr<QSettings> settings = env_.settings ? env_.settings() : std::make_unique<QSettings>();
    return GoogleConfig::load(*settings);
}

std::optional<GoogleAccount> GoogleSignIn::account() const
{
    if (!session_)
        return std::nullopt;
    // Display name and photo stay empty: only the e-mail address is known.
    return GoogleAccount{session_->email, {}, {}};
}

bool GoogleSignIn::isSetupError(const QString& errorCode)
{
    return errorCode == QLatin1String("invalid_client") || errorCode == QLatin1String("unauthorized_client")
        || errorCode == QLatin1String("redirect_uri_mismatch");
}

QString GoogleSignIn::noKeychainText()
{
    return QStringLiteral("Google sign-in cannot be remembered on this computer (no keychain).");
}

QString GoogleSignIn::expiredText()
{
    return QStringLiteral("Google sign-in expired. Please sign in again.");
}

bool GoogleSignIn::isCancelError(const QString& errorCode)
{
    return errorCode == QLatin1String("access_denied");
}

bool GoogleSignIn::expireOn(const QString& refreshError)
{
    // Only invalid_grant means the refresh token is dead; network errors and other codes leave the
    // session as it was and return false.
    if (refreshError != QLatin1String("invalid_grant"))
        return false;
    session_.reset();
    expired_ = true;
    // remembered_ is set back to true, as in signOut, so that expired_ alone describes this state;
    // the outcome of the keychain removal is ignored.
    remembered_ = true;
    if (env_.store)
        env_.store->remove([](GoogleCredentialStore::Outcome) {});
    return true;
}

void GoogleSignIn::signInSilently(QObject* context, std::function<void(std::optional<GoogleAccount>)> done)
{
    QPointer<QObject> ctx(context);
    // An existing session answers at once, without touching the store.
    if (session_)
        return done(account());
    const GoogleConfig cfg = config();
    // Without a client id or a store nothing can be renewed, so the answer is none rather than an
    // error.
    if (cfg.clientId.isEmpty() || !env_.store)
        return done(std::nullopt);
    // self guards against this object being destroyed before the keychain answers; `this` is used
    // only after self has been checked.
    env_.store->read([this, self = QPointer<GoogleSignIn>(this), ctx, cfg, done](GoogleCredentialStore::Outcome,
                                                                               std::optional<GoogleCredential> stored) {
        if (!self)
            return;
        // Any read failure, notFound or unavailable alike, arrives here as no stored credential.
        if (!stored)
            return ifAlive(ctx, [&] { done(std::nullopt); });
        const auto idle = env_.idleTimeout;
        const QString refreshToken = stored->refreshToken;
        const QString email = stored->email;
        // The refresh blocks on the network, so it runs on a worker thread with copies of the
        // config and token rather than touching members.
        whenReady(this, QtConcurrent::run([cfg, idle, refreshToken] {
                      return GoogleTokenRequests(cfg, idle).refresh(refreshToken);
                  }),
                  [this, ctx, email, done](const GoogleTokenRequests::Refreshed& refreshed) {
                      // A session that appeared meanwhile, such as a browser sign-in that finished
                      // first, is not overwritten by the silent one.
                      if (refreshed.error.isEmpty() && !session_) {
                          session_ = Session{refreshed.tokens, email};
                          expired_ = false;
                      }
                      if (!refreshed.error.isEmpty()) {
                          qInfo() << "Google sign-in was not renewed:" << refreshed.error;
                          // An error expires the stored sign-in only when no session exists;
                          // invalid_grant clears the keychain entry, while other errors keep it
                          // for the next attempt.
                          if (!session_)
                              expireOn(refreshed.error);
                      }
                      ifAlive(ctx, [&] { done(account()); });
                  });
    });
}

void GoogleSignIn::signIn(QObject* context, std::function<void(Result)> done)
{
    QPointer<QObject> ctx(context);
    const GoogleConfig cfg = config();
    // A missing client id is reported as needsSetup with no error text.
    if (cfg.clientId.isEmpty())
        return done(Result{std::nullopt, QString(), true});
    try {
        cfg.requireSafeAddresses();
    } catch (const OperationError& error) {
        return done(Result{std::nullopt, error.message(), false});
    }
    // One browser sign-in at a time: interactive_ stays true until the authorization fails or
    // finishInteractive answers.
    if (interactive_)
        return done(Result{std::nullopt, QStringLiteral("Sign-in failed: already signing in"), false});
    interactive_ = true;

    // Parented to this object; once finished, it is deleted by the delayed deleteLater in the
    // handler below.
    auto* authorization = new GoogleAuthorization(cfg, env_.idleTimeout, this);
    std::shared_ptr<SignInWaitPrompt> prompt;
    if (env_.waitPrompt)
        prompt = env_.waitPrompt();
    connect(authorization, &GoogleAuthorization::finished, this,
            [this, authorization, prompt, ctx, done](const GoogleAuthorization::Outcome& outcome) {
                // Not at once: the listener may still be sending the browser its page.
                QTimer::singleShot(10000, authorization, &QObject::deleteLater);
                if (prompt)
                    prompt->close();
                // With tokens, interactive_ stays set and finishInteractive gives the answer.
                if (outcome.tokens)
                    return finishInteractive(*outcome.tokens, ctx, done);
                interactive_ = false;
                Result result;
                // A cancel, a closed prompt or access_denied gives a Result with neither account
                // nor error. Any other code becomes an error; for example, invalid_client gives
                // "Sign-in failed: invalid_client" with needsSetup true.
                if (!outcome.cancelled && !isCancelError(outcome.errorCode)) {
                    result.needsSetup = isSetupError(outcome.errorCode);
                    result.error = QStringLiteral("Sign-in failed: ") + outcome.errorCode;
                }
                ifAlive(ctx, [&] { done(result); });
            });
    if (prompt)
        prompt->open([authorization = QPointer<GoogleAuthorization>(authorization)] {
            if (authorization)
                authorization->cancel();
        });
    // Without an opener, start gets a function that always reports failure.
    authorization->start(env_.openBrowser ? env_.openBrowser : [](const QUrl&) { return false; });
}

void GoogleSignIn::finishInteractive(const GoogleTokens& tokens, QPointer<QObject> ctx, std::function<void(Result)> done)
{
    // Fetches the account's e-mail on a worker thread, then makes the session and tries to keep
    // the refresh token; each branch that answers clears interactive_.
    const GoogleConfig cfg = config();
    const auto idle = env_.idleTimeout;
    const QString accessToken = tokens.accessToken;
    whenReady(this, QtConcurrent::run([cfg, idle, accessToken] { return GoogleTokenRequests(cfg, idle).fetchEmail(accessToken); }),
              [this, tokens, ctx, done](const GoogleTokenRequests::Email& email) {
                  if (!email.error.isEmpty()) {
                      interactive_ = false;
                      return ifAlive(ctx, [&] { done(Result{std::nullopt, "Sign-in failed: " + email.error, false}); });
                  }
                  // The session is set before the keychain write, so the account is signed in for
                  // this run even if keeping it fails.
                  session_ = Session{tokens, email.email};
                  expired_ = false;
                  auto answer = [this, ctx, done](bool kept) {
                      interactive_ = false;
                      remembered_ = kept;
                      ifAlive(ctx, [&] { done(Result{account(), QString(), false}); });
                  };
                  // With no store or no refresh token there is nothing to keep, so remembered()
                  // becomes false.
                  if (!env_.store || tokens.refreshToken.isEmpty())
                      return answer(false);
                  env_.store->write({tokens.refreshToken, email.email},
                                    [self = QPointer<GoogleSignIn>(this), answer](GoogleCredentialStore::Outcome outcome) {
                                        if (self)
                                            answer(outcome == GoogleCredentialStore::Outcome::done);
                                    });
              });
}

void GoogleSignIn::signOut(QObject* context, std::function<void()> done)
{
    QPointer<QObject> ctx(context);
    // The session is cleared only after the keychain answers, whatever its outcome; without a
    // store the same path runs at once with notFound.
    auto forget = [self = QPointer<GoogleSignIn>(this), ctx, done](GoogleCredentialStore::Outcome) {
        if (self) {
            self->session_.reset();
            self->remembered_ = true;
            self->expired_ = false;
        }
        ifAlive(ctx, done);
    };
    if (!env_.store)
        return forget(GoogleCredentialStore::Outcome::notFound);
    env_.store->remove(forget);
}

void GoogleSignIn::accessToken(QObject* context, std::function<void(QString)> done)
{
    QPointer<QObject> ctx(context);
    if (!session_)
        return done(QString());
    // A token with more than a minute left, or with an unknown expiry, is returned without a
    // request.
    if (session_->tokens.accessTokenFresh(QDateTime::currentDateTimeUtc()))
        return done(session_->tokens.accessToken);
    const QString refreshToken = session_->tokens.refreshToken;
    if (refreshToken.isEmpty())
        return done(QString());
    const GoogleConfig cfg = config();
    const auto idle = env_.idleTimeout;
    whenReady(this, QtConcurrent::run([cfg, idle, refreshToken] { return GoogleTokenRequests(cfg, idle).refresh(refreshToken); }),
              [this, ctx, done, refreshToken](const GoogleTokenRequests::Refreshed& refreshed) {
                  if (refreshed.error.isEmpty() && session_)
                      session_->tokens = refreshed.tokens;
                  // Only for the session it was asked for: a new sign-in meanwhile stays.
                  if (!refreshed.error.isEmpty() && session_ && session_->tokens.refreshToken == refreshToken)
                      expireOn(refreshed.error);
                  // The caller gets the new access token on success and an empty one on any error,
                  // whether or not the session was expired.
                  ifAlive(ctx, [&] { done(refreshed.error.isEmpty() ? refreshed.tokens.accessToken : QString()); });
              });
}

DriveToken GoogleSignIn::driveToken(const QString& accessToken) const
{
    // Without a refresh token the DriveToken gets no renewal function, so it cannot be renewed on
    // the worker.
    if (!session_ || session_->tokens.refreshToken.isEmpty())
        return DriveToken(accessToken);
    const GoogleConfig cfg = config();
    const auto idle = env_.idleTimeout;
    const QString refreshToken = session_->tokens.refreshToken;
    // The renewal function copies the config and refresh token, so it can run on a worker thread
    // without reaching this object.
    return DriveToken(accessToken, [cfg, idle, refreshToken] { return GoogleTokenRequests(cfg, idle).refresh(refreshToken); });
}

bool GoogleSignIn::keepRenewal(const DriveToken& token)
{
    if (!session_)
        return false;
    if (const std::optional<GoogleTokens> renewed = token.renewed()) {
        // Only into the session it was renewed for.
        if (renewed->refreshToken == session_->tokens.refreshToken)
            session_->tokens = *renewed;
        // A renewal answers false whether or not it was kept: the account is still signed in.
        return false;
    }
    // With no renewal and no error the answer is false; a renewal error signs out only when it is
    // invalid_grant.
    return !token.renewalError().isEmpty() && expireOn(token.renewalError());
}
