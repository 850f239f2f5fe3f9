/*
 * Makes and manages backups: each archive is a zip of a consistent database snapshot made with
 * VACUUM INTO, plus the regular files under the documents images folder. createLocalBackup takes
 * the backup lock and writes a dated archive into the backups folder. It then reads the archive's
 * database entry back, records the time and prunes older dated archives. The schedule, last backup
 * time, drive auto-backup flag and backup path are kept in settings, opened afresh on each call
 * through settings(), which the environment can replace. Snapshots and temporary archives go into
 * one private temporary folder, which is recreated if it has gone.
 */
#include "core/utils/backup/backup_service.h"

#include "core/state/operation_error.h"
#include "core/utils/backup/zip_archive.h"
#include "core/utils/cloud/drive_client.h"
#include "core/utils/scheduler/background_tasks.h"
#include "data/database/database_helper.h"
#include "data/database/sql.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString scheduleKey = QStringLiteral("backup_schedule");
const QString lastTimeKey = QStringLiteral("backup_last_time");
const QString driveKey = QStringLiteral("google_drive_auto_backup");
const QString pathKey = QStringLiteral("backup_path");
const QString databaseEntry = QStringLiteral("kestova.db");

// A configured folder wins; otherwise the system documents folder is used, and when there is none
// every image or backup path fails with an error instead of resolving against an empty path.
QString documentsFolder(const QString& configured)
{
    if (!configured.isEmpty())
        return configured;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        throw OperationError(QStringLiteral("No documents folder"));
    return documents;
}

} // namespace

BackupService::BackupService(BackupEnvironment environment)
    : env_(std::move(environment))
{
    // The database path comes from the environment, else from the open database, else from the
    // default file.
    databaseFile_ = env_.databaseFilePath;
    if (databaseFile_.isEmpty())
        databaseFile_ = env_.database ? env_.database->filePath() : DatabaseHelper::defaultFilePath();
    // If this is empty, documentsFolder asks the system again each time and throws while it is
    // still empty.
    documents_ = env_.documentsDir.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        : env_.documentsDir;
}

BackupService::~BackupService() = default;

std::unique_ptr<QSettings> BackupService::settings() const
{
    // A new settings object on each call, so each setter writes and drops its own store.
    return env_.settings ? env_.settings() : std::make_unique<QSettings>();
}

QTemporaryDir& BackupService::privateTemp()
{
    // QTemporaryDir makes its folder readable by this user only, under a random name.
    if (!temp_ || !temp_->isValid() || !QFileInfo::exists(temp_->path())) {
        // QTemporaryDir replaces the XXXXXX with random characters.
        temp_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kestova-XXXXXX"));
        if (!temp_->isValid())
            throw OperationError(QStringLiteral("Cannot create a temporary folder: %1").arg(temp_->errorString()));
    }
    return *temp_;
}

QString BackupService::imagesDir() const
{
    return QDir(documentsFolder(documents_)).filePath(QStringLiteral("images"));
}

