#include "services/backup/backup_restore.h"

#include "core/state/operation_error.h"
#include "services/backup/backup_lock.h"
#include "services/backup/backup_service.h"
#include "services/backup/restore_journal.h"
#include "services/backup/work_folder.h"
#include "services/backup/zip_archive.h"
#include "services/termination.h"
#include "core/utils/clock.h"
#include "core/utils/own_files.h"
#include "core/utils/stored_picture.h"
#include "data/database/database_helper.h"
#include "data/database/database_schema.h"
#include "data/database/restored_copy.h"
#include "data/database/restored_schema.h"
#include "data/database/savepoint.h"
#include "data/database/sqlite_memory_cap.h"
#include "data/database/sql.h"
#include "data/database/statement_watch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QThread>
#include <QTemporaryDir>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

const QString databaseEntry = QStringLiteral("kestova.db");
const QString archiveCopyName = QStringLiteral("archive.db");
constexpr int oldestVersion = 1;
constexpr int longestNameBytes = 255;

void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void throwIfStopAsked()
{
    if (Termination::requested())
        throw OperationError(Termination::stoppedMessage());
}

// `onBytes` hears each piece written. A `durable` file (one moved into place) is synced; a
// scratch one (the archive's database, read once and removed) is not.
void extract(const ZipArchive::Reader& reader, const ZipArchive::Reader::Entry& entry, const QString& target,
             const std::function<void(qint64)>& onBytes, bool durable = true)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw OperationError(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
    reader.read(entry, [&](const char* data, qint64 n) {
        throwIfStopAsked();
        if (out.write(data, n) != n)
            throw OperationError(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
        onBytes(n);
    });
    if (!out.flush() || (durable && ::fsync(out.handle()) != 0))
        throw OperationError(QStringLiteral("Cannot write %1: %2").arg(target, out.errorString()));
}

// A connection of its own to the staged file, closed and removed on destruction.
class StagedConnection {
public:
    explicit StagedConnection(const QString& path)
        : name_(QStringLiteral("kestova-restore-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(path);
        if (!db_.open())
            throw OperationError(BackupRestore::notABackupMessage());
        stoppable_.emplace(db_, [] { return Termination::requested(); });
    }
    ~StagedConnection()
    {
        stoppable_.reset();
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase& db() { return db_; }

private:
    QString name_;
    QSqlDatabase db_;
    // An end asked for interrupts its long statements.
    std::optional<StatementWatch> stoppable_;
};

// Checks the staged file before anything writes to it, then brings an older one to the current
// version with none of its own triggers running (its triggers, indexes and kept sums are dropped
// first). Only its rows are used, copied into a file the program makes.
void checkAndUpgrade(QSqlDatabase& db)
{
    try {
        RestoredSchema::disarm(db);
        const int v = DatabaseSchema::userVersion(db);
        if (v > DatabaseSchema::currentVersion)
            throw OperationError(BackupRestore::newerVersionMessage());
        if (v < oldestVersion || !RestoredSchema::foreignObjects(db).isEmpty())
            throw OperationError(BackupRestore::notABackupMessage());
        if (v == DatabaseSchema::currentVersion)
            return; // nothing writes to it
        // Its indexes may name collations the program lacks, and would slow the upgrade's writes.
        RestoredSchema::dropDerived(db);
        Sql::exec(db, QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            DatabaseSchema::upgrade(db, v);
            DatabaseSchema::setUserVersion(db, DatabaseSchema::currentVersion);
            Sql::exec(db, QStringLiteral("COMMIT"));
        } catch (...) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const DatabaseError&) {
        throwIfStopAsked();
        throw OperationError(BackupRestore::notABackupMessage());
    }
}

// "products: 1, transactions: 2" of the tables with the count `of` gives.
QString countsOf(const QList<RestoredCopy::TableFindings>& findings, int RestoredCopy::TableFindings::*of)
{
    QStringList counts;
    for (const RestoredCopy::TableFindings& found : findings) {
        if (found.*of > 0)
            counts << QStringLiteral("%1: %2").arg(found.table).arg(found.*of);
    }
    return counts.join(QStringLiteral(", "));
}

// Refuses the rows found unreadable or too long.
void refuseFindings(const QList<RestoredCopy::TableFindings>& findings)
{
    const QString unreadable = countsOf(findings, &RestoredCopy::TableFindings::unreadable);
    if (!unreadable.isEmpty())
        throw OperationError(QStringLiteral("This backup holds records that Kestova cannot read (%1).").arg(unreadable));
    const QString tooLong = countsOf(findings, &RestoredCopy::TableFindings::tooLong);
    if (!tooLong.isEmpty())
        throw OperationError(QStringLiteral("This backup holds texts longer than Kestova keeps (%1).").arg(tooLong));
}

// Points the stored paths of restored pictures at this images folder, and clears every path
// that then lies outside the program's own folders: nothing from outside is ever opened.
void rewritePaths(QSqlDatabase& db, const QString& imagesDir, const QSet<QString>& restored, const QStringList& own)
{
    auto one = [&](const QString& text) {
        const QString relinked = BackupRestore::relinkedPath(text, imagesDir, restored);
        return relinked.isEmpty() || OwnFiles::isInside(relinked, own) ? relinked : QString();
    };
    // A JSON list of paths (products' photos) or of {name, path} objects (staff documents): the
    // entries outside go. Any other text stays: the records read no path from it.
    auto list = [&](const QString& text) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
        if (!doc.isArray())
            return text;
        QJsonArray kept;
        bool changed = false;
        for (const QJsonValue& entry : doc.array()) {
            const bool object = entry.isObject();
            if (!entry.isString() && !object) {
                kept.append(entry);
                continue;
            }
            const QString path = object ? entry.toObject().value(QLatin1String("path")).toString() : entry.toString();
            const QString relinked = one(path);
            if (relinked == path) {
                kept.append(entry);
                continue;
            }
            changed = true;
            if (relinked.isEmpty())
                continue;
            if (object) {
                QJsonObject moved = entry.toObject();
                moved[QLatin1String("path")] = relinked;
                kept.append(moved);
            } else {
                kept.append(relinked);
            }
        }
        return changed ? QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)) : text;
    };
    // A marker whose picture lies outside goes whole.
    auto markers = [&](const QString& notes) {
        static const QRegularExpression photo(QStringLiteral("\\[photo:([^\\]]+)\\]"));
        QString result;
        qsizetype at = 0;
        auto it = photo.globalMatch(notes);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const QString path = match.captured(1);
            const QString trimmed = path.trimmed();
            const QString relinked = one(trimmed);
            if (relinked.isEmpty()) {
                result += notes.mid(at, match.capturedStart(0) - at);
                at = match.capturedEnd(0);
                continue;
            }
            result += notes.mid(at, match.capturedStart(1) - at);
            result += relinked == trimmed ? path : relinked;
            at = match.capturedEnd(1);
        }
        return result + notes.mid(at);
    };
    Savepoint rewrite(db, QStringLiteral("restored_paths"));
    using RestoredCopy::rewriteColumn;
    rewriteColumn(db, QStringLiteral("products"), QStringLiteral("image_path"), one);
    rewriteColumn(db, QStringLiteral("products"), QStringLiteral("image_paths"), list);
    rewriteColumn(db, QStringLiteral("vendors"), QStringLiteral("logo_path"), one);
    rewriteColumn(db, QStringLiteral("staff"), QStringLiteral("photo_path"), one);
    rewriteColumn(db, QStringLiteral("staff"), QStringLiteral("document_paths"), list);
    rewriteColumn(db, QStringLiteral("business_profile"), QStringLiteral("logo_path"), one);
    rewriteColumn(db, QStringLiteral("business_profile"), QStringLiteral("pdf_footer_image_path"), one);
    rewriteColumn(db, QStringLiteral("transactions"), QStringLiteral("notes"), markers);
    rewrite.release();
}

