#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// An HTTP/1.1 server on 127.0.0.1 for tests: answers what a test scripted for a method and a
// path (the part before "?"), records every request, and can stall (read the request, never
// answer) or break off in the middle of a body. Unscripted requests get 404.
class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        bool stall = false;
        // When not negative: only this many bytes of the body are sent, then the connection
        // closes (the Content-Length still names the whole body).
        qsizetype cutAfter = -1;
    };
    struct Request {
        QByteArray method;
        QByteArray target; // path with query, as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };

    FakeHttpServer();
    ~FakeHttpServer() override;

    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    // "http://127.0.0.1:<port>/" followed by `path`.
    QString url(const QString& path = {}) const;

    void answer(const QByteArray& method, const QByteArray& path, Answer answer);
    // Answers in turn, one per request; the last one stays for any further requests.
    void answerInTurn(const QByteArray& method, const QByteArray& path, QList<Answer> answers);
    const QList<Request>& requests() const { return requests_; }
    // The recorded requests to one path.
    QList<Request> requestsTo(const QByteArray& path) const;
    void clearRequests() { requests_.clear(); }

private:
    void onConnection();
    void onReadable(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QByteArray, QList<Answer>> answers_; // "METHOD path"
    QList<Request> requests_;
    QHash<QTcpSocket*, QByteArray> pending_;
};
