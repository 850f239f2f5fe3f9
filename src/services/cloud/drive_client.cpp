/*
 * Sends the three Google Drive requests. Each HttpCall is the base address plus a path, sent
 * through sendAuthorized. That method puts the bearer token first among the headers and, on a 401,
 * lets DriveToken renew once before one resend. An upload is a single multipart/related body
 * holding a JSON metadata part and the archive's bytes. A failed answer becomes one sentence
 * through refusalText, which reads Google's error record with readRefusal. upload returns that
 * sentence in DriveUpload; listing and download throw it.
 */
#include "services/cloud/drive_client.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// uploadBody ends each delimiter and header with this CRLF line end and separates headers from
// content with two of them.
const QByteArray crlf = "\r\n";

// Throws rather than send an empty Bearer value; upload makes the same check but returns a failure
// instead.
void requireToken(const QString& accessToken)
{
    if (accessToken.isEmpty())
        throw OperationError(QStringLiteral("No access token"));
}

// Google's words in an error answer: {"error":{"message":..., "errors":[{"reason":...}]}}, the
// OAuth form {"error":"...","error_description":...}, or a short plain text.
struct DriveRefusal {
    QString message;
    QStringList reasons;
};

// Fills message and reasons from whichever error shape the body holds. A JSON array, or an object
// without "error", gives an empty refusal. The message is then collapsed to single spaces and
// given a full stop, so "Rate limit " becomes "Rate limit.".
DriveRefusal readRefusal(const QByteArray& body)
{
    DriveRefusal refusal;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        const QJsonValue error = document.object().value(QLatin1String("error"));
        if (error.isObject()) {
            refusal.message = error.toObject().value(QLatin1String("message")).toString();
            // Each item of "errors" adds its reason; an item without one adds an empty string.
            for (const QJsonValue& item : error.toObject().value(QLatin1String("errors")).toArray())
                refusal.reasons << item.toObject().value(QLatin1String("reason")).toString();
        } else if (error.isString()) {
            // In the OAuth form the error string itself counts as the reason, so refusalText
            // matches it the same way as Drive's reasons.
            refusal.reasons << error.toString();
            refusal.message = document.object().value(QLatin1String("error_description")).toString();
        }
    } else if (!document.isArray()) {
        // Only bodies that are not JSON at all reach here; simplified() folds whitespace before
        // the 200-character test.
        const QString text = QString::fromUtf8(body).simplified();
        // A page of HTML or a long dump says nothing a person can use.
        if (text.size() <= 200 && !text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('{')))
            refusal.message = text;
    }
    refusal.message = refusal.message.simplified();
    if (!refusal.message.isEmpty() && !refusal.message.endsWith(QLatin1Char('.')))
        refusal.message += QLatin1Char('.');
    return refusal;
}

} // namespace

DriveClient::DriveClient(QByteArray driveBase, std::chrono::milliseconds idleTimeout)
    : base_(std::move(driveBase))
    , idle_(idleTimeout)
{
}

// Two parts in order: the metadata naming the file and its type, then the archive bytes. Each part
// opens with the delimiter, and a blank line separates its header from its content. The closing
// delimiter ends in "--". The reserve adds 256 bytes beyond the archive for this framing.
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

// tried_ is set before renew_ runs, so a failed or throwing renewal is never tried again. On
// failure the old access token stays and the error is kept for renewalError.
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

// Every request carries the client's progress callback, so one setTransferProgress covers the
// upload, the listing and the download.
HttpCall DriveClient::call(const QByteArray& method, const QByteArray& path) const
{
    HttpCall call;
    call.method = method;
    call.url = base_ + path;
    call.progress = progress_;
    return call;
}

// The call is taken by value, so the caller's HttpCall never gets the header. Prepending puts
// Authorization first, which lets the retry rewrite headers.first() in place. A second send
// happens only for a 401 and only when renew() gave a token; its answer is returned whatever it
// is.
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

DriveUpload DriveClient::upload(const QString& archivePath, const QString& accessToken) const
{
    DriveToken token(accessToken);
    return upload(archivePath, token);
}

