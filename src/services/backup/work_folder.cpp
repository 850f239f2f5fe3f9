#include "services/backup/work_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString ownerLockOf(const QString& folder)
{
    return folder + QStringLiteral(".lock");
}

std::unique_ptr<QLockFile> takeOwnerLock(const QString& folder)
{
    auto lock = std::make_unique<QLockFile>(ownerLockOf(folder));
    // Only a dead owner makes a lock stale, however long a run takes.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

qint64 bytesBelow(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

} // namespace

WorkFolder::WorkFolder(const QString& parent, const QString& prefix)
{
    QDir().mkpath(parent);
    // A clean-up in another process may take a folder between its making and its lock: then
    // that one is gone, and the next is made.
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto dir = std::make_unique<QTemporaryDir>(QDir(parent).filePath(prefix + QStringLiteral("XXXXXX")));
        if (!dir->isValid()) {
            error_ = dir->errorString();
            return;
        }
        owner_ = takeOwnerLock(dir->path());
        if (owner_ && QFileInfo(dir->path()).isDir()) {
            dir_ = std::move(dir);
            return;
        }
        owner_.reset();
    }
    error_ = QStringLiteral("Cannot hold a work folder in %1").arg(parent);
}

WorkFolder::~WorkFolder()
{
    if (dir_ && kept_)
        dir_->setAutoRemove(false);
    else if (dir_)
        dir_->remove();
    if (owner_)
        owner_->unlock();
}

QString WorkFolder::path() const
{
    return dir_ ? dir_->path() : QString();
}

QString WorkFolder::filePath(const QString& name) const
{
    return dir_ ? dir_->filePath(name) : QString();
}

WorkFolder::Removed WorkFolder::removeAbandoned(const QString& parent, const QString& prefix)
{
    Removed removed;
    // Exactly the names QTemporaryDir makes from "<prefix>XXXXXX", and their lock files.
    const QRegularExpression name(QStringLiteral("^%1[A-Za-z0-9]{6}(\\.lock)?$").arg(QRegularExpression::escape(prefix)));
    const QFileInfoList entries =
        QDir(parent).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = name.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink())
            continue;
        const bool isLock = match.capturedLength(1) > 0;
        if (isLock) {
            // A lock whose folder is gone: its run was killed while removing it.
            const QString folder = entry.absoluteFilePath().chopped(5);
            if (!QFileInfo::exists(folder)) {
                if (auto lock = takeOwnerLock(folder))
                    lock->unlock();
            }
            continue;
        }
        if (!entry.isDir())
            continue;
        std::unique_ptr<QLockFile> lock = takeOwnerLock(entry.absoluteFilePath());
        if (!lock)
            continue; // its run is still going
        const qint64 bytes = bytesBelow(entry.absoluteFilePath());
        if (QDir(entry.absoluteFilePath()).removeRecursively()) {
            ++removed.folders;
            removed.bytes += bytes;
        }
        lock->unlock();
    }
    return removed;
}
