#include "services/backup/restore_journal.h"

#include "core/state/operation_error.h"
#include "services/backup/backup_lock.h"
#include "services/backup/backup_restore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QtDebug>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString stagedDatabaseName = QStringLiteral("kestova.db");

void syncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void moveOver(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw OperationError(QStringLiteral("Cannot move %1 into place: %2").arg(to, QString::fromLocal8Bit(strerror(errno))));
}

// Creates the folders of `relative` (a picture's path below images/) one by one, refusing any
// that exists as a link or a file: nothing may be written through them outside images/.
bool makePictureFolders(const QString& imagesDir, const QString& relative)
{
    QStringList parts = relative.split(QLatin1Char('/'));
    parts.removeLast();
    QString path = imagesDir;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isSymLink() || (info.exists() && !info.isDir()))
            return false;
        if (!info.exists() && !QDir().mkdir(path))
            return false;
    }
    return true;
}

bool isWithin(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

bool isPresent(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The file's inode number as text, empty when it cannot be read: a rename keeps it.
QString inodeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QString::number(qulonglong(info.st_ino));
}

// A staging folder's name as the journal keeps it: a plain name of ours, never a path.
bool isStageName(const QString& name)
{
    return name.startsWith(QLatin1String(".kestova-")) && !name.contains(QLatin1Char('/')) && name != QLatin1String("..");
}

} // namespace

RestoreJournal::RestoreJournal(Places places, QStringList pictures)
    : places_(std::move(places))
    , pictures_(std::move(pictures))
{
}

QString RestoreJournal::pathFor(const QString& databaseFile)
{
    return QFileInfo(databaseFile).dir().filePath(QStringLiteral("kestova-restore.journal"));
}

QString RestoreJournal::images() const
{
    return QDir(places_.documentsDir).filePath(QStringLiteral("images"));
}

QString RestoreJournal::stagedDatabase() const
{
    return QDir(places_.databaseStage).filePath(stagedDatabaseName);
}

void RestoreJournal::open()
{
    QJsonObject journal;
    journal[QStringLiteral("database_stage")] = QFileInfo(places_.databaseStage).fileName();
    journal[QStringLiteral("picture_stage")] = QFileInfo(places_.pictureStage).fileName();
    journal[QStringLiteral("aside")] = QFileInfo(places_.asideFolder).fileName();
    journal[QStringLiteral("pictures")] = QJsonArray::fromStringList(pictures_);
    replaced_.clear();
    for (const QString& relative : std::as_const(pictures_)) {
        if (isPresent(QDir(images()).filePath(relative)))
            replaced_ << relative;
    }
    journal[QStringLiteral("replaced")] = QJsonArray::fromStringList(replaced_);
    begun_ = true;
    // Tells the next start whether the rename happened, whatever became of the staging folders.
    journal[QStringLiteral("database_inode")] = inodeOf(stagedDatabase());
    const QString path = pathFor(places_.databaseFile);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(journal).toJson()) < 0 || !file.commit())
        throw OperationError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    syncPath(path);
    syncPath(QFileInfo(path).absolutePath());
}

int RestoreJournal::movePictures(const std::function<void()>& beforeRename)
{
    int skipped = 0;
    const QString imagesDir = images();
    const QString imagesRoot = QFileInfo(imagesDir).canonicalFilePath();
    QSet<QString> touched;
    for (const QString& relative : std::as_const(pictures_)) {
        if (!makePictureFolders(imagesDir, relative)) {
            ++skipped;
            continue;
        }
        const QString target = QDir(imagesDir).filePath(relative);
        const QFileInfo info(target);
        if (!isWithin(QFileInfo(info.absolutePath()).canonicalFilePath(), imagesRoot) || info.isSymLink() || info.isDir()) {
            ++skipped;
            continue;
        }
        if (info.exists()) {
            const QString aside = QDir(places_.asideFolder).filePath(relative);
            if (!QDir().mkpath(QFileInfo(aside).absolutePath()))
                throw OperationError(QStringLiteral("Cannot create a staging folder"));
            beforeRename();
            moveOver(target, aside);
            touched << QFileInfo(aside).absolutePath();
        }
        beforeRename();
        moveOver(QDir(places_.pictureStage).filePath(relative), target);
        touched << info.absolutePath();
    }
    // On disk before the database's rename, or a power cut could keep that without these.
    for (const QString& folder : std::as_const(touched))
        syncPath(folder);
    return skipped;
}

