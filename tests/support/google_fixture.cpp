/*
 * Stands in for Google's side of sign-in. The constructor scripts the fake server's token and
 * user-info answers and writes the client id, secret and endpoint URLs into the preferences, so
 * sign-in reaches only the local server. environment() gives sign-in the fake store, the same
 * settings factory and a browser hook that records the URL it is asked to open. redirect() and
 * approve() read that recorded URL, so the program must have opened the browser before they are
 * called.
 */
#include "support/google_fixture.h"

#include "support/wait_until.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

GoogleFixture::GoogleFixture(std::function<std::unique_ptr<QSettings>()> settings)
    : settings_(std::move(settings))
{
    // With no factory given, every QSettings made works on one INI file in the fixture's temporary
    // folder. The path is captured by value, so each call opens a fresh object on the same file.
    if (!settings_) {
        const QString file = prefs_.filePath("prefs.ini");
        settings_ = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
    }
    // The JSON is built around the class constants, so tests can compare what sign-in stored
    // against accessToken, refreshToken and email.
    server.answer("POST", "/token",
                  {200, QByteArray(R"({"access_token":")") + accessToken + R"(","expires_in":3599,"refresh_token":")"
                            + refreshToken + R"(","scope":"email","token_type":"Bearer"})"});
    server.answer("GET", "/userinfo", {200, QByteArray(R"({"sub":"1","email":")") + email + R"(","email_verified":true})"});
    setPreference(GoogleConfig::clientIdKey, "client-123.apps.example");
    setPreference(GoogleConfig::clientSecretKey, "client-secret-x");
    setPreference(GoogleConfig::authUrlKey, server.url("auth"));
    setPreference(GoogleConfig::tokenUrlKey, server.url("token"));
    setPreference(GoogleConfig::userInfoUrlKey, server.url("userinfo"));
    setPreference(GoogleConfig::driveBaseUrlKey, server.url());
}

std::function<std::unique_ptr<QSettings>()> GoogleFixture::settingsFactory() const
{
    return settings_;
}

void GoogleFixture::setPreference(const QString& key, const QVariant& value) const
{
    auto settings = settingsFactory()();
    settings->setValue(key, value);
    // Each preference goes through its own short-lived QSettings, so it is synced to the file
    // before the object is destroyed and a later factory call sees it.
    settings->sync();
}

GoogleSignIn::Environment GoogleFixture::environment()
{
    GoogleSignIn::Environment env;
    env.store = &store;
    env.settings = settingsFactory();
    env.idleTimeout = std::chrono::milliseconds(3000);
    // The hook captures this, so the environment must not outlive the fixture. Returning true
    // reports the browser as opened.
    env.openBrowser = [this](const QUrl& url) {
        browserUrl = url;
        return true;
    };
    return env;
}

int GoogleFixture::redirect(const QString& query)
{
    // The listener's address is the redirect_uri the program put in the browser URL. The given
    // query replaces whatever query that address had.
    QUrl target(browserQuery().queryItemValue("redirect_uri", QUrl::FullyDecoded));
    target.setQuery(query);
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(target));
    waitUntil([reply] { return reply->isFinished(); });
    // toInt yields 0 when no HTTP status came back, which is the header's "no answer".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return status;
}

int GoogleFixture::approve(const QString& code)
{
    // The state the program sent is echoed back so its check can match it. Percent-encoding turns
    // the default "4/0Ab-c_d" into "4%2F0Ab-c_d".
    const QString state = browserQuery().queryItemValue("state", QUrl::FullyDecoded);
    return redirect("code=" + QString::fromLatin1(QUrl::toPercentEncoding(code)) + "&state="
                    + QString::fromLatin1(QUrl::toPercentEncoding(state)) + "&scope=email");
}

QUrlQuery GoogleFixture::form(const QByteArray& body)
{
    QByteArray text = body;
    // The plus signs are replaced before QUrlQuery decodes the text, so an encoded plus survives:
    // "a+b%2Bc" reads as "a b+c".
    text.replace('+', ' '); // form encoding: a plus is a space
    return QUrlQuery(QString::fromLatin1(text));
}
