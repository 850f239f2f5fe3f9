/*
 * Talks to the Google Drive REST API through HttpExchange. Each call is built by authorized() with
 * a bearer token on the base address; upload sends one archive as a multipart body, listBackups
 * returns the backups newest first, and download saves one file by its id. upload reports every
 * failure as false, while listBackups and download throw OperationError for a missing token, a
 * transport failure or an unreadable listing, and DriveAnswerError for any status other than 200.
 */
#include "core/utils/cloud/drive_client.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// Multipart bodies separate their lines and parts with CRLF.
const QByteArray crlf = "\r\n";

void requireToken(const QString& accessToken)
{
    if (accessToken.isEmpty())
        throw OperationError(QStringLiteral("No access token"));
}

} // namespace

DriveClient::DriveClient(QByteArray driveBase, std::chrono::milliseconds idleTimeout)
    : base_(std::move(driveBase))
    , idle_(idleTimeout)
{
}

QByteArray DriveClient::uploadBody(const QByteArray& archive)
{
    // The body holds two parts, the JSON metadata that names the file and then the zip bytes. Each
    // part opens with the delimiter, the closing delimiter ends in "--", and the reserve leaves
    // about 256 bytes for everything around the archive.
    const QByteArray delimiter = QByteArray("--") + boundary;
    QByteArray body;
    body.reserve(archive.size() + 256);
    body += delimiter + crlf;
    body += "Content-Type: application/json; charset=UTF-8" + crlf + crlf;
    body += R"({"name":"kestova_backup.zip","mimeType":"application/zip"})" + crlf;
    body += delimiter + crlf;
    body += "Content-Type: application/zip" + crlf + crlf;
    body += archive;
    body += crlf + delimiter + "--";
    return body;
}

HttpCall DriveClient::authorized(const QByteArray& method, const QByteArray& path, const QString& accessToken) const
{
    HttpCall call;
    call.method = method;
    // base_ and path are joined as they stand, so base_ must end with its own slash.
    call.url = base_ + path;
    call.headers.append({"Authorization", "Bearer " + accessToken.toUtf8()});
    return call;
}

bool DriveClient::upload(const QString& archivePath, const QString& accessToken) const
{
    // A missing token is false here, whereas listBackups and download throw for it.
    if (accessToken.isEmpty())
        return false;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    HttpCall call = authorized("POST", "upload/drive/v3/files?uploadType=multipart", accessToken);
    call.body = uploadBody(file.readAll());
    // readAll() does not report a failed read, so the file's error state is checked afterwards and
    // a partial archive is never sent.
    if (file.error() != QFileDevice::NoError)
        return false;
    call.headers.append({"Content-Type", QByteArray("multipart/related; boundary=") + boundary});
    // The length is that of the whole multipart body, not just the archive.
    call.headers.append({"Content-Length", QByteArray::number(call.body.size())});
    const HttpAnswer answer = HttpExchange::send(call, idle_);
    // Drive's success answers are 200 and 201; every other status counts as failure.
    return answer.status == 200 || answer.status == 201;
}

QList<DriveFile> DriveClient::listBackups(const QString& accessToken) const
{
    requireToken(accessToken);
    // The query keeps untrashed files named kestova_backup.zip, orders them by creation time with
    // the newest first, and asks only for id, name and createdTime.
    const HttpAnswer answer = HttpExchange::send(
        authorized("GET",
                   "drive/v3/files?q=name%3D'kestova_backup.zip'%20and%20trashed%3Dfalse"
                   "&orderBy=createdTime%20desc&fields=files(id,name,createdTime)",
                   accessToken),
        idle_);
    // A call that got no answer at all is a transport failure, kept apart from an answer with a
    // bad status.
    if (!answer.answered())
        throw OperationError(answer.transportError);
    if (answer.status != 200)
        throw DriveAnswerError(QStringLiteral("Failed to list Drive files: ") + QString::fromUtf8(answer.body));
    return parseListing(answer.body);
}

void DriveClient::download(const QString& fileId, const QString& accessToken, const QString& targetPath) const
{
    requireToken(accessToken);
    // The id comes from the listing: one path segment, whatever it holds.
    HttpCall call = authorized("GET", "drive/v3/files/" + QUrl::toPercentEncoding(fileId) + "?alt=media", accessToken);
    call.saveTo = targetPath;
    const HttpAnswer answer = HttpExchange::send(call, idle_);
    if (!answer.answered())
        throw OperationError(answer.transportError);
    if (answer.status != 200)
        throw DriveAnswerError(QStringLiteral("Download failed: ") + QString::fromUtf8(answer.body));
}

QList<DriveFile> DriveClient::parseListing(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // Malformed JSON or a non-object root throws. A root without "files" is an empty listing, but
    // a "files" value that is not an array throws.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw OperationError(QStringLiteral("Unreadable Drive listing"));
    const QJsonObject root = document.object();
    if (!root.contains(QLatin1String("files")))
        return {};
    const QJsonValue files = root.value(QLatin1String("files"));
    if (!files.isArray())
        throw OperationError(QStringLiteral("Unreadable Drive listing"));
    QList<DriveFile> listed;
    for (const QJsonValue& value : files.toArray()) {
        const QJsonObject record = value.toObject();
        const QString id = record.value(QLatin1String("id")).toString();
        // Records without an id are skipped; a missing name or createdTime becomes empty text.
        if (id.isEmpty())
            continue;
        listed.append({id, record.value(QLatin1String("name")).toString(),
                       record.value(QLatin1String("createdTime")).toString()});
    }
    return listed;
}
