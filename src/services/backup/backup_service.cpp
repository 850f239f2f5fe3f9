#include "services/backup/backup_service.h"

#include "core/state/operation_error.h"
#include "services/backup/work_folder.h"
#include "services/backup/zip_archive.h"
#include "services/cloud/drive_client.h"
#include "services/scheduler/background_tasks.h"
#include "services/termination.h"
#include "data/database/database_helper.h"
#include "data/database/page_copy.h"
#include "data/database/read_watch.h"
#include "data/database/sql.h"
#include "data/database/statement_watch.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString scheduleKey = QStringLiteral("backup_schedule");
const QString lastTimeKey = QStringLiteral("backup_last_time");
const QString driveKey = QStringLiteral("google_drive_auto_backup");
const QString pathKey = QStringLiteral("backup_path");
const QString backupDatabaseEntry = QStringLiteral("kestova.db");

QString documentsFolder(const QString& configured)
{
    if (!configured.isEmpty())
        return configured;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        throw OperationError(QStringLiteral("No documents folder"));
    return documents;
}

// What each of Backup Now's steps took on the seeded shop of 1,000,000 transactions (a 1.6 GB
// file, seconds, medians of three, bench/backup_now_bench.cpp): the copy of the live file, the
// check of the copy, its compression (with the archive's sync) and, for a dated backup, the
// read-back of the archived copy.
constexpr double copyCost = 16.8;
constexpr double checkCost = 4.2;
constexpr double compressCost = 39.1;
constexpr double readBackCost = 10.2;
// SQLite's quick_check reads every page of the file as it walks the b-trees, then the pages of
// the tables whose columns it checks once more as it reads their rows: this many bytes for each
// of the file's, on that shop.
constexpr double checkReadsPerByte = 1.55;