void RestoreJournal::replaceDatabase()
{
    // Journals of the old file would be applied to the new one on its first open.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(places_.databaseFile + QLatin1String(suffix));
    moveOver(stagedDatabase(), places_.databaseFile);
    syncPath(QFileInfo(places_.databaseFile).absolutePath());
}

void RestoreJournal::rollBack()
{
    // Decided by what stood in images/ when the journal was written, not by the stage (which a
    // clean-up may have cleared), so that a rollback cut short can run again: a picture that
    // replaced one goes when the old one is aside and comes back; one that replaced nothing goes.
    if (!begun_)
        return; // nothing was moved, and what stands in images/ is not known
    const QString imagesDir = images();
    const QString imagesRoot = QFileInfo(imagesDir).canonicalFilePath();
    for (const QString& relative : std::as_const(pictures_)) {
        const QString target = QDir(imagesDir).filePath(relative);
        const QString aside = QDir(places_.asideFolder).filePath(relative);
        const QFileInfo info(target);
        // Never through a link out of images/: no restore put a picture there.
        const bool ours = info.isFile() && !info.isSymLink()
            && isWithin(QFileInfo(info.absolutePath()).canonicalFilePath(), imagesRoot);
        if (replaced_.contains(relative)) {
            if (!isPresent(aside))
                continue; // never moved: the old one is still in place
            if (ours && !QFile::remove(target))
                throw OperationError(QStringLiteral("Cannot remove %1").arg(target));
            moveOver(aside, target);
        } else if (ours && !QFile::remove(target)) {
            throw OperationError(QStringLiteral("Cannot remove %1").arg(target));
        }
    }
    syncPath(imagesDir);
}

void RestoreJournal::close() noexcept
{
    try {
        for (const QString& folder : {places_.pictureStage, places_.asideFolder, places_.databaseStage})
            QDir(folder).removeRecursively();
        QFile::remove(pathFor(places_.databaseFile));
        syncPath(QFileInfo(places_.databaseFile).absolutePath());
    } catch (...) {
        // Left for the next start.
    }
}

void RestoreJournal::recover(const QString& databaseFile, const QString& documentsDir)
{
    const QString path = pathFor(databaseFile);
    if (!QFileInfo::exists(path))
        return;
    try {
        BackupLock lock(databaseFile, BackupLock::screenWait);
        if (!lock.locked())
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw OperationError(file.errorString());
        const QJsonObject journal = QJsonDocument::fromJson(file.readAll()).object();
        const QString databaseStage = journal.value(QStringLiteral("database_stage")).toString();
        const QString pictureStage = journal.value(QStringLiteral("picture_stage")).toString();
        const QString aside = journal.value(QStringLiteral("aside")).toString();
        if (!isStageName(databaseStage) || !isStageName(pictureStage) || !isStageName(aside))
            throw OperationError(QStringLiteral("the journal is damaged"));
        QStringList pictures;
        for (const QJsonValue& picture : journal.value(QStringLiteral("pictures")).toArray()) {
            const QString relative = picture.toString();
            if (BackupRestore::pictureRelativePath(QStringLiteral("images/") + relative) != relative)
                throw OperationError(QStringLiteral("the journal is damaged"));
            pictures << relative;
        }
        for (const QJsonValue& picture : journal.value(QStringLiteral("replaced")).toArray()) {
            if (!pictures.contains(picture.toString()))
                throw OperationError(QStringLiteral("the journal is damaged"));
        }
        const QDir documents(documentsDir);
        RestoreJournal interrupted({databaseFile, documentsDir,
                                    QFileInfo(databaseFile).dir().filePath(databaseStage),
                                    documents.filePath(pictureStage), documents.filePath(aside)},
                                   pictures);
        for (const QJsonValue& picture : journal.value(QStringLiteral("replaced")).toArray())
            interrupted.replaced_ << picture.toString();
        interrupted.begun_ = true;
        // The live file is the staged one when the rename happened; else the old one stands.
        const QString staged = journal.value(QStringLiteral("database_inode")).toString();
        const bool replaced = staged.isEmpty() ? !isPresent(interrupted.stagedDatabase()) : inodeOf(databaseFile) == staged;
        if (!replaced)
            interrupted.rollBack();
        interrupted.close();
    } catch (...) {
        qWarning("The restore cut short could not be put back together (%s): %s", qPrintable(path),
                 qPrintable(errorMessage(std::current_exception())));
    }
}