void BackupService::snapshotDatabase(const QString& snapshotPath)
{
    if (!QFileInfo(databaseFile_).isFile())
        throw OperationError(QStringLiteral("No database to back up"));
    // VACUUM INTO refuses a target that already holds data, so a leftover file is removed first.
    QFile::remove(snapshotPath);
    if (env_.database) {
        // With an open connection, the snapshot runs through it and this call waits for it, so the
        // file is complete on return.
        env_.database->run([snapshotPath](QSqlDatabase& db) {
            Sql::exec(db, QStringLiteral("VACUUM INTO ?"), {snapshotPath});
        }).waitForFinished();
        return;
    }
    // No open connection (the background task): a connection of our own for the copy.
    const QString name = QStringLiteral("kestova-snapshot-%1").arg(reinterpret_cast<quintptr>(this));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile_);
        // Opens read-only and waits up to 10 s on a locked database.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open())
            throw OperationError(QStringLiteral("Cannot open the database: %1").arg(db.lastError().text()));
        try {
            Sql::exec(db, QStringLiteral("VACUUM INTO ?"), {snapshotPath});
        } catch (...) {
            db.close();
            // The handle is released before removeDatabase so no copy of the connection is still
            // in use; the normal path does the same by closing the block before the call below.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void BackupService::writeArchiveFromSnapshot(const QString& snapshotPath, const QString& targetPath,
                                             const std::optional<QSet<QString>>& onlyPictures) const
{
    // The third field marks an entry stored without deflating; it is set for every entry only when
    // onlyPictures is given.
    QList<ArchiveEntrySource> entries{{databaseEntry, snapshotPath, onlyPictures.has_value()}};
    const QDir documents(documentsFolder(documents_));
    const QString images = documents.filePath(QStringLiteral("images"));
    if (QFileInfo(images).isDir()) {
        // Links are left out: they could lead anywhere on the disk.
        QDirIterator it(images, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // onlyPictures is matched against paths relative to images, such as "a/b.jpg", while
            // the entry's name is relative to the documents folder, such as "images/a/b.jpg".
            if (onlyPictures && !onlyPictures->contains(QDir(images).relativeFilePath(file)))
                continue;
            // The safety copy before a restore is read back by this program only: its entries are
            // kept as they are, not deflated at the cost of most of the restore's time.
            entries.append({documents.relativeFilePath(file), file, onlyPictures.has_value()});
        }
    }
    ZipArchive::write(targetPath, entries);
}

void BackupService::writeArchive(const QString& targetPath)
{
    const QString snapshot = privateTemp().filePath(databaseEntry);
    snapshotDatabase(snapshot);
    // Removes the snapshot when this scope ends, even when writing the archive throws.
    struct Remover {
        QString path;
        ~Remover() { QFile::remove(path); }
    } remover{snapshot};
    writeArchiveFromSnapshot(snapshot, targetPath);
}

BackupResult BackupService::createLocalBackup()
{
    try {
        // The lock is held for the whole write and check; if it cannot be taken within lockWait,
        // the busy message is returned.
        BackupLock lock(databaseFile_, env_.lockWait);
        if (!lock.locked())
            return BackupResult::failure(BackupLock::busyMessage());
        // Named from the environment's clock in the pattern isDatedBackupName accepts, so later
        // pruning can find it.
        const QString path = QDir(getBackupDir()).filePath(datedBackupName(env_.clock()));
        writeArchive(path);

        // Read the database back: an archive that does not yield it is no backup.
        const QFileInfo written(path);
        bool readable = false;
        try {
            ZipArchive::Reader reader(path);
            for (const ZipArchive::Reader::Entry& entry : reader.entries()) {
                if (entry.name == databaseEntry) {
                    qint64 bytes = 0;
                    // Only the byte count matters: the database entry must unpack to at least one
                    // byte.
                    reader.read(entry, [&bytes](const char*, qint64 n) { bytes += n; });
                    readable = bytes > 0;
                }
            }
        } catch (const OperationError&) {
            readable = false;
        }
        // A missing or empty file fails here as well as an archive whose database entry cannot be
        // read.
        if (!written.exists() || written.size() == 0 || !readable)
            return BackupResult::failure(QStringLiteral("Backup file verification failed."));

        // The time is recorded and old archives are pruned only after a verified backup.
        setLastBackupTime(env_.clock());
        cleanOldBackups();
        return BackupResult::ok(path, written.size());
    } catch (...) {
        return BackupResult::failure(errorMessage(std::current_exception()));
    }
}

QString BackupService::buildTempZip()
{
    const QString path = privateTemp().filePath(QStringLiteral("kestova_backup.zip"));
    writeArchive(path);
    return path;
}

bool BackupService::uploadFileToDrive(const QString& file, const QString& accessToken) const
{
    try {
        const GoogleConfig config = googleConfig();
        // The configured addresses are checked before any upload; any thrown error, including one
        // from this check, makes the upload report false.
        config.requireSafeAddresses();
        return DriveClient(config.driveBase(), env_.networkIdleTimeout).upload(file, accessToken);
    } catch (...) {
        return false;
    }
}

GoogleConfig BackupService::googleConfig() const
{
    return GoogleConfig::load(*settings());
}

QString BackupService::settingsFile() const
{
    return settings()->fileName();
}

