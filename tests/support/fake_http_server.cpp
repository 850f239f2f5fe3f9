/*
 * Serves scripted HTTP answers to tests over loopback, one request per connection. onConnection
 * adopts each socket and gives it a receive buffer in pending_. onReadable waits until the headers
 * and the whole Content-Length body have arrived, records the request, then writes the answer
 * scripted for "METHOD path" (or a 404) and closes the connection.
 */
#include "support/fake_http_server.h"

#include <QHostAddress>

FakeHttpServer::FakeHttpServer()
{
    // Port 0 lets the system pick a free port, which port() then reports; if listening fails,
    // listening() is false.
    server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
    connect(&server_, &QTcpServer::newConnection, this, &FakeHttpServer::onConnection);
}

FakeHttpServer::~FakeHttpServer()
{
    server_.close();
    for (QTcpSocket* socket : pending_.keys())
        socket->abort();
}

QString FakeHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port()).arg(path);
}

void FakeHttpServer::answer(const QByteArray& method, const QByteArray& path, Answer answer)
{
    // A single answer replaces any earlier script for the same method and path, and it serves
    // every later request.
    answers_.insert(method + ' ' + path, {std::move(answer)});
}

void FakeHttpServer::answerInTurn(const QByteArray& method, const QByteArray& path, QList<Answer> answers)
{
    answers_.insert(method + ' ' + path, std::move(answers));
}

QList<FakeHttpServer::Request> FakeHttpServer::requestsTo(const QByteArray& path) const
{
    QList<Request> found;
    for (const Request& request : requests_) {
        if (request.path() == path)
            found.append(request);
    }
    return found;
}

void FakeHttpServer::onConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Parenting the socket to the server deletes any socket still open when the server goes.
        socket->setParent(this);
        pending_.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeHttpServer::onReadable(QTcpSocket* socket)
{
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    for (;;) {
        // Waits for the blank line that ends the headers; each header line is trimmed after the
        // split on newline, which drops its carriage return.
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // If the headers end at byte 100 and Content-Length is 10, the request is complete only
        // once the buffer holds 114 bytes.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        requests_.append(request);

        Answer answer{404, "Not Found", "text/plain"};
        const auto scripted = answers_.find(request.method + ' ' + request.path());
        if (scripted != answers_.end() && !scripted->isEmpty())
            answer = scripted->size() > 1 ? scripted->takeFirst() : scripted->first();
        // A stalled request is already recorded, but its socket stays open with no reply until the
        // client gives up or the server is destroyed.
        if (answer.stall)
            return;
        QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
        response += "Content-Type: " + answer.contentType + "\r\n";
        response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        response += "Connection: close\r\n\r\n";
        response += answer.cutAfter < 0 ? answer.body : answer.body.left(answer.cutAfter);
        socket->write(response);
        socket->disconnectFromHost();
        return;
    }
}
