#include "services/cloud/drive_client.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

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

DriveToken::DriveToken(QString accessToken, Renew renew)
    : accessToken_(std::move(accessToken))
    , renew_(std::move(renew))
{
}

bool DriveToken::renew()
{
    if (tried_ || !renew_)
        return false;
    tried_ = true;
    const GoogleTokenRequests::Refreshed refreshed = renew_();
    if (!refreshed.error.isEmpty()) {
        renewalError_ = refreshed.error;
        return false;
    }
    renewed_ = refreshed.tokens;
    accessToken_ = refreshed.tokens.accessToken;
    return true;
}

HttpCall DriveClient::call(const QByteArray& method, const QByteArray& path) const
{
    HttpCall call;
    call.method = method;
    call.url = base_ + path;
    return call;
}

HttpAnswer DriveClient::sendAuthorized(HttpCall call, DriveToken& token) const
{
    call.headers.prepend({"Authorization", "Bearer " + token.accessToken().toUtf8()});
    HttpAnswer answer = HttpExchange::send(call, idle_);
    if (answer.status == 401 && token.renew()) {
        call.headers.first().second = "Bearer " + token.accessToken().toUtf8();
        answer = HttpExchange::send(call, idle_);
    }
    return answer;
}

bool DriveClient::upload(const QString& archivePath, const QString& accessToken) const
{
    DriveToken token(accessToken);
    return upload(archivePath, token);
}

bool DriveClient::upload(const QString& archivePath, DriveToken& token) const
{
    if (token.accessToken().isEmpty())
        return false;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    HttpCall upload = call("POST", "upload/drive/v3/files?uploadType=multipart");
    upload.body = uploadBody(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return false;
    upload.headers.append({"Content-Type", QByteArray("multipart/related; boundary=") + boundary});
    upload.headers.append({"Content-Length", QByteArray::number(upload.body.size())});
    const HttpAnswer answer = sendAuthorized(upload, token);
    return answer.status == 200 || answer.status == 201;
}

QList<DriveFile> DriveClient::listBackups(const QString& accessToken) const
{
    DriveToken token(accessToken);
    return listBackups(token);
}

QList<DriveFile> DriveClient::listBackups(DriveToken& token) const
{
    requireToken(token.accessToken());
    const HttpAnswer answer = sendAuthorized(call("GET",
                                                  "drive/v3/files?q=name%3D'kestova_backup.zip'%20and%20trashed%3Dfalse"
                                                  "&orderBy=createdTime%20desc&fields=files(id,name,createdTime)"),
                                             token);
    if (!answer.answered())
        throw OperationError(answer.transportError);
    if (answer.status != 200)
        throw DriveAnswerError(QStringLiteral("Failed to list Drive files: ") + QString::fromUtf8(answer.body));
    return parseListing(answer.body);
}

void DriveClient::download(const QString& fileId, const QString& accessToken, const QString& targetPath) const
{
    DriveToken token(accessToken);
    download(fileId, token, targetPath);
}

void DriveClient::download(const QString& fileId, DriveToken& token, const QString& targetPath) const
{
    requireToken(token.accessToken());
    // The id comes from the listing: one path segment, whatever it holds.
    HttpCall get = call("GET", "drive/v3/files/" + QUrl::toPercentEncoding(fileId) + "?alt=media");
    get.saveTo = targetPath;
    const HttpAnswer answer = sendAuthorized(get, token);
    if (!answer.answered())
        throw OperationError(answer.transportError);
    if (answer.status != 200)
        throw DriveAnswerError(QStringLiteral("Download failed: ") + QString::fromUtf8(answer.body));
}

QList<DriveFile> DriveClient::parseListing(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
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
        if (id.isEmpty())
            continue;
        listed.append({id, record.value(QLatin1String("name")).toString(),
                       record.value(QLatin1String("createdTime")).toString()});
    }
    return listed;
}