// The parts of the restore's check, each with its share of the step as measured at 1,000,000
// documents: the copy and reading of the rows, the picture paths, the indexes, the quick check.
struct RestoreCheckParts {
    ProgressTracker& progress;
    double from;
    double to;

    void begin(double partFrom, double partTo) const
    {
        progress.begin(QStringLiteral("Checking"), from + (to - from) * partFrom, from + (to - from) * partTo);
    }
};
constexpr double restoreUpgradeEnd = 0.005;
constexpr double restoreCopyEnd = 0.615;
constexpr double restorePathsEnd = 0.63;
constexpr double restoreIndexesEnd = 0.93;

// Makes the restored database at `freshPath` from the rows of the upgraded staged file, reading
// every row through the records as it goes in, points its picture paths here, and makes its
// indexes. Its connection's memory is given back before it closes.
void buildFresh(const QString& freshPath, const QString& stagedPath, const QString& imagesDir,
                const QSet<QString>& restored, const QStringList& own, const RestoreCheckParts& parts)
{
    StagedConnection fresh(freshPath);
    struct GiveBack {
        QSqlDatabase& db;
        ~GiveBack() { RestoredCopy::releaseMemory(db); }
    } giveBack{fresh.db()};
    QList<RestoredCopy::TableFindings> findings;
    try {
        RestoredSchema::disarm(fresh.db());
        RestoredCopy::buildWithoutJournal(fresh.db());
        parts.begin(restoreUpgradeEnd, restoreCopyEnd);
        findings = RestoredCopy::copyAndRead(fresh.db(), stagedPath, [&](double done) { parts.progress.at(done); });
    } catch (const DatabaseError&) {
        throwIfStopAsked();
        // A row that no table of the program takes (a NULL name) is one the records refuse too:
        // said as they would say it.
        findings.clear();
        try {
            StagedConnection staged(stagedPath);
            RestoredSchema::disarm(staged.db());
            findings = RestoredCopy::readEveryRow(staged.db());
        } catch (const DatabaseError&) {
        }
        refuseFindings(findings);
        throw OperationError(BackupRestore::notABackupMessage());
    }
    try {
        refuseFindings(findings);
        parts.begin(restoreCopyEnd, restorePathsEnd);
        rewritePaths(fresh.db(), imagesDir, restored, own);
        // Made here, with the cache of the build, rather than at the first open with the default
        // one: the open then finds them made.
        parts.begin(restorePathsEnd, restoreIndexesEnd);
        DatabaseSchema::createIndexes(fresh.db(), [&](int done, int count) { parts.progress.at(double(done) / count); });
        parts.begin(restoreIndexesEnd, 1.0);
        // The bar is told from the check's own thread meanwhile: this one waits in the check.
        if (!RestoredCopy::passesQuickCheck(fresh.db(), [&](double done) { parts.progress.at(done); }))
            throw OperationError(BackupRestore::notABackupMessage());
    } catch (const DatabaseError&) {
        throwIfStopAsked();
        throw OperationError(BackupRestore::notABackupMessage());
    }
}

