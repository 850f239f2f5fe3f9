/*
 * Drives a DriveClient against a local FakeHttpServer and checks two things: the requests it
 * sends, and how it turns each answer into a result, a thrown OperationError message or a written
 * file. Each fixture test gets a fresh server, a temporary directory for archives and downloads,
 * and a client aimed at the server with a two-second idle time. Tests queue answers with answer or
 * answerInTurn, call the client, then read back what the server recorded. thrownBy turns an
 * OperationError into its message so expected texts compare directly, and the free-standing tests
 * check refusalText and GoogleConfig's address rule without any server.
 */
#include "services/cloud/drive_client.h"
#include "services/cloud/google_config.h"
#include "services/termination.h"
#include "support/fake_http_server.h"
#include "support/qt_printers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// The server's address as bytes, the form DriveClient's constructor takes in these tests.
QByteArray base(const FakeHttpServer& server)
{
    return server.url().toUtf8();
}

// Empty when the file cannot be opened, so a download that left no file compares unequal to any
// non-empty expected content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the OperationError's message, or the marker text when the call returns normally; an
// exception of any other type passes through to the test.
QString thrownBy(const std::function<void()>& call)
{
    try {
        call();
    } catch (const OperationError& error) {
        return error.message();
    }
    return QStringLiteral("<nothing thrown>");
}

