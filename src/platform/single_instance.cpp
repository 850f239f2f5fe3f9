#include "platform/single_instance.h"

#include "services/termination.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray knockLine = QByteArrayLiteral("raise\n");
const QByteArray answerLine = QByteArrayLiteral("raised\n");
// Between looks at a lock whose owner is ending.
constexpr int instancePauseMs = 50;
// How long one wait for an answer lasts before the lock and a stop request are looked at again.
constexpr int answerSliceMs = 250;

int msUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return int(std::max<qint64>(0, left.count()));
}

bool fillAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (size_t(bytes.size()) >= sizeof(address.sun_path))
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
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
    release();
}

QString SingleInstance::closingMessage()
{
    return QStringLiteral("Kestova is still closing. Try again in a moment.");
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
    // Where QLocalServer and QLocalSocket put a plain name.
    socketPath_ = QDir(QDir::tempPath()).filePath(serverName(folder_));
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(lockFileName()));
    // Only a dead owner makes the lock stale, never its age: the program may run for weeks.
    lock_->setStaleLockTime(0);
    const auto deadline = std::chrono::steady_clock::now() + waits_.lock;
    while (true) {
        if (takeLock())
            return Claim::primary;
        if (lock_->error() != QLockFile::LockFailedError) {
            error_ = QStringLiteral("Cannot write the lock file in %1").arg(folder_);
            lock_.reset();
            return Claim::unknown;
        }
        const Knock knocked = knock(deadline);
        if (knocked == Knock::answered || Termination::requested()) {
            lock_.reset();
            return Claim::secondary;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            lock_.reset();
            // One that listens has the knock in its queue and comes to the front when it gets to
            // it; one that stopped listening is ending and still holds the folder.
            if (knocked == Knock::unanswered)
                return Claim::secondary;
            qWarning().noquote() << closingMessage();
            return Claim::closing;
        }
        // Refused: the owner is ending (it stops listening first) or has only just taken the lock.
        QThread::msleep(instancePauseMs);
    }
}

bool SingleInstance::takeLock()
{
    if (!lock_->tryLock(0))
        return false;
    bindSocket();
    return true;
}

void SingleInstance::bindSocket()
{
    // Holding the lock proves that no running program listens: a socket there was left by a crash.
    sockaddr_un address;
    if (!fillAddress(socketPath_, address))
        return; // a temporary folder too deep for a socket path: listen() leaves it to Qt
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // Only this user may knock. Set for the bind alone, while the start has no other thread.
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, 16) != 0) {
        ::close(fd);
        return;
    }
    socketFd_ = fd;
}

void SingleInstance::listen()
{
    if (!lock_ || server_)
        return;
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const auto answer = [this, socket] {
                if (!socket->canReadLine())
                    return;
                const bool knocked = socket->readLine() == knockLine;
                if (knocked)
                    socket->write(answerLine);
                // Leaves once the answer is written.
                socket->disconnectFromServer();
                if (knocked)
                    emit raiseRequested();
            };
            connect(socket, &QLocalSocket::readyRead, this, answer);
            // A knock that came before listening began is already there.
            answer();
        }
    });
    bool listening = false;
    if (socketFd_ >= 0) {
        listening = server_->listen(qintptr(socketFd_));
        if (listening)
            socketFd_ = -1; // the server's now
    }
    if (!listening) {
        QLocalServer::removeServer(serverName(folder_));
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        listening = server_->listen(serverName(folder_));
    }
    if (!listening)
        qWarning() << "A second start will not find this window:" << server_->errorString();
}

void SingleInstance::stopListening()
{
    if (!lock_)
        return;
    // The name goes first: a start from now on is refused at once and waits for the lock.
    ::unlink(QFile::encodeName(socketPath_).constData());
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    if (socketFd_ >= 0) {
        ::close(socketFd_);
        socketFd_ = -1;
    }
}

void SingleInstance::release()
{
    stopListening();
    // The lock goes last: a start that takes it finds no socket of ours in the way.
    lock_.reset();
}

SingleInstance::Knock SingleInstance::knock(std::chrono::steady_clock::time_point deadline) const
{
    sockaddr_un address;
    if (!fillAddress(socketPath_, address))
        return Knock::refused;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Knock::refused;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        // A full queue: the owner listens but has not got to its knocks.
        if (errno == EAGAIN)
            return Knock::unanswered;
        return Knock::refused;
    }
    if (::send(fd, knockLine.constData(), size_t(knockLine.size()), MSG_NOSIGNAL) != knockLine.size())
        return Knock::refused;
    QByteArray received;
    while (true) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, std::min(answerSliceMs, msUntil(deadline)));
        if (ready < 0 && errno != EINTR)
            return Knock::refused;
        if (ready > 0) {
            char bytes[32];
            const ssize_t got = ::recv(fd, bytes, sizeof bytes, 0);
            if (got > 0) {
                received.append(bytes, got);
                if (received.contains('\n'))
                    return received.startsWith(answerLine) ? Knock::answered : Knock::refused;
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // Closed unanswered: the owner stopped listening, it is ending.
            return Knock::refused;
        }
        if (Termination::requested() || std::chrono::steady_clock::now() >= deadline)
            return Knock::unanswered;
    }
}