DriveUpload DriveClient::upload(const QString& archivePath, DriveToken& token) const
{
    // Problems here come back as a sentence, not an exception, as DriveUpload promises.
    if (token.accessToken().isEmpty())
        return {false, QStringLiteral("No access token.")};
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Cannot read %1: %2.").arg(archivePath, file.errorString())};
    HttpCall upload = call("POST", "upload/drive/v3/files?uploadType=multipart");
    upload.body = uploadBody(file.readAll());
    // readAll gives no status of its own, so the file's error is checked after the whole archive
    // is in memory.
    if (file.error() != QFileDevice::NoError)
        return {false, QStringLiteral("Cannot read %1: %2.").arg(archivePath, file.errorString())};
    upload.headers.append({"Content-Type", QByteArray("multipart/related; boundary=") + boundary});
    upload.headers.append({"Content-Length", QByteArray::number(upload.body.size())});
    const HttpAnswer answer = sendAuthorized(upload, token);
    if (answer.status == 200 || answer.status == 201)
        return {true, QString()};
    // No status at all means the transport failed, so its own text is shown with a full stop
    // added.
    if (!answer.answered())
        return {false, answer.transportError + QLatin1Char('.')};
    return {false, refusalText(answer.status, answer.body)};
}

QList<DriveFile> DriveClient::listBackups(const QString& accessToken) const
{
    DriveToken token(accessToken);
    return listBackups(token);
}

QList<DriveFile> DriveClient::listBackups(DriveToken& token) const
{
    requireToken(token.accessToken());
    // Asks only for files with the backup name that are not in the trash, newest created first,
    // and only the fields parseListing reads.
    const HttpAnswer answer = sendAuthorized(call("GET",
                                                  "drive/v3/files?q=name%3D'kestova_backup.zip'%20and%20trashed%3Dfalse"
                                                  "&orderBy=createdTime%20desc&fields=files(id,name,createdTime)"),
                                             token);
    if (!answer.answered())
        throw OperationError(answer.transportError);
    if (answer.status != 200)
        throw DriveAnswerError(QStringLiteral("Failed to list Drive files: ") + refusalText(answer.status, answer.body));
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
    // A 404 is caught before refusalText, whose 404 sentence speaks of the Drive address rather
    // than a vanished backup.
    if (answer.status == 404)
        throw DriveAnswerError(QStringLiteral("Download failed: The backup is no longer on Google Drive."));
    if (answer.status != 200)
        throw DriveAnswerError(QStringLiteral("Download failed: ") + refusalText(answer.status, answer.body));
}

// A body that is not a JSON object throws. An object with no "files" key is an empty listing. A
// "files" that is not an array throws. Records keep their order, and a record that is not an
// object reads as having no id, so it is skipped.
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

// The checks run in a fixed order, so reasons win over status: a 403 with storageQuotaExceeded
// reads as a full Drive, and a 500 with rateLimitExceeded reads as too many requests. Google's own
// message is quoted only when nothing else matches: status 400 with "Bad value" gives "Google
// Drive refused the request (error 400): Bad value.".
QString DriveClient::refusalText(int status, const QByteArray& body)
{
    const DriveRefusal refusal = readRefusal(body);
    auto said = [&refusal](const QString& reason) { return refusal.reasons.contains(reason); };
    if (said(QStringLiteral("storageQuotaExceeded")) || said(QStringLiteral("quotaExceeded")))
        return QStringLiteral("Your Google Drive is full. Free up space on it, then try again.");
    if (status == 429 || said(QStringLiteral("rateLimitExceeded")) || said(QStringLiteral("userRateLimitExceeded")))
        return QStringLiteral("Google Drive is taking too many requests. Try again in a few minutes.");
    if (status == 401)
        return QStringLiteral("Google Drive did not accept the sign-in. Sign out, sign in again, then try again.");
    if (status >= 500)
        return QStringLiteral("Google Drive is having trouble (error %1). Try again later.").arg(status);
    if (status == 404)
        return QStringLiteral("Google Drive did not find what was asked for (error 404). Check the Drive address.");
    if (!refusal.message.isEmpty())
        return QStringLiteral("Google Drive refused the request (error %1): %2").arg(status).arg(refusal.message);
    return QStringLiteral("Google Drive refused the request (error %1).").arg(status);
}
