#pragma once

#include "services/cloud/google_config.h"
#include "services/cloud/google_sign_in.h"
#include "support/fake_credential_store.h"
#include "support/fake_http_server.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

// Google's side for tests: a token, user-info and Drive server on 127.0.0.1 scripted for a
// working account, the preferences pointing at it, a fake keychain, and a browser played by
// the test.
class GoogleFixture {
public:
    static constexpr const char* accessToken = "acc-token-7f3a";
    static constexpr const char* refreshToken = "ref-token-91c2";
    static constexpr const char* email = "shop@example.com";

    // The preferences go to `settings` when given, else to a file of the fixture's own.
    explicit GoogleFixture(std::function<std::unique_ptr<QSettings>()> settings = {});

    std::function<std::unique_ptr<QSettings>()> settingsFactory() const;
    void setPreference(const QString& key, const QVariant& value) const;
    GoogleSignIn::Environment environment();

    // The address the program opened in the browser, and its query.
    QUrl browserUrl;
    QUrlQuery browserQuery() const { return QUrlQuery(browserUrl); }
    bool browserOpened() const { return browserUrl.isValid(); }
    // Plays the browser coming back from Google: a GET of the redirect address with this query.
    // Answers the HTTP status the listener gave (0: no answer).
    int redirect(const QString& query);
    // The redirect of a consent: the code and the state Google was given.
    int approve(const QString& code = QStringLiteral("4/0Ab-c_d"));
    // The form fields of a recorded request body.
    static QUrlQuery form(const QByteArray& body);

    FakeHttpServer server;
    FakeCredentialStore store;

private:
    QTemporaryDir prefs_;
    std::function<std::unique_ptr<QSettings>()> settings_;
};

// A waiting prompt for tests: remembers how to cancel, and whether it was closed.
class RecordingWaitPrompt : public SignInWaitPrompt {
public:
    struct Record {
        std::function<void()> cancel;
        bool opened = false;
        bool closed = false;
    };
    explicit RecordingWaitPrompt(std::shared_ptr<Record> record) : record_(std::move(record)) {}
    void open(std::function<void()> onCancel) override
    {
        record_->opened = true;
        record_->cancel = std::move(onCancel);
    }
    void close() override { record_->closed = true; }

private:
    std::shared_ptr<Record> record_;
};