// Back to the rollback journal, which folds the write-ahead log into the file and removes it: the
// staged file alone is the database that the rename puts in place. The program's open switches
// it to the log again.
void leaveWriteAheadLog(const QString& path)
{
    QString mode;
    try {
        StagedConnection staged(path);
        QSqlQuery answer = Sql::exec(staged.db(), QStringLiteral("PRAGMA journal_mode = DELETE"));
        mode = answer.next() ? answer.value(0).toString() : QString();
    } catch (const DatabaseError&) {
    }
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0 || QFileInfo::exists(path + QStringLiteral("-wal")))
        throw OperationError(QStringLiteral("Cannot finish the restored database %1").arg(path));
}

// Slack for the headers of the safety archive's entries.
constexpr qint64 archiveSlack = 64 * 1024;

// What SQLite may hold in all while a restore runs: with the program's own, below 400 MB.
constexpr qint64 restoreMemoryCapBytes = qint64(160) << 20;

// The steps' shares of the whole, from their times at 1,000,000 documents with 1,000 pictures
// (two runs, load average about 25: unpacking 8 %, checking 37 %, preparing reports 27 %, the
// copy 4 %, compressing 21 %, the moves 3 %).
const BackupRestore::StepShare restoreStepShareTable[] = {
    {"Unpacking", 0.0, 0.08},
    {"Checking", 0.08, 0.45},
    {"Preparing reports", 0.45, 0.725},
    {"Copying the shop's file", 0.725, 0.765},
    {"Compressing", 0.765, 0.973},
    {"Putting the files in place", 0.973, 1.0},
};

const BackupRestore::StepShare& restoreShareOf(const char* step)
{
    for (const BackupRestore::StepShare& share : restoreStepShareTable) {
        if (qstrcmp(share.step, step) == 0)
            return share;
    }
    Q_UNREACHABLE();
}

