#include "services/backup/backup_lock.h"

#include <QDir>
#include <QFileInfo>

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
    locked_ = file_->tryLock(static_cast<int>(wait.count()));
}
