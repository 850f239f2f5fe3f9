#pragma once

#include <QSettings>
#include <QString>
#include <QUrl>

// Where the program signs in to Google and reaches Drive, and as which OAuth client. All of it
// comes from the preferences, so the client is never built into the program and tests can point
// every address at a server on 127.0.0.1.
struct GoogleConfig {
    static constexpr const char* clientIdKey = "google_client_id";
    static constexpr const char* clientSecretKey = "google_client_secret";
    static constexpr const char* authUrlKey = "google_auth_url";
    static constexpr const char* tokenUrlKey = "google_token_url";
    static constexpr const char* userInfoUrlKey = "google_userinfo_url";
    static constexpr const char* driveBaseUrlKey = "drive_base_url";

    // "email" and the Drive per-file scope, in this order.
    static QString scopes();

    QString clientId;
    QString clientSecret;
    QString authUrl = QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth");
    QString tokenUrl = QStringLiteral("https://oauth2.googleapis.com/token");
    QString userInfoUrl = QStringLiteral("https://openidconnect.googleapis.com/v1/userinfo");
    QString driveBaseUrl = QStringLiteral("https://www.googleapis.com/");

    static GoogleConfig load(const QSettings& settings);

    // https, or plain http to 127.0.0.1 only: anything else would send a token in the clear.
    static bool isSafeAddress(const QUrl& url);
    // Throws "Drive address must use https" unless every address is safe.
    void requireSafeAddresses() const;
    // The Drive address with one trailing slash, so fixed paths can follow it.
    QByteArray driveBase() const;
};