class DriveClientTest : public ::testing::Test {
protected:
    // Every call writes the same file name, so each archive replaces the last, and the upload test
    // expects that name in the multipart metadata.
    QString archiveOf(const QByteArray& bytes)
    {
        const QString path = dir.filePath("kestova_backup.zip");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    FakeHttpServer server;
    QTemporaryDir dir;
    // Declared after server and dir, so the server exists when the client is built from its
    // address.
    DriveClient client{base(server), std::chrono::seconds(2)};
};

TEST_F(DriveClientTest, UploadSendsTheMultipartBodyAroundTheArchive)
{
    ASSERT_TRUE(server.listening());
    // The length is passed explicitly so the embedded zero byte and the bytes after it stay in the
    // archive; the CR LF and dash run inside check that the archive is copied raw between the
    // boundaries.
    QByteArray archive("PK\x03\x04\r\n--binary\0tail", 21);
    server.answer("POST", "/upload/drive/v3/files", {200, "{}"});
    ASSERT_TRUE(client.upload(archiveOf(archive), "token-1"));

    ASSERT_EQ(server.requests().size(), 1);
    const FakeHttpServer::Request& sent = server.requests().first();
    // The answer was registered on the bare path, while the sent target carries
    // uploadType=multipart.
    EXPECT_EQ(sent.target, "/upload/drive/v3/files?uploadType=multipart");
    EXPECT_EQ(sent.header("Authorization"), "Bearer token-1");
    EXPECT_EQ(sent.header("Content-Type"), "multipart/related; boundary=-------kestova_boundary");
    // The boundary line in the body is two dashes plus the header's boundary: seven dashes in the
    // header become nine here, ahead of the metadata part and then the archive part.
    const QByteArray head = "---------kestova_boundary\r\n"
                            "Content-Type: application/json; charset=UTF-8\r\n\r\n"
                            "{\"name\":\"kestova_backup.zip\",\"mimeType\":\"application/zip\"}\r\n"
                            "---------kestova_boundary\r\n"
                            "Content-Type: application/zip\r\n\r\n";
    // The closing boundary ends with two extra dashes and no CR LF after it.
    const QByteArray tail = "\r\n---------kestova_boundary--";
    EXPECT_EQ(sent.body, head + archive + tail);
    // Content-Length is head, archive and tail together, so for the 21-byte archive it is 21 plus
    // the two fixed parts.
    EXPECT_EQ(sent.header("Content-Length"), QByteArray::number(archive.size() + head.size() + tail.size()));
}

// An upload and a download tell how many bytes have moved, up to the whole.
TEST_F(DriveClientTest, TransfersReportTheBytesMovedUpToTheWhole)
{
    // 3 MiB of one byte, served as the download and written to disk as the upload's archive.
    const QByteArray archive(3 * 1024 * 1024, 'z');
    server.answer("POST", "/upload/drive/v3/files", {200, "{}"});
    server.answer("GET", "/drive/v3/files/f1", {200, archive, "application/zip"});
    for (const bool upload : {true, false}) {
        SCOPED_TRACE(upload ? "upload" : "download");
        QList<QPair<qint64, qint64>> heard;
        // Set again on each pass with that pass's own list, so the checks below see only this
        // transfer's reports.
        client.setTransferProgress([&heard](qint64 done, qint64 total) { heard.append({done, total}); });
        if (upload)
            ASSERT_TRUE(client.upload(archiveOf(archive), "tok"));
        else
            client.download("f1", "tok", dir.filePath("f1.zip"));
        ASSERT_FALSE(heard.isEmpty());
        // An upload's whole is the multipart body, boundaries and metadata included, not the
        // archive alone; a download's whole is the archive's byte count.
        const qint64 whole = upload ? qint64(DriveClient::uploadBody(archive).size()) : archive.size();
        // Done counts never go back, and the last report is (whole, whole).
        for (qsizetype i = 1; i < heard.size(); ++i)
            EXPECT_GE(heard[i].first, heard[i - 1].first);
        EXPECT_EQ(heard.last(), qMakePair(whole, whole));
    }
}

TEST_F(DriveClientTest, UploadIsTakenOnlyOn200Or201)
{
    const QString archive = archiveOf("zip");
    // Of the statuses tried, only 200 and 201 count as taken; 204, a 308 redirect and 500 all
    // leave the upload untaken.
    for (const auto& [status, taken] : {std::pair{200, true}, {201, true}, {204, false}, {308, false}, {500, false}}) {
        server.answer("POST", "/upload/drive/v3/files", {status, "{}"});
        EXPECT_EQ(client.upload(archive, "t").taken, taken) << status;
    }
    // A missing archive fails with its path and the system's reason in the text.
    EXPECT_EQ(client.upload(dir.filePath("missing.zip"), "t").failure,
              "Cannot read " + dir.filePath("missing.zip") + ": No such file or directory.");
    // Counting requests before the empty-token upload shows that it fails without reaching the
    // server.
    const int sent = int(server.requests().size());
    EXPECT_EQ(client.upload(archive, "").failure, "No access token.");
    EXPECT_EQ(server.requests().size(), sent) << "no token, no request";

    // A full Drive says so, in words rather than Google's error record.
    server.answer("POST", "/upload/drive/v3/files",
                  {403, R"({"error":{"code":403,"message":"The user's Drive storage quota has been exceeded.",)"
                        R"("errors":[{"domain":"usageLimits","reason":"storageQuotaExceeded"}]}})"});
    // DriveUpload tests false when not taken, and the storageQuotaExceeded reason is turned into
    // the full-Drive sentence.
    const DriveUpload full = client.upload(archive, "t");
    EXPECT_FALSE(full);
    EXPECT_EQ(full.failure, "Your Google Drive is full. Free up space on it, then try again.");

    // Listening on a free port and then closing it leaves a port that refuses connections, so the
    // upload there returns a failure rather than throwing.
    QTcpServer closed;
    closed.listen(QHostAddress(QHostAddress::LocalHost), 0);
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_FALSE(DriveClient(QStringLiteral("http://127.0.0.1:%1/").arg(port).toUtf8(), std::chrono::seconds(2)).upload(archive, "t"));
}

TEST_F(DriveClientTest, ListingAsksForBackupsNewestFirst)
{
    // The entry without an id is dropped, the rest keep the server's order, and a missing
    // createdTime comes back as an empty string.
    server.answer("GET", "/drive/v3/files",
                  {200, R"({"files":[{"id":"b2","name":"kestova_backup.zip","createdTime":"2025-01-02T10:00:00Z"},)"
                        R"({"name":"no id"},{"id":"a1","name":"kestova_backup.zip"}]})"});
    const QList<DriveFile> files = client.listBackups("tok");
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].id, "b2");
    EXPECT_EQ(files[0].createdTime, "2025-01-02T10:00:00Z");
    EXPECT_EQ(files[1].id, "a1");
    EXPECT_EQ(files[1].createdTime, "");
    // The query asks only for the backup's name, skips trashed files, sorts by creation time
    // descending and limits the fields, with spaces and = percent-encoded.
    EXPECT_EQ(server.requests().first().target,
              "/drive/v3/files?q=name%3D'kestova_backup.zip'%20and%20trashed%3Dfalse"
              "&orderBy=createdTime%20desc&fields=files(id,name,createdTime)");
    EXPECT_EQ(server.requests().first().header("Authorization"), "Bearer tok");
}

