#pragma once

#include "services/cloud/google_config.h"

#include <QDateTime>
#include <QString>
#include <chrono>

// The tokens of a signed-in account. Never written to the preferences or the log.
struct GoogleTokens {
    QString accessToken;
    QString refreshToken;
    QDateTime expiresAt; // invalid: unknown

    bool accessTokenFresh(const QDateTime& now) const;

    // Reads a token answer ({"access_token", "expires_in", "refresh_token"}); the access token is
    // empty when the answer holds none.
    static GoogleTokens fromAnswer(const QVariantMap& values, const QDateTime& now);
};

// The token requests made without a browser. Each waits for its answer: worker threads and the
// background task only.
class GoogleTokenRequests {
public:
    struct Refreshed {
        GoogleTokens tokens;
        QString error; // an OAuth error code ("invalid_grant") or why no answer came; empty on success
    };
    struct Email {
        QString email;
        QString error;
    };

    GoogleTokenRequests(GoogleConfig config, std::chrono::milliseconds idleTimeout);

    // A new access token for a remembered refresh token.
    Refreshed refresh(const QString& refreshToken) const;
    // The account's e-mail address from the user-info address.
    Email fetchEmail(const QString& accessToken) const;

    // The "error" member of an OAuth error answer, or empty.
    static QString errorCode(const QByteArray& body);

private:
    GoogleConfig config_;
    std::chrono::milliseconds idle_;
};
