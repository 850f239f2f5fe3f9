#include "services/backup/backup_leftovers.h"

#include "services/backup/backup_lock.h"
#include "services/backup/backup_service.h"
#include "services/backup/restore_journal.h"
#include "services/backup/work_folder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A dated backup's or a safety archive's name with what ZipArchive::write and libzip add while
// the archive is written: archives of other names in a chosen folder are never touched.
bool isPartialArchiveName(const QString& fileName)
{
    static const QRegularExpression part(QStringLiteral("^(.+\\.zip)\\.part(\\.[A-Za-z0-9]{6})?$"));
    const QRegularExpressionMatch match = part.match(fileName);
    return match.hasMatch()
        && (BackupService::isDatedBackupName(match.captured(1)) || BackupService::isSafetyArchiveName(match.captured(1)));
}

void removePartialArchives(const QString& folder, BackupLeftovers::Removed& removed)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (!isPartialArchiveName(file.fileName()))
            continue;
        const qint64 bytes = file.size();
        if (QFile::remove(file.absoluteFilePath())) {
            ++removed.entries;
            removed.bytes += bytes;
        }
    }
}

void removeWorkFolders(const QString& parent, const char* prefix, BackupLeftovers::Removed& removed)
{
    if (parent.isEmpty() || !QFileInfo(parent).isDir())
        return;
    const WorkFolder::Removed gone = WorkFolder::removeAbandoned(parent, QString::fromLatin1(prefix));
    removed.entries += gone.folders;
    removed.bytes += gone.bytes;
}

} // namespace

BackupLeftovers::Removed BackupLeftovers::remove(BackupService& service, std::chrono::milliseconds wait)
{
    Removed removed;
    try {
        BackupLock lock(service.databaseFilePath(), wait);
        if (!lock.locked())
            return removed;
        // A restore's journal still names its folders: they hold the pictures it must put back.
        if (!QFileInfo::exists(RestoreJournal::pathFor(service.databaseFilePath()))) {
            removeWorkFolders(QFileInfo(service.databaseFilePath()).absolutePath(), WorkFolderPrefix::stagedDatabase,
                              removed);
            removeWorkFolders(service.documentsDir(), WorkFolderPrefix::stagedPictures, removed);
            removeWorkFolders(service.documentsDir(), WorkFolderPrefix::replacedPictures, removed);
        }
        removeWorkFolders(service.tempDir(), WorkFolderPrefix::temporary, removed);
        const QString defaultFolder = QDir(service.documentsDir()).filePath(QStringLiteral("kestova_backups"));
        removePartialArchives(defaultFolder, removed);
        const QString chosen = service.getBackupPath();
        if (!chosen.isEmpty() && QFileInfo(chosen).canonicalFilePath() != QFileInfo(defaultFolder).canonicalFilePath())
            removePartialArchives(chosen, removed);
    } catch (const std::exception& error) {
        qWarning() << "Leftovers of an interrupted backup were not all removed:" << error.what();
    }
    if (removed.entries > 0)
        qInfo().noquote() << QStringLiteral("Removed %1 leftovers of interrupted backups or restores (%2).")
                                 .arg(removed.entries)
                                 .arg(BackupService::formatSize(removed.bytes));
    return removed;
}
