/*
 * Runs a full Google sign-in, then a Drive upload, listing and download against the fixture's
 * server, while every logging category is captured at debug level. It then checks that the
 * captured text holds none of these: the access or refresh token, the authorization code in raw or
 * percent-encoded form, the code verifier sent to /token, or the client secret. A message handler
 * installed for the whole process appends to a string owned by AllDebugLogging, and that string is
 * only reachable while such an object is alive.
 */
#include "services/cloud/drive_client.h"
#include "services/cloud/google_sign_in.h"
#include "support/google_fixture.h"
#include "support/wait_until.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Guards the captured pointer, because Qt may call the handler from any thread that logs.
QMutex logMutex;
QString* captured = nullptr;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker lock(&logMutex);
    // Messages logged outside an AllDebugLogging scope are dropped here. A null category becomes
    // an empty prefix.
    if (captured)
        *captured += QString::fromLatin1(context.category ? context.category : "") + ": " + message + "\n";
}

// Every category at debug level, as someone chasing a problem would run the program.
class AllDebugLogging {
public:
    AllDebugLogging()
    {
        // The target string is set before the handler is installed, so the first message the
        // handler sees already has somewhere to go.
        captured = &log;
        previous_ = qInstallMessageHandler(capture);
        QLoggingCategory::setFilterRules("*.debug=true");
    }
    ~AllDebugLogging()
    {
        // Filter rules and the previous handler are restored first, and only then is the pointer
        // cleared under the lock. A message on another thread therefore never writes into the
        // destroyed log.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous_);
        QMutexLocker lock(&logMutex);
        captured = nullptr;
    }
    QString text() const
    {
        QMutexLocker lock(&logMutex);
        return log;
    }

private:
    QString log;
    QtMessageHandler previous_ = nullptr;
};

TEST(SecretLogging, SignInUploadAndRestoreLogNoSecret)
{
    GoogleFixture fx;
    fx.server.answer("POST", "/upload/drive/v3/files", {200, "{}"});
    fx.server.answer("GET", "/drive/v3/files", {200, R"({"files":[{"id":"f1","name":"kestova_backup.zip"}]})"});
    fx.server.answer("GET", "/drive/v3/files/f1", {200, "zip bytes", "application/zip"});
    const QString code = "4/0AfJohXn-secret_code";
    QString verifier;
    {
        // This scope covers sign-in, upload, listing and download, so messages from all of them
        // are captured.
        AllDebugLogging logging;
        GoogleSignIn signIn(fx.environment());
        QObject context;
        std::optional<GoogleSignIn::Result> result;
        signIn.signIn(&context, [&](GoogleSignIn::Result r) { result = r; });
        ASSERT_TRUE(waitUntil([&] { return fx.browserOpened(); }));
        fx.approve(code);
        ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
        ASSERT_TRUE(result->account);
        // The verifier only exists once sign-in has run, so it is read from the form body of the
        // first request to /token.
        verifier = GoogleFixture::form(fx.server.requestsTo("/token").first().body).queryItemValue("code_verifier");

        QTemporaryDir dir;
        QFile archive(dir.filePath("kestova_backup.zip"));
        archive.open(QIODevice::WriteOnly);
        archive.write("PK zip");
        archive.close();
        const DriveClient drive(fx.server.url().toUtf8());
        EXPECT_TRUE(drive.upload(archive.fileName(), GoogleFixture::accessToken));
        const QList<DriveFile> files = drive.listBackups(GoogleFixture::accessToken);
        ASSERT_EQ(files.size(), 1);
        drive.download(files.first().id, GoogleFixture::accessToken, dir.filePath("down.zip"));

        const QString log = logging.text();
        // An empty verifier would make log.contains match trivially and fail the loop, so its
        // absence is reported here instead.
        ASSERT_FALSE(verifier.isEmpty());
        for (const QString& secret : {QString(GoogleFixture::accessToken), QString(GoogleFixture::refreshToken), code,
                                      QString::fromLatin1(QUrl::toPercentEncoding(code)), verifier,
                                      QStringLiteral("client-secret-x")})
            EXPECT_FALSE(log.contains(secret)) << qPrintable(secret) << " in:\n" << qPrintable(log);
    }
}

} // namespace