QString BackupService::buildLockedTempZip()
{
    // Like createLocalBackup, this holds the lock while building, but throws instead of returning
    // a failure.
    BackupLock lock(databaseFile_, env_.lockWait);
    if (!lock.locked())
        throw OperationError(BackupLock::busyMessage());
    return buildTempZip();
}

QString BackupService::getBackupDir() const
{
    const QString dir = QDir(documentsFolder(documents_)).filePath(QStringLiteral("kestova_backups"));
    if (!QDir().mkpath(dir))
        throw OperationError(QStringLiteral("Cannot create the backup folder %1").arg(dir));
    return dir;
}

QFileInfoList BackupService::getLocalBackups() const
{
    QFileInfoList files;
    // Hidden files are included; only regular files whose names end in ".zip" are kept.
    const QFileInfoList listed = QDir(getBackupDir()).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo& info : listed) {
        if (info.fileName().endsWith(QStringLiteral(".zip")) && info.isFile())
            files.append(info);
    }
    // Newest first; the sort is stable, so files with equal times keep the listing's order.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    return files;
}

void BackupService::cleanOldBackups() const
{
    int kept = 0;
    for (const QFileInfo& info : getLocalBackups()) {
        // Only dated archives count toward the limit, and other zip files in the folder are never
        // removed.
        if (!isDatedBackupName(info.fileName()))
            continue;
        // With keptBackups of 5, the five newest dated archives stay and every older one is
        // removed.
        if (++kept > keptBackups)
            QFile::remove(info.filePath()); // a file that will not go stays; the next run tries again
    }
}

bool BackupService::isDatedBackupName(const QString& fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^kestova_backup_\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2}\\.zip$"));
    return pattern.match(fileName).hasMatch();
}

QString BackupService::datedBackupName(const QDateTime& localTime)
{
    // The time is converted to local time and written with hyphens instead of colons, which keeps
    // the name valid as a file name.
    return QStringLiteral("kestova_backup_%1.zip").arg(localTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")));
}

QString BackupService::formatSize(qint64 bytes)
{
    // For example, 1023 gives "1023B", 1536 gives "1.5KB" and 1572864 gives "1.5MB".
    if (bytes < 1024)
        return QStringLiteral("%1B").arg(bytes);
    if (bytes >= 1048576)
        return QStringLiteral("%1MB").arg(QString::number(double(bytes) / 1048576.0, 'f', 1));
    return QStringLiteral("%1KB").arg(QString::number(double(bytes) / 1024.0, 'f', 1));
}

BackupSchedule BackupService::getSchedule() const
{
    return BackupScheduleText::fromValue(settings()->value(scheduleKey).toString());
}

void BackupService::setSchedule(BackupSchedule schedule)
{
    {
        auto store = settings();
        store->setValue(scheduleKey, BackupScheduleText::value(schedule));
        store->sync();
        // sync writes at once; a failed write throws before the background tasks are rescheduled.
        if (store->status() != QSettings::NoError)
            throw OperationError(QStringLiteral("Cannot store the backup schedule"));
    }
    if (env_.tasks)
        env_.tasks->reschedule(schedule, env_.clock());
}

std::optional<QDateTime> BackupService::getLastBackupTime() const
{
    // A missing or unparsable stored time reads as no backup yet.
    const QString text = settings()->value(lastTimeKey).toString();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime time = TimeText::fromIso(text);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

void BackupService::setLastBackupTime(const QDateTime& time) const
{
    auto store = settings();
    store->setValue(lastTimeKey, TimeText::toIso(time));
    store->sync();
}

bool BackupService::getDriveAutoBackup() const
{
    const QVariant stored = settings()->value(driveKey);
    // Off unless a value is stored and it converts to true.
    return stored.isValid() && stored.toBool();
}

void BackupService::setDriveAutoBackup(bool on) const
{
    auto store = settings();
    store->setValue(driveKey, on);
    store->sync();
}

QString BackupService::getBackupPath() const
{
    return settings()->value(pathKey).toString();
}

void BackupService::setBackupPath(const QString& path) const
{
    auto store = settings();
    store->setValue(pathKey, path);
    store->sync();
}

QString BackupService::nextBackupLabel() const
{
    return BackgroundTasks::nextNightLabel(getSchedule(), env_.clock());
}
