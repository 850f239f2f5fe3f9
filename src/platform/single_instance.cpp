#include "platform/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {

const QByteArray knockLine = QByteArrayLiteral("raise\n");
const QByteArray answerLine = QByteArrayLiteral("raised\n");
// Between tries to reach a program that holds the lock but has not begun to listen yet.
constexpr int knockPauseMs = 50;

int msLeft(const QDeadlineTimer& deadline)
{
    return int(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : SingleInstance(std::move(dataFolder), Waits{}, parent)
{
}

SingleInstance::SingleInstance(QString dataFolder, Waits waits, QObject* parent)
    : QObject(parent)
    , folder_(std::move(dataFolder))
    , waits_(waits)
{
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();
    // The lock goes last: a start that takes it finds no socket of ours in the way.
    lock_.reset();
}

QString SingleInstance::lockFileName()
{
    return QStringLiteral("kestova-window.lock");
}

QString SingleInstance::serverName(const QString& dataFolder)
{
    const QFileInfo info(dataFolder);
    const QString canonical = info.canonicalFilePath();
    const QString path = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("kestova-window-%1").arg(QString::fromLatin1(hash));
}

SingleInstance::Claim SingleInstance::claim()
{
    if (lock_)
        return Claim::primary;
    if (!QDir().mkpath(folder_)) {
        error_ = QStringLiteral("Cannot create the folder %1").arg(folder_);
        return Claim::unknown;
    }
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(lockFileName()));
    // Only a dead owner makes the lock stale, never its age: the program may run for weeks.
    lock_->setStaleLockTime(0);
    if (takeLock(std::chrono::milliseconds(0)))
        return Claim::primary;
    if (lock_->error() != QLockFile::LockFailedError) {
        error_ = QStringLiteral("Cannot write the lock file in %1").arg(folder_);
        lock_.reset();
        return Claim::unknown;
    }
    if (knock()) {
        lock_.reset();
        return Claim::secondary;
    }
    // Held by a program that does not answer: one ending (its window closed, a restart) lets go
    // soon; one that hangs keeps it, and this start leaves it alone.
    if (takeLock(waits_.lock))
        return Claim::primary;
    qWarning() << "Kestova already runs on" << folder_ << "but does not answer";
    lock_.reset();
    return Claim::secondary;
}

bool SingleInstance::takeLock(std::chrono::milliseconds wait)
{
    if (!lock_->tryLock(wait))
        return false;
    listen();
    return true;
}

void SingleInstance::listen()
{
    const QString name = serverName(folder_);
    // Holding the lock proves that no running program listens: a socket there was left by a crash
    // (Qt moves a socket with access options over it anyway; without them the name would stay taken).
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine())
                    return;
                const bool knocked = socket->readLine() == knockLine;
                if (knocked)
                    socket->write(answerLine);
                // Leaves once the answer is written.
                socket->disconnectFromServer();
                if (knocked)
                    emit raiseRequested();
            });
        }
    });
    if (!server_->listen(name))
        qWarning() << "A second start will not find this window:" << server_->errorString();
}

bool SingleInstance::knock()
{
    const QString name = serverName(folder_);
    // The lock is taken before the socket listens: a program just starting is given a moment.
    const QDeadlineTimer deadline(waits_.answer);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(name);
        if (socket.waitForConnected(msLeft(deadline)))
            break;
        socket.abort();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(knockPauseMs);
    }
    socket.write(knockLine);
    if (!socket.waitForBytesWritten(msLeft(deadline)))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(msLeft(deadline)))
            return false;
    }
    return socket.readLine() == answerLine;
}