TEST_F(DriveClientTest, ListingAnswersAndTheirTexts)
{
    struct Case {
        int status;
        QByteArray body;
        QString thrown;
    };
    // An object without files is an empty list, while an array, non-JSON text, or files that is
    // not an array is unreadable. Non-200 answers take the refusal wording: a JSON message or
    // plain text is quoted after the status, and a 503 HTML body is dropped for a retry hint.
    for (const Case& c : {Case{200, "{}", "<nothing thrown>"},
                          Case{200, "[]", "Unreadable Drive listing"},
                          Case{200, "not json", "Unreadable Drive listing"},
                          Case{200, R"({"files":{"id":"x"}})", "Unreadable Drive listing"},
                          Case{403, "quota exceeded",
                               "Failed to list Drive files: Google Drive refused the request (error 403): quota exceeded."},
                          Case{403, R"({"error":{"code":403,"message":"Insufficient Permission: Request had )"
                                    R"(insufficient authentication scopes.","errors":[{"reason":"insufficientPermissions"}]}})",
                               "Failed to list Drive files: Google Drive refused the request (error 403): Insufficient "
                               "Permission: Request had insufficient authentication scopes."},
                          Case{503, "<html><body>Service Unavailable</body></html>",
                               "Failed to list Drive files: Google Drive is having trouble (error 503). Try again later."}}) {
        server.answer("GET", "/drive/v3/files", {c.status, c.body});
        // Each case must also leave the list empty whenever nothing is thrown.
        EXPECT_EQ(thrownBy([&] { EXPECT_TRUE(client.listBackups("t").isEmpty()); }), c.thrown) << c.body.constData();
    }
    // Cleared so the next check shows that an empty token sends no request at all.
    server.clearRequests();
    EXPECT_EQ(thrownBy([&] { client.listBackups(""); }), "No access token");
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DriveClientTest, DownloadWritesTheFileOrTellsWhyNot)
{
    const QString target = dir.filePath("download.zip");
    // The id is percent-encoded as one path segment, so its slash, space and question mark cannot
    // change the path or start a query.
    server.answer("GET", "/drive/v3/files/a%2Fb%20c%3F", {200, "archive bytes", "application/zip"});
    client.download("a/b c?", "tok", target);
    EXPECT_EQ(server.requests().last().target, "/drive/v3/files/a%2Fb%20c%3F?alt=media");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "archive bytes");

    // A 404 on a download reads as the backup being gone, and no file is left at the target.
    EXPECT_EQ(thrownBy([&] { client.download("gone", "tok", dir.filePath("gone.zip")); }),
              "Download failed: The backup is no longer on Google Drive.");
    EXPECT_FALSE(QFile::exists(dir.filePath("gone.zip")));

    // The connection closes half-way through the body: a network failure, and no partial file.
    FakeHttpServer::Answer cut{200, QByteArray(64 * 1024, 'z'), "application/zip"};
    // The connection closes after 1000 of the 64 KiB promised.
    cut.cutAfter = 1000;
    server.answer("GET", "/drive/v3/files/cut", cut);
    const QString thrown = thrownBy([&] { client.download("cut", "tok", dir.filePath("cut.zip")); });
    EXPECT_TRUE(thrown.startsWith("Network error: ")) << qPrintable(thrown);
    EXPECT_FALSE(QFile::exists(dir.filePath("cut.zip")));
    // The same cut answer on the listing path also ends as a network error.
    server.answer("GET", "/drive/v3/files", cut);
    EXPECT_TRUE(thrownBy([&] { client.listBackups("tok"); }).startsWith("Network error: "));

    // The fourth field holds the answer back, so with a 200 ms idle time the client gives up with
    // the timeout text.
    server.answer("GET", "/drive/v3/files/slow", {200, {}, "application/zip", true});
    DriveClient impatient(base(server), std::chrono::milliseconds(200));
    EXPECT_EQ(thrownBy([&] { impatient.download("slow", "tok", dir.filePath("slow.zip")); }), "Network timeout");

    // An end asked for (SIGTERM) stops a request at once, not after its idle time.
    server.answer("POST", "/upload/drive/v3/files", {200, {}, "application/json", true});
    // Sixty seconds of idle time, so only the termination request can end these two calls inside
    // the 30-second bound below.
    DriveClient patient(base(server), std::chrono::seconds(60));
    // Termination is process-wide, so it is reset after both calls to keep later tests running;
    // the download throws its text without a full stop, while the upload's failure ends with one.
    Termination::request();
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(thrownBy([&] { patient.download("slow", "tok", dir.filePath("slow.zip")); }),
              "Stopped because the program is closing");
    EXPECT_EQ(patient.upload(archiveOf("zip"), "tok").failure, "Stopped because the program is closing.")
        << "the upload stalls as well";
    Termination::reset();
    // Waiting out the idle time would take the two requests 120 s.
    EXPECT_LT(took.elapsed(), 30000);
}

