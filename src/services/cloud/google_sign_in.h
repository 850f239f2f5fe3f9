#pragma once

#include "services/cloud/google_config.h"
#include "services/cloud/google_tokens.h"

#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DriveToken;
class GoogleCredentialStore;

// The signed-in Google account as the screens show it. These scopes give no name or photo.
struct GoogleAccount {
    QString email;
    QString displayName;
    QString photoUrl;
};

// Shown while the person signs in in the browser; `onCancel` ends the sign-in.
class SignInWaitPrompt {
public:
    virtual ~SignInWaitPrompt() = default;
    virtual void open(std::function<void()> onCancel) = 0;
    virtual void close() = 0;
};

// The Google account of this program run: signed in silently from the keychain's refresh token,
// or in the browser; its tokens stay in memory and in the keychain, nowhere else. Lives on the
// UI thread; the network waits run on worker threads.
class GoogleSignIn : public QObject {
    Q_OBJECT
public:
    struct Environment {
        GoogleCredentialStore* store = nullptr;
        // The preferences (empty: the application's QSettings).
        std::function<std::unique_ptr<QSettings>()> settings;
        std::chrono::milliseconds idleTimeout{60000};
        std::function<bool(const QUrl&)> openBrowser;
        std::function<std::unique_ptr<SignInWaitPrompt>()> waitPrompt;
    };
    struct Result {
        std::optional<GoogleAccount> account; // none and no error: cancelled
        QString error;
        bool needsSetup = false; // no OAuth client, or Google refused it
    };

    explicit GoogleSignIn(Environment environment, QObject* parent = nullptr);
    ~GoogleSignIn() override;

    std::optional<GoogleAccount> account() const;
    // False after a sign-in the keychain could not keep: it lasts until the program quits.
    bool remembered() const { return remembered_; }
    // Google refused the remembered sign-in (invalid_grant): signed out until the person signs in
    // again.
    bool expired() const { return expired_; }

    // The remembered account, or none (nothing remembered, refused, no network): never an error.
    void signInSilently(QObject* context, std::function<void(std::optional<GoogleAccount>)> done);
    // Signs in in the browser.
    void signIn(QObject* context, std::function<void(Result)> done);
    // Forgets the account here and in the keychain.
    void signOut(QObject* context, std::function<void()> done);
    // The signed-in account's access token, renewed when it has run out; empty when there is none.
    void accessToken(QObject* context, std::function<void(QString)> done);
    // A token for Drive requests on a worker thread, renewable there when Drive refuses it.
    DriveToken driveToken(const QString& accessToken) const;
    // Takes in what the requests did with the token: keeps a renewed one, or signs out when the
    // renewal was refused (then answers true).
    bool keepRenewal(const DriveToken& token);

    // Google's answers for a client it does not know or that is set up wrongly.
    static bool isSetupError(const QString& errorCode);
    static QString noKeychainText();
    static QString expiredText();
    // Google's answer when the person denies consent: a cancel, not a failure.
    static bool isCancelError(const QString& errorCode);

private:
    struct Session {
        GoogleTokens tokens;
        QString email;
    };

    GoogleConfig config() const;
    void finishInteractive(const GoogleTokens& tokens, QPointer<QObject> context, std::function<void(Result)> done);
    // Whether a refresh's error means the refresh token is dead; if so, forgets the account.
    bool expireOn(const QString& refreshError);

    Environment env_;
    std::optional<Session> session_;
    bool remembered_ = true;
    bool expired_ = false;
    bool interactive_ = false;
};
