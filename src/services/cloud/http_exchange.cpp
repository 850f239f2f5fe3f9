#include "services/cloud/http_exchange.h"

#include "services/termination.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

// Whether a success answer broke off: Qt keeps the status of a reply whose connection dropped
// half-way through the body. (It also reports 4xx and 5xx statuses as errors; those stay answers.)
bool brokeOff(QNetworkReply::NetworkError error, int status)
{
    return error != QNetworkReply::NoError && status >= 200 && status < 300;
}

} // namespace

HttpAnswer HttpExchange::send(const HttpCall& call, std::chrono::milliseconds idleTimeout)
{
    HttpAnswer answer;
    const QUrl url = QUrl::fromEncoded(call.url, QUrl::StrictMode);
    if (!url.isValid()) {
        answer.transportError = QStringLiteral("Invalid address");
        return answer;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // A redirect is an answer like any other: following it could carry the token elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : call.headers)
        request.setRawHeader(name, value);

    QNetworkReply* reply = manager.sendCustomRequest(request, call.method, call.body);
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(idleTimeout);
    bool timedOut = false;
    QObject::connect(&idle, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    auto moved = [&idle] { idle.start(); };
    // An end asked for does not wait for a long upload to finish.
    bool stopped = false;
    QTimer stopCheck;
    stopCheck.setInterval(200);
    QObject::connect(&stopCheck, &QTimer::timeout, reply, [&] {
        if (Termination::requested()) {
            stopped = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, &idle, moved);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &idle, moved);
    // The bytes that take the time: the body sent, or the file fetched (not a short answer).
    if (call.progress && !call.body.isEmpty()) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, &idle, [&call](qint64 done, qint64 total) {
            if (total > 0)
                call.progress(done, total);
        });
    }
    if (call.progress && !call.saveTo.isEmpty()) {
        QObject::connect(reply, &QNetworkReply::downloadProgress, &idle,
                         [&call](qint64 done, qint64 total) { call.progress(done, total); });
    }

    QFile target;
    bool toFile = false;
    QString fileError;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        moved();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 200 && !call.saveTo.isEmpty() && !toFile && fileError.isEmpty()) {
            target.setFileName(call.saveTo);
            if (target.open(QIODevice::WriteOnly | QIODevice::Truncate))
                toFile = true;
            else
                fileError = target.errorString();
        }
        const QByteArray chunk = reply->readAll();
        if (toFile) {
            if (target.write(chunk) != chunk.size()) {
                fileError = target.errorString();
                reply->abort();
            }
        } else {
            answer.body.append(chunk);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    stopCheck.start();
    if (!reply->isFinished())
        loop.exec();
    stopCheck.stop();

    if (reply->isOpen())
        answer.body.append(reply->readAll());
    if (toFile) {
        target.write(answer.body);
        answer.body.clear();
        if (!target.flush())
            fileError = target.errorString();
        target.close();
    }
    if (!fileError.isEmpty()) {
        answer.transportError = QStringLiteral("Cannot save the download: %1").arg(fileError);
    } else if (stopped) {
        answer.transportError = Termination::stoppedMessage();
    } else if (timedOut) {
        answer.transportError = QStringLiteral("Network timeout");
    } else if (brokeOff(reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())) {
        // A status may have come before the connection broke: the body is not whole.
        answer.transportError = QStringLiteral("Network error: %1").arg(reply->errorString());
    } else {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!answer.answered())
            answer.transportError = reply->errorString();
    }
    if (!answer.answered() && toFile)
        QFile::remove(call.saveTo);
    delete reply;
    return answer;
}