void beginRestoreStep(ProgressTracker& progress, const char* step)
{
    const BackupRestore::StepShare& share = restoreShareOf(step);
    progress.begin(QString::fromLatin1(share.step), share.from, share.to);
}

} // namespace

QList<BackupRestore::StepShare> BackupRestore::stepShares()
{
    return QList<StepShare>(std::begin(restoreStepShareTable), std::end(restoreStepShareTable));
}

BackupRestore::BackupRestore(BackupService& service)
    : service_(service)
    , freeSpace_([](const QString& folder) { return QStorageInfo(folder).bytesAvailable(); })
{
}

QString BackupRestore::notABackupMessage()
{
    return QStringLiteral("Not a Kestova backup");
}

QString BackupRestore::newerVersionMessage()
{
    return QStringLiteral("This backup was made by a newer version of Kestova and needs that version to restore it.");
}

void BackupRestore::recoverInterrupted(const BackupService& service)
{
    RestoreJournal::recover(service.databaseFilePath(), service.documentsDir());
}

QString BackupRestore::pictureRelativePath(const QString& entryName)
{
    const QString prefix = QStringLiteral("images/");
    if (!entryName.startsWith(prefix) || entryName.contains(QLatin1Char('\\')) || entryName.contains(QChar(0)))
        return {};
    const QString relative = entryName.mid(prefix.size());
    if (relative.isEmpty() || relative.endsWith(QLatin1Char('/')))
        return {};
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral("..")
            || part.toUtf8().size() > longestNameBytes)
            return {};
    }
    return relative;
}

QString BackupRestore::relinkedPath(const QString& stored, const QString& imagesDir, const QSet<QString>& restored)
{
    const QString marker = QStringLiteral("/images/");
    for (qsizetype at = stored.indexOf(marker); at >= 0; at = stored.indexOf(marker, at + 1)) {
        const QString relative = stored.mid(at + marker.size());
        if (restored.contains(relative))
            return QDir(imagesDir).filePath(relative);
    }
    return stored;
}

void BackupRestore::requireFreeSpace(const QList<QPair<QString, qint64>>& needs) const
{
    // Folders on one file system share its free space.
    QList<QPair<QString, qint64>> perVolume; // a folder of the volume, the bytes needed there
    QStringList volumes;
    for (const auto& [folder, bytes] : needs) {
        const QStorageInfo volume(folder);
        const QString key = volume.isValid() ? volume.rootPath() + QLatin1Char('|') + volume.device() : folder;
        const qsizetype at = volumes.indexOf(key);
        if (at < 0) {
            volumes.append(key);
            perVolume.append({folder, bytes});
        } else {
            perVolume[at].second += bytes;
        }
    }
    for (const auto& [folder, bytes] : perVolume) {
        const qint64 available = freeSpace_(folder);
        if (bytes > available)
            throw OperationError(QStringLiteral("Not enough free space to restore this backup: it needs %1 in %2, which has %3 free.")
                                     .arg(BackupService::formatSize(bytes), QDir::toNativeSeparators(folder),
                                          BackupService::formatSize(std::max<qint64>(0, available))));
    }
}

void BackupRestore::step(Step s)
{
    if (stepHook_)
        stepHook_(s);
    // Until the database is replaced an end asked for stops here, and the staging goes.
    if (s <= Step::DatabaseReplaced)
        throwIfStopAsked();
}