// While the copy runs: the share of the source's pages it wrote, read from the size of its file,
// and an end asked for, which interrupts it.
void copyWatched(QSqlDatabase& db, const QString& snapshotPath, ProgressTracker& progress,
                 const std::function<void(QSqlDatabase&)>& duringCopy = {})
{
    QSqlQuery pages = Sql::exec(db, QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()"));
    const double sourceBytes = pages.next() ? pages.value(0).toDouble() : 0.0;
    pages.finish();
    const StatementWatch watch(db, [&] {
        if (duringCopy)
            duringCopy(db);
        if (sourceBytes > 0)
            progress.at(double(QFileInfo(snapshotPath).size()) / sourceBytes);
        return Termination::requested();
    }, duringCopy ? StatementWatch::Pace{0, 10} : StatementWatch::Pace{});
    Sql::exec(db, QStringLiteral("VACUUM INTO ?"), {snapshotPath});
}

// Throws when SQLite's quick_check finds the copy damaged; `progress` hears the share of it done.
void checkCopy(const QString& snapshotPath, const std::function<void(double)>& progress)
{
    const QString name = QStringLiteral("kestova-check-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QString problem;
    const double expectedReads = double(QFileInfo(snapshotPath).size()) * checkReadsPerByte;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Through the counting file system: most of the check is one step of SQLite's machine,
        // where only the pages it reads tell how far it came, and where an end asked for must reach.
        db.setDatabaseName(ReadWatch::databaseName(snapshotPath));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;%1").arg(QLatin1String(ReadWatch::uriOption)));
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            try {
                const StatementWatch stoppable(db, [] { return Termination::requested(); });
                // Asked at every page: the walk reads more than a gigabyte a second from the cache.
                const ReadWatch pages(db, [&](qint64 bytesRead) {
                    if (progress && expectedReads > 0)
                        progress(std::min(1.0, double(bytesRead) / expectedReads));
                    return Termination::requested();
                }, 0);
                QSqlQuery check = Sql::exec(db, QStringLiteral("PRAGMA quick_check"));
                const QString first = check.next() ? check.value(0).toString() : QStringLiteral("no answer");
                if (first != QLatin1String("ok")) {
                    // The first finding, without SQLite's "*** in database main ***" heading.
                    const QStringList lines = first.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                    problem = lines.value(lines.size() > 1 && lines.first().startsWith(QLatin1String("***")) ? 1 : 0);
                }
            } catch (const DatabaseError& error) {
                problem = error.message();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (Termination::requested())
        throw OperationError(Termination::stoppedMessage());
    if (!problem.isEmpty())
        throw OperationError(QStringLiteral("The database is damaged (%1). No backup was made of it.").arg(problem.trimmed()));
}

} // namespace

BackupService::BackupService(BackupEnvironment environment)
    : env_(std::move(environment))
{
    databaseFile_ = env_.databaseFilePath;
    if (databaseFile_.isEmpty())
        databaseFile_ = env_.database ? env_.database->filePath() : DatabaseHelper::defaultFilePath();
    documents_ = env_.documentsDir.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        : env_.documentsDir;
}

BackupService::~BackupService() = default;

std::unique_ptr<QSettings> BackupService::settings() const
{
    return env_.settings ? env_.settings() : std::make_unique<QSettings>();
}

QString BackupService::tempDir() const
{
    return env_.tempDir.isEmpty() ? QDir::tempPath() : env_.tempDir;
}

WorkFolder& BackupService::privateTemp()
{
    // Readable by this user only, under a random name.
    if (!temp_ || !temp_->isValid() || !QFileInfo::exists(temp_->path())) {
        temp_.reset();
        temp_ = std::make_unique<WorkFolder>(tempDir(), QString::fromLatin1(WorkFolderPrefix::temporary));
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
    QFile::remove(snapshotPath);
    // A connection of its own, on this thread, never the program's: its thread stays free for the
    // sales stored meanwhile, and in the write-ahead log this read holds none of their commits up.
    // VACUUM INTO writes a file of its own in the rollback journal mode: the log's pages are in it.
    const QString name = QStringLiteral("kestova-snapshot-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile_);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (!db.open()) {
            const QString text = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw OperationError(QStringLiteral("Cannot open the database: %1").arg(text));
        }
        try {
            copyWatched(db, snapshotPath, *progress_, env_.duringCopy);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            QFile::remove(snapshotPath);
            if (Termination::requested())
                throw OperationError(Termination::stoppedMessage());
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void BackupService::copyOpenDatabase(QSqlDatabase& db, const QString& snapshotPath)
{
    // Page by page: the connection closes right after, so nothing is written meanwhile, and its
    // pages need no rebuilding (VACUUM INTO remakes every index, several times the copy's time).
    ProgressTracker& progress = *progress_;
    try {
        PageCopy::copy(db, snapshotPath, [&progress](double done) {
            progress.at(done);
            return Termination::requested();
        });
    } catch (const DatabaseError&) {
        QFile::remove(snapshotPath);
        if (Termination::requested())
            throw OperationError(Termination::stoppedMessage());
        throw;
    }
}

void BackupService::writeArchiveFromSnapshot(const QString& snapshotPath, const QString& targetPath,
                                             const std::optional<QSet<QString>>& onlyPictures, int pictureLevel) const
{
    // The database at the fastest level: it comes out about 7 % larger than at level 6 in a fifth
    // of the time, which was most of a backup's.
    QList<ArchiveEntrySource> entries{{backupDatabaseEntry, snapshotPath, ZipArchive::fastestLevel}};
    const QDir documents(documentsFolder(documents_));
    const QString images = documents.filePath(QStringLiteral("images"));
    if (QFileInfo(images).isDir()) {
        // Links are left out: they could lead anywhere on the disk.
        QDirIterator it(images, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (onlyPictures && !onlyPictures->contains(QDir(images).relativeFilePath(file)))
                continue;
            entries.append({documents.relativeFilePath(file), file, pictureLevel});
        }
    }
    ProgressTracker& progress = *progress_;
    ZipArchive::write(targetPath, entries, [&progress](double done) { progress.at(done); });
}

void BackupService::checkSnapshot(const QString& snapshotPath)
{
    checkCopy(snapshotPath, {});
}

void BackupService::writeArchive(const QString& targetPath, double progressEnd)
{
    const QString snapshot = privateTemp().filePath(backupDatabaseEntry);
    struct Remover {
        QString path;
        ~Remover() { QFile::remove(path); }
    } remover{snapshot};
    const WeightedSteps steps({copyCost, checkCost, compressCost}, 0.0, progressEnd);
    ProgressTracker& progress = *progress_;
    progress.begin(QStringLiteral("Copying the shop's file"), steps, 0);
    snapshotDatabase(snapshot);
    if (Termination::requested())
        throw OperationError(Termination::stoppedMessage());
    progress.begin(QStringLiteral("Checking"), steps, 1);
    checkCopy(snapshot, [&progress](double done) { progress.at(done); });
    progress.begin(QStringLiteral("Compressing"), steps, 2);
    writeArchiveFromSnapshot(snapshot, targetPath);
    if (progressEnd >= 1.0)
        progress_->finish();
}

QString BackupService::writeSafetyArchive(const QString& snapshotPath, const QSet<QString>& replacedPictures,
                                          const QString& folder)
{
    const QString name = QStringLiteral("kestova_before_restore_%1.zip")
                             .arg(env_.clock().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")));
    const QString path = QDir(folder).filePath(name);
    // The fastest level: the database is closed while it is written, and it still takes the
    // database to about a quarter.
    writeArchiveFromSnapshot(snapshotPath, path, replacedPictures, ZipArchive::fastestLevel);
    cleanOldBackups(folder);
    return path;
}

BackupResult BackupService::createLocalBackup()
{
    try {
        BackupLock lock(databaseFile_, env_.lockWait);
        if (!lock.locked())
            return BackupResult::failure(lock.error());
        const BackupTarget target = backupTarget();
        const QString path = QDir(target.folder).filePath(datedBackupName(env_.clock()));
        const double archived = (copyCost + checkCost + compressCost) / (copyCost + checkCost + compressCost + readBackCost);
        writeArchive(path, archived);
        progress_->begin(QStringLiteral("Checking"), archived, 1.0);

        // Read the database back: an archive that does not yield it is no backup.
        const QFileInfo written(path);
        bool readable = false;
        try {
            ZipArchive::Reader reader(path);
            for (const ZipArchive::Reader::Entry& entry : reader.entries()) {
                if (entry.name == backupDatabaseEntry) {
                    qint64 bytes = 0;
                    reader.read(entry, [&](const char*, qint64 n) {
                        bytes += n;
                        progress_->at(bytes, std::max<qint64>(1, entry.size));
                        if (Termination::requested())
                            throw OperationError(Termination::stoppedMessage());
                    });
                    readable = bytes > 0;
                }
            }
        } catch (const OperationError&) {
            readable = false;
        }
        if (Termination::requested()) {
            // Stopped before it was known to be sound: no backup to keep.
            QFile::remove(path);
            return BackupResult::failure(Termination::stoppedMessage());
        }
        if (!written.exists() || written.size() == 0 || !readable)
            return BackupResult::failure(QStringLiteral("Backup file verification failed."));

        setLastBackupTime(env_.clock());
        cleanOldBackups(target.folder);
        progress_->finish();
        BackupResult result = BackupResult::ok(path, written.size());
        if (!target.notice.isEmpty())
            result.notice = target.notice;
        return result;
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

DriveUpload BackupService::uploadFileToDrive(const QString& file, const QString& accessToken) const
{
    DriveToken token(accessToken);
    return uploadFileToDrive(file, token);
}

DriveUpload BackupService::uploadFileToDrive(const QString& file, DriveToken& token) const
{
    try {
        const GoogleConfig config = googleConfig();
        config.requireSafeAddresses();
        DriveClient client(config.driveBase(), env_.networkIdleTimeout);
        ProgressTracker& progress = *progress_;
        progress.begin(QStringLiteral("Uploading to Drive"), 0.0, 1.0);
        client.setTransferProgress([&progress](qint64 done, qint64 total) {
            if (total > 0)
                progress.at(double(done) / double(total));
        });
        DriveUpload uploaded = client.upload(file, token);
        if (uploaded)
            progress.finish();
        return uploaded;
    } catch (...) {
        return {false, errorMessage(std::current_exception())};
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
    BackupLock lock(databaseFile_, env_.lockWait);
    if (!lock.locked())
        throw OperationError(lock.error());
    return buildTempZip();
}

QString BackupService::getBackupDir() const
{
    const QString dir = QDir(documentsFolder(documents_)).filePath(QStringLiteral("kestova_backups"));
    if (!QDir().mkpath(dir))
        throw OperationError(QStringLiteral("Cannot create the backup folder %1").arg(dir));
    return dir;
}

BackupTarget BackupService::backupTarget() const
{
    const QString chosen = getBackupPath();
    if (chosen.isEmpty())
        return {getBackupDir(), {}};
    const QFileInfo folder(chosen);
    if (folder.isDir() && folder.isWritable())
        return {folder.absoluteFilePath(), {}};
    const QString fallback = getBackupDir();
    return {fallback, QStringLiteral("The backup folder %1 is not available, so the backup went to %2.").arg(chosen, fallback)};
}

QFileInfoList BackupService::getLocalBackups() const
{
    QStringList folders{getBackupDir()};
    const QString chosen = getBackupPath();
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir()
        && QFileInfo(chosen).canonicalFilePath() != QFileInfo(folders.first()).canonicalFilePath())
        folders.append(chosen);
    QFileInfoList files;
    for (const QString& folder : folders) {
        const QFileInfoList listed = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
        for (const QFileInfo& info : listed) {
            if (info.fileName().endsWith(QStringLiteral(".zip")) && info.isFile())
                files.append(info);
        }
    }
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    return files;
}

void BackupService::cleanOldBackups(const QString& folder) const
{
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    int dated = 0;
    int safety = 0;
    for (const QFileInfo& info : std::as_const(files)) {
        const bool prune = (isDatedBackupName(info.fileName()) && ++dated > keptBackups)
            || (isSafetyArchiveName(info.fileName()) && ++safety > keptSafetyArchives);
        if (prune)
            QFile::remove(info.filePath()); // a file that will not go stays; the next run tries again
    }
}

bool BackupService::isDatedBackupName(const QString& fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^kestova_backup_\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2}\\.zip$"));
    return pattern.match(fileName).hasMatch();
}

bool BackupService::isSafetyArchiveName(const QString& fileName)
{
    static const QRegularExpression pattern(
        QStringLiteral("^kestova_before_restore_\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2}\\.zip$"));
    return pattern.match(fileName).hasMatch();
}

QString BackupService::datedBackupName(const QDateTime& localTime)
{
    return QStringLiteral("kestova_backup_%1.zip").arg(localTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")));
}

QString BackupService::formatSize(qint64 bytes)
{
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
        if (store->status() != QSettings::NoError)
            throw OperationError(QStringLiteral("Cannot store the backup schedule"));
    }
    if (env_.tasks)
        env_.tasks->reschedule(schedule, env_.clock());
}

std::optional<QDateTime> BackupService::getLastBackupTime() const
{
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
