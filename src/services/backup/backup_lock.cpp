#include "services/backup/backup_lock.h"

#include "services/termination.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// QLockFile does not say why it could not write its file: the same write, made once more, does.
QString lockWriteProblem(const QString& lockPath)
{
    const QString folder = QFileInfo(lockPath).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("the folder %1 cannot be created").arg(folder);
    QFile probe(lockPath + QStringLiteral(".probe"));
    QString problem;
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        problem = probe.errorString();
    else if (probe.write(QByteArray(64, '\n')) != 64 || !probe.flush())
        problem = probe.errorString();
    probe.close();
    probe.remove();
    return problem.isEmpty() ? QStringLiteral("the file could not be written") : problem;
}

} // namespace

QString BackupLock::busyMessage()
{
    return QStringLiteral("Another backup or restore is running.");
}

QString BackupLock::lockPathFor(const QString& databaseFilePath)
{
    return QFileInfo(databaseFilePath).dir().filePath(QStringLiteral("kestova.lock"));
}

BackupLock::BackupLock(const QString& databaseFilePath, std::chrono::milliseconds wait)
{
    const QString path = lockPathFor(databaseFilePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    file_ = std::make_unique<QLockFile>(path);
    // A backup of many pictures can hold it for minutes: never break a live holder's lock.
    file_->setStaleLockTime(0);
    // In slices, so that an end asked for does not wait out a long wait.
    const auto slice = std::chrono::milliseconds(250);
    auto left = wait;
    for (;;) {
        const auto now = std::min(left, slice);
        locked_ = file_->tryLock(static_cast<int>(now.count()));
        left -= now;
        if (locked_ || file_->error() != QLockFile::LockFailedError || left <= std::chrono::milliseconds(0)
            || Termination::requested())
            break;
    }
    if (locked_)
        return;
    if (Termination::requested())
        error_ = Termination::stoppedMessage();
    else if (file_->error() == QLockFile::LockFailedError)
        error_ = busyMessage();
    else
        error_ = QStringLiteral("Cannot write the lock file %1: %2.").arg(path, lockWriteProblem(path));
}