TEST_F(DriveClientTest, ARefusedTokenIsRenewedOnceAndTheRequestSentAgain)
{
    // Builds a renewal that counts its calls and hands back the given access token with a fixed
    // refresh token.
    int renewals = 0;
    auto renewTo = [&renewals](const QString& next) {
        return [&renewals, next] {
            ++renewals;
            GoogleTokenRequests::Refreshed refreshed;
            refreshed.tokens.accessToken = next;
            refreshed.tokens.refreshToken = "ref";
            return refreshed;
        };
    };
    // The first upload is refused with 401 and the second accepted, so the client must renew and
    // resend the same body under the new bearer.
    server.answerInTurn("POST", "/upload/drive/v3/files", {{401, R"({"error":{"code":401}})"}, {200, "{}"}});
    DriveToken token("stale", renewTo("fresh"));
    EXPECT_TRUE(client.upload(archiveOf("zip"), token));
    const auto uploads = server.requestsTo("/upload/drive/v3/files");
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_EQ(uploads[0].header("Authorization"), "Bearer stale");
    EXPECT_EQ(uploads[1].header("Authorization"), "Bearer fresh");
    EXPECT_EQ(uploads[0].body, uploads[1].body);
    // The token keeps the renewed tokens, so the caller can read them after the call.
    ASSERT_TRUE(token.renewed());
    EXPECT_EQ(token.renewed()->accessToken, "fresh");

    // Refused again: no second renewal, the answer stands. The same for a listing and a download.
    renewals = 0;
    server.clearRequests();
    server.answer("GET", "/drive/v3/files", {401, "still refused"});
    DriveToken twice("stale", renewTo("fresh"));
    // The listing's 401 outlasts one renewal: two requests and a single renewal, then the sign-in
    // refusal text.
    EXPECT_EQ(thrownBy([&] { client.listBackups(twice); }),
              "Failed to list Drive files: Google Drive did not accept the sign-in. Sign out, sign in again, then try again.");
    EXPECT_EQ(renewals, 1);
    EXPECT_EQ(server.requests().size(), 2);

    // A download refused once and then answered writes the second answer's bytes.
    server.answerInTurn("GET", "/drive/v3/files/f1", {{401, "expired"}, {200, "archive", "application/zip"}});
    DriveToken download("stale", renewTo("fresh"));
    client.download("f1", download, dir.filePath("f1.zip"));
    EXPECT_EQ(readAll(dir.filePath("f1.zip")), "archive");

    // A renewal Google refuses is kept for the caller to see.
    server.answer("POST", "/upload/drive/v3/files", {401, "{}"});
    // The renewal returns no tokens and an error code, so the upload fails, the code is kept on
    // the token and no renewed tokens are recorded.
    DriveToken revoked("stale", [] { return GoogleTokenRequests::Refreshed{{}, "invalid_grant"}; });
    EXPECT_FALSE(client.upload(archiveOf("zip"), revoked));
    EXPECT_EQ(revoked.renewalError(), "invalid_grant");
    EXPECT_FALSE(revoked.renewed());
}

