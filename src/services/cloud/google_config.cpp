#include "services/cloud/google_config.h"

#include "core/state/operation_error.h"

#include <QHostAddress>

QString GoogleConfig::scopes()
{
    return QStringLiteral("email https://www.googleapis.com/auth/drive.file");
}

GoogleConfig GoogleConfig::load(const QSettings& settings)
{
    GoogleConfig config;
    // A value that trims to empty leaves the default in place, so a key set to spaces still points
    // at the built-in address.
    auto read = [&settings](const char* key, QString& into) {
        const QString value = settings.value(QLatin1String(key)).toString().trimmed();
        if (!value.isEmpty())
            into = value;
    };
    read(clientIdKey, config.clientId);
    read(clientSecretKey, config.clientSecret);
    read(authUrlKey, config.authUrl);
    read(tokenUrlKey, config.tokenUrl);
    read(userInfoUrlKey, config.userInfoUrl);
    read(driveBaseUrlKey, config.driveBaseUrl);
    return config;
}

bool GoogleConfig::isSafeAddress(const QUrl& url)
{
    // Text that did not parse, has no host, or carries a user name or password never counts as
    // safe, even over https.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && QHostAddress(url.host()) == QHostAddress(QHostAddress::LocalHost);
}

void GoogleConfig::requireSafeAddresses() const
{
    for (const QString& address : {authUrl, tokenUrl, userInfoUrl, driveBaseUrl}) {
        if (!isSafeAddress(QUrl(address, QUrl::StrictMode)))
            throw OperationError(QStringLiteral("Drive address must use https"));
    }
}

QByteArray GoogleConfig::driveBase() const
{
    QByteArray base = QUrl(driveBaseUrl, QUrl::StrictMode).toEncoded();
    if (!base.endsWith('/'))
        base.append('/');
    return base;
}
