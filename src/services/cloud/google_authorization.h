#pragma once

#include "services/cloud/google_config.h"
#include "services/cloud/google_tokens.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class LoopbackReplyHandler;
class QOAuth2AuthorizationCodeFlow;

// The browser leg of a Google sign-in: an authorization-code flow with PKCE (S256) whose
// redirect comes back to a listener on 127.0.0.1 only. The first redirect decides: an error, a
// wrong state or no code ends it, and the listener closes. The code is worthless to anyone
// else: the token request needs the verifier, which never leaves this object.
class GoogleAuthorization : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::minutes defaultPatience{5};

    struct Outcome {
        std::optional<GoogleTokens> tokens;
        QString errorCode; // empty with tokens, and when cancelled
        bool cancelled = false;
    };

    GoogleAuthorization(GoogleConfig config, std::chrono::milliseconds idleTimeout, QObject* parent = nullptr);
    ~GoogleAuthorization() override;

    // Listens, then hands the authorization address to `openBrowser`. The outcome comes once,
    // through finished().
    void start(std::function<bool(const QUrl&)> openBrowser);
    // Gives up (the person cancelled, or closed the waiting dialog).
    void cancel();
    // How long the browser leg may take before it counts as cancelled.
    void setPatience(std::chrono::milliseconds patience) { patience_.setInterval(patience); }

    // "http://127.0.0.1:<port>/" while listening.
    QString redirectUri() const;

    // The S256 challenge of a verifier: base64url of its SHA-256, without padding.
    static QByteArray challengeOf(const QByteArray& verifier);

signals:
    void finished(const GoogleAuthorization::Outcome& outcome);

private:
    void onRedirect(const QVariantMap& values);
    void onTokens(const QVariantMap& values);
    void finish(Outcome outcome);
    void closeListener();

    GoogleConfig config_;
    QOAuth2AuthorizationCodeFlow* flow_ = nullptr;
    LoopbackReplyHandler* handler_ = nullptr;
    QByteArray verifier_;
    QTimer patience_;
    bool redirected_ = false;
    bool done_ = false;
};