TEST(DriveRefusalTest, GooglesErrorRecordsBecomeSentences)
{
    // Google's error reason outranks the status: both quota reasons give the full-Drive text, and
    // the rate-limit reason or a 429 gives the busy text. Otherwise a message or error_description
    // is quoted after the status, and a bare error code gets only the status. 404 points at the
    // address and 500 asks for a retry.
    const QList<std::tuple<int, QByteArray, QString>> cases{
        {403, R"({"error":{"code":403,"message":"The user has exceeded their Drive storage quota",)"
              R"("errors":[{"domain":"global","reason":"quotaExceeded"}]}})",
         "Your Google Drive is full. Free up space on it, then try again."},
        {403, R"({"error":{"code":403,"message":"User Rate Limit Exceeded","errors":[{"reason":"userRateLimitExceeded"}]}})",
         "Google Drive is taking too many requests. Try again in a few minutes."},
        {429, "", "Google Drive is taking too many requests. Try again in a few minutes."},
        {401, R"({"error":{"code":401,"message":"Request had invalid authentication credentials."}})",
         "Google Drive did not accept the sign-in. Sign out, sign in again, then try again."},
        {400, R"({"error":"invalid_request","error_description":"Missing file id"})",
         "Google Drive refused the request (error 400): Missing file id."},
        {400, R"({"error":{"code":400}})", "Google Drive refused the request (error 400)."},
        {404, "Not Found", "Google Drive did not find what was asked for (error 404). Check the Drive address."},
        {500, R"({"error":{"code":500,"message":"Backend Error"}})", "Google Drive is having trouble (error 500). Try again later."},
    };
    for (const auto& [status, body, text] : cases)
        EXPECT_EQ(DriveClient::refusalText(status, body), text) << body.constData();
}

TEST(GoogleConfigTest, AddressesMustBeHttpsOrLocal)
{
    for (const auto& [address, safe] : {std::pair{"https://www.googleapis.com/", true},
                                        {"http://127.0.0.1:8080/", true},
                                        {"http://www.googleapis.com/", false},
                                        {"http://localhost:8080/", false},
                                        {"http://127.0.0.2/", false},
                                        {"ftp://127.0.0.1/", false},
                                        {"https://user:pw@example.com/", false},
                                        {"not an address", false}})
        EXPECT_EQ(GoogleConfig::isSafeAddress(QUrl(address, QUrl::StrictMode)), safe) << address;

    // The defaults pass, and one plain-http token address is enough for requireSafeAddresses to
    // throw.
    GoogleConfig config;
    EXPECT_NO_THROW(config.requireSafeAddresses());
    config.tokenUrl = "http://oauth2.example.com/token";
    EXPECT_EQ(thrownBy([&] { config.requireSafeAddresses(); }), "Drive address must use https");
}

} // namespace