RestoreResult BackupRestore::restore(const QString& archivePath)
{
    RestoreResult result;
    try {
        ZipArchive::Reader reader(archivePath);
        const QList<ZipArchive::Reader::Entry> entries = reader.entries();

        std::optional<ZipArchive::Reader::Entry> database;
        QList<QPair<ZipArchive::Reader::Entry, QString>> pictures;
        QSet<QString> names;
        qint64 pictureBytes = 0;
        for (const ZipArchive::Reader::Entry& entry : entries) {
            if (names.contains(entry.name))
                throw OperationError(QStringLiteral("The archive holds %1 twice").arg(entry.name));
            names.insert(entry.name);
            if (entry.encrypted)
                throw OperationError(QStringLiteral("Encrypted backups cannot be restored"));
            if (entry.name == databaseEntry && !entry.symlink) {
                database = entry;
                continue;
            }
            const QString relative = entry.symlink ? QString() : pictureRelativePath(entry.name);
            if (relative.isEmpty()) {
                if (!entry.name.endsWith(QLatin1Char('/')))
                    ++result.skippedEntries;
                continue;
            }
            pictures.append({entry, relative});
            pictureBytes += entry.size;
        }
        if (!database)
            throw OperationError(notABackupMessage());

        const QString databaseFile = service_.databaseFilePath();
        const QString databaseFolder = QFileInfo(databaseFile).absolutePath();
        const QString documents = service_.documentsDir();
        const QString images = service_.imagesDir();
        if (!QDir().mkpath(databaseFolder) || !QDir().mkpath(images))
            throw OperationError(QStringLiteral("Cannot create the folders to restore into"));
        // Before anything is closed: room for all the restore holds at once, the staged copies,
        // the snapshot of the live database and the safety archive (counted as if stored).
        const BackupTarget safetyTarget = service_.backupTarget();
        // The live file's commits not yet folded into it wait in its write-ahead log.
        const qint64 liveDatabase = QFileInfo(databaseFile).isFile()
            ? QFileInfo(databaseFile).size() + QFileInfo(databaseFile + QStringLiteral("-wal")).size()
            : 0;
        qint64 replacedBytes = 0;
        int replacedPictures = 0;
        for (const auto& [entry, relative] : pictures) {
            const QFileInfo existing(QDir(images).filePath(relative));
            if (existing.isFile()) {
                replacedBytes += existing.size();
                ++replacedPictures;
            }
        }
        // The archive's file and the new one made from it stand side by side.
        requireFreeSpace({{databaseFolder, 2 * database->size},
                          {documents, pictureBytes},
                          {service_.tempDir(), liveDatabase},
                          {safetyTarget.folder, liveDatabase + replacedBytes + archiveSlack}});

        // Staging beside each destination, so that moving into place is a rename.
        WorkFolder databaseStage(databaseFolder, QString::fromLatin1(WorkFolderPrefix::stagedDatabase));
        WorkFolder pictureStage(documents, QString::fromLatin1(WorkFolderPrefix::stagedPictures));
        // The pictures a restore replaces are moved here, so that they can be put back.
        WorkFolder asideStage(documents, QString::fromLatin1(WorkFolderPrefix::replacedPictures));
        if (!databaseStage.isValid() || !pictureStage.isValid() || !asideStage.isValid())
            throw OperationError(QStringLiteral("Cannot create a staging folder"));
        // The archive's file, upgraded, gives its rows to the new file the journal moves into place.
        const QString archiveCopy = databaseStage.filePath(archiveCopyName);
        const QString stagedDatabase = databaseStage.filePath(databaseEntry);
        ProgressTracker& progress = service_.progress();
        // SQLite's memory stays bounded while the restore's connections work (the fills and
        // sorts of a large file would grow it to their caches' whole size), and goes back after.
        const SqliteMemoryCap memoryCap(restoreMemoryCapBytes);
        beginRestoreStep(progress, "Unpacking");
        const double unpackBytes = double(std::max<qint64>(1, database->size + pictureBytes));
        qint64 unpacked = 0;
        auto onBytes = [&](qint64 n) {
            unpacked += n;
            progress.at(double(unpacked) / unpackBytes);
        };
        extract(reader, *database, archiveCopy, onBytes, false);
        QSet<QString> restored;
        for (const auto& [entry, relative] : pictures) {
            throwIfStopAsked();
            QDir().mkpath(QFileInfo(pictureStage.filePath(relative)).absolutePath());
            const QString staged = pictureStage.filePath(relative);
            extract(reader, entry, staged, onBytes);
            // A picture larger than a photo or a logo can be is left out: it would only ever be
            // refused, and its decode would hold the window for minutes.
            const StoredPicture::Header header = StoredPicture::inspect(staged);
            if (!header.format.isEmpty() && !header.ok()) {
                QFile::remove(staged);
                ++result.skippedEntries;
                continue;
            }
            restored.insert(relative);
        }
        step(Step::Staged);

        const StepShare& checking = restoreShareOf("Checking");
        const RestoreCheckParts parts{progress, checking.from, checking.to};
        parts.begin(0.0, restoreUpgradeEnd);
        {
            StagedConnection staged(archiveCopy);
            checkAndUpgrade(staged.db());
        }
        buildFresh(stagedDatabase, archiveCopy, images, restored, OwnFiles::foldersIn(documents), parts);
        SqliteMemoryCap::handBack();
        QFile::remove(archiveCopy);
        throwIfStopAsked();
        beginRestoreStep(progress, "Preparing reports");
        {
            // Opened as the program opens its own file: its indexes found made, its kept sums
            // filled once.
            DatabaseHelper fresh(stagedDatabase);
            QFuture<void> opened = fresh.run([](QSqlDatabase&) {});
            while (!opened.isFinished()) {
                if (Termination::requested())
                    fresh.stopPreparingReports();
                progress.at(fresh.preparingReportsFraction());
                QThread::msleep(20);
            }
            throwIfStopAsked();
            opened.waitForFinished(); // rethrows what the open failed with
            progress.at(1.0);
        }
        SqliteMemoryCap::handBack();
        leaveWriteAheadLog(stagedDatabase);
        syncFile(stagedDatabase);
        step(Step::Validated);

        BackupLock lock(databaseFile, service_.environment().lockWait);
        if (!lock.locked())
            throw OperationError(lock.error());
        step(Step::Locked);

        // The safety copy is the open connection's last job: nothing written after it is lost. Its
        // close folds the write-ahead log into the file, which the journal then removes with the
        // log's shared memory before the rename: neither may be applied to the new file.
        WorkFolder snapshotDir(service_.tempDir(), QString::fromLatin1(WorkFolderPrefix::temporary));
        if (!snapshotDir.isValid())
            throw OperationError(QStringLiteral("Cannot create a temporary folder: %1").arg(snapshotDir.errorString()));
        const QString snapshot = snapshotDir.filePath(databaseEntry);
        step(Step::SafetyBackup);
        beginRestoreStep(progress, "Copying the shop's file");
        if (DatabaseHelper* helper = service_.environment().database) {
            BackupService& service = service_;
            helper->run([helper, snapshot, &service](QSqlDatabase& db) {
                if (QFileInfo::exists(db.databaseName()))
                    service.copyOpenDatabase(db, snapshot);
                helper->shutdown();
            }).waitForFinished();
            databaseClosed_ = true;
            result.restartNeeded = true;
        } else if (QFileInfo(databaseFile).isFile()) {
            service_.snapshotDatabase(snapshot);
        }
        throwIfStopAsked();
        beginRestoreStep(progress, "Compressing");
        if (QFileInfo::exists(snapshot)) {
            // A restore replaces and adds but never deletes: the pictures it replaces are all
            // that can be lost, so they are all the safety archive needs beside the database.
            service_.writeSafetyArchive(snapshot, restored, safetyTarget.folder);
        }

        beginRestoreStep(progress, "Putting the files in place");
        step(Step::PicturesMoved);
        RestoreJournal journal({databaseFile, documents, databaseStage.path(), pictureStage.path(), asideStage.path()},
                               QStringList(restored.cbegin(), restored.cend()));
        try {
            journal.open();
            // Each picture is one rename, or two when it replaces one; the database's is the last.
            const double renames = double(restored.size() + replacedPictures + 1);
            int renamed = 0;
            result.skippedEntries += journal.movePictures([&] {
                step(Step::MovingPicture);
                progress.at(++renamed / renames);
            });
            step(Step::DatabaseReplaced);
            journal.replaceDatabase();
        } catch (...) {
            try {
                journal.rollBack();
                journal.close();
            } catch (...) {
                // The journal stays, with what it names: the next start puts the pictures back.
                for (WorkFolder* kept : {&databaseStage, &pictureStage, &asideStage})
                    kept->keep();
            }
            throw;
        }
        // The database is replaced: nothing after this undoes the restore.
        result.success = true;
        progress.finish();
        try {
            step(Step::Finishing);
        } catch (...) {
            // A crash here is what the next start mends; a failure changes nothing either.
        }
        journal.close();
    } catch (...) {
        result.success = false;
        result.error = Termination::requested() ? Termination::stoppedMessage() : errorMessage(std::current_exception());
        // The file was not replaced (its rename is the last step that can fail) and the pictures
        // were put back: the program goes on with the database it had.
        if (databaseClosed_) {
            service_.environment().database->reopen();
            databaseClosed_ = false;
        }
    }
    result.restartNeeded = databaseClosed_;
    return result;
}
