#pragma once

#include "core/state/operation_error.h"
#include "services/cloud/google_tokens.h"
#include "services/cloud/http_exchange.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// One uploaded backup as a listing names it.
struct DriveFile {
    QString id;
    QString name;
    QString createdTime; // RFC 3339; may be empty
};

// A Drive answer the screen shows as it is ("Failed to list Drive files: <sentence>", "Download
// failed: <sentence>"), without the words of the operation in front.
class DriveAnswerError : public OperationError {
public:
    using OperationError::OperationError;
    void raise() const override { throw *this; }
    DriveAnswerError* clone() const override { return new DriveAnswerError(*this); }
};

// What became of an upload: taken, or the sentence that says why not.
struct DriveUpload {
    bool taken = false;
    QString failure;
    explicit operator bool() const { return taken; }
};

// The access token of one sequence of Drive requests, and how to get a new one when Drive
// refuses it (401: revoked or expired early). Renewed at most once; used on the worker thread
// that makes the requests, read by the caller once they have ended.
class DriveToken {
public:
    using Renew = std::function<GoogleTokenRequests::Refreshed()>;

    explicit DriveToken(QString accessToken, Renew renew = {});

    QString accessToken() const { return accessToken_; }
    // Asks for a new access token, once; true when one came.
    bool renew();
    // The tokens the renewal gave, to keep for later requests.
    std::optional<GoogleTokens> renewed() const { return renewed_; }
    // Why the renewal failed ("invalid_grant": the sign-in was revoked); empty otherwise.
    QString renewalError() const { return renewalError_; }

private:
    QString accessToken_;
    Renew renew_;
    bool tried_ = false;
    std::optional<GoogleTokens> renewed_;
    QString renewalError_;
};

// The three Drive requests the program makes: upload a backup archive, list the uploaded
// backups, download one. Each call waits for its answer (see HttpExchange).
class DriveClient {
public:
    static constexpr const char* boundary = "-------kestova_boundary";

    // `driveBase` is the Drive address ending in "/" (GoogleConfig::driveBase).
    explicit DriveClient(QByteArray driveBase,
                         std::chrono::milliseconds idleTimeout = HttpExchange::defaultIdleTimeout);

    // Hears the bytes moved of each request's body (done, total; total -1 when unknown).
    void setTransferProgress(std::function<void(qint64 done, qint64 total)> progress) { progress_ = std::move(progress); }

    // The multipart body around an archive's bytes.
    static QByteArray uploadBody(const QByteArray& archive);
    // Taken when Drive answered 200 or 201; every failure comes back with its sentence.
    DriveUpload upload(const QString& archivePath, const QString& accessToken) const;
    DriveUpload upload(const QString& archivePath, DriveToken& token) const;
    // The backups, newest first. Throws DriveAnswerError for a status other than 200,
    // OperationError for no token, no answer or a listing that cannot be read.
    QList<DriveFile> listBackups(const QString& accessToken) const;
    QList<DriveFile> listBackups(DriveToken& token) const;
    // Writes the file's bytes to `targetPath`. Throws like listBackups.
    void download(const QString& fileId, const QString& accessToken, const QString& targetPath) const;
    void download(const QString& fileId, DriveToken& token, const QString& targetPath) const;

    // The "files" of a listing; records without an "id" are left out.
    static QList<DriveFile> parseListing(const QByteArray& body);
    // A sentence for a Drive answer other than success, read from its status and Google's error
    // record (never the record itself): a full Drive, a refused sign-in, a file not found.
    static QString refusalText(int status, const QByteArray& body);

private:
    HttpCall call(const QByteArray& method, const QByteArray& path) const;
    // Sends with the token; a 401 renews it once and sends again.
    HttpAnswer sendAuthorized(HttpCall call, DriveToken& token) const;

    QByteArray base_;
    std::chrono::milliseconds idle_;
    std::function<void(qint64, qint64)> progress_;
};
