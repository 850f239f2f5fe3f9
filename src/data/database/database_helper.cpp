#include "data/database/database_helper.h"

#include "data/database/connection_memory.h"
#include "data/database/database_schema.h"
#include "data/database/kept_sums_fill.h"
#include "data/database/log_checkpoint.h"
#include "data/database/savepoint.h"
#include "data/database/sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSqlError>
#include <QStandardPaths>
#include <QUuid>
#include <optional>
#include <span>
#include <utility>
#include <vector>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

const QString fileName = QStringLiteral("kestova.db");
constexpr int busyTimeoutMs = 5000;
// After the fill's own steps (KeptSumsFill::steps()): its commit, then the copy of the pages it
// changed from the write-ahead log into the file.
constexpr double savingShare = 2.0;
constexpr double copyingShare = 7.0;
// SQLite's own: a checkpoint once the log passes a thousand pages.
constexpr int defaultAutoCheckpoint = 1000;

QString closedMessage()
{
    return QStringLiteral("The database has been shut down");
}

// The device and inode the path names now; none when nothing is there.
std::optional<std::pair<quint64, quint64>> fileIdentity(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair<quint64, quint64>(quint64(info.st_dev), quint64(info.st_ino));
}

// The owner's words for a file that cannot be opened, naming it.
DatabaseError openFailure(DatabaseError::Fault fault, const QString& path)
{
    return DatabaseError::withFault(QStringLiteral("%1\nThe file: %2")
                                        .arg(DatabaseError::ownerMessage(fault), QDir::toNativeSeparators(path)),
                                    fault);
}

// Refuses, before anything is written, a file that SQLite would treat as corrupt: an
// existing non-empty file must start with the SQLite header.
void checkIsDatabaseFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    if (!info.isFile())
        throw DatabaseError(QStringLiteral("Cannot open the database %1: not a file").arg(path));
    if (info.size() == 0)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Cannot open the database %1: %2").arg(path, file.errorString()));
    static const QByteArray header("SQLite format 3\0", 16);
    if (file.read(header.size()) != header)
        throw openFailure(DatabaseError::Fault::damaged, path);
}

// While it lives, a long statement of the connection fails as interrupted within milliseconds of
// the flag being set, however late in the statement, or in the one after: SQLite asks every
// thousand steps of its program. Short statements (a ROLLBACK) end before it first asks.
class StopWhenFlagged {
public:
    StopWhenFlagged(QSqlDatabase& db, const std::atomic<bool>& flag)
        : handle_(Sql::handleOf(db))
    {
        sqlite3_progress_handler(handle_, stepsBetweenChecks, &stopRequested,
                                 const_cast<void*>(static_cast<const void*>(&flag)));
    }
    ~StopWhenFlagged() { sqlite3_progress_handler(handle_, 0, nullptr, nullptr); }

    StopWhenFlagged(const StopWhenFlagged&) = delete;
    StopWhenFlagged& operator=(const StopWhenFlagged&) = delete;

private:
    static constexpr int stepsBetweenChecks = 1000;
    static int stopRequested(void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; }

    sqlite3* handle_;
};

// Readers (a backup's copy, the nightly task) then never hold up a write, nor a write them: in
// the rollback journal a copy's read lock kept every sale waiting for the whole copy. The mode is
// kept in the file, so an older file changes once, on its first open here. A file system that
// cannot keep the log's shared memory leaves the file as it was: slower beside a backup, but open.
void useWriteAheadLog(QSqlDatabase& db)
{
    QSqlQuery mode(db);
    if (!mode.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !mode.next()
        || mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        qWarning("The database %s keeps its rollback journal: a backup's copy makes writes wait (%s)",
                 qPrintable(db.databaseName()), qPrintable(mode.lastError().text()));
    // A large transaction (filling the kept sums of a big file) grows the log to its size; once its
    // pages are in the file, the log is cut back to this instead of keeping that room until exit.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_size_limit = 67108864"));
}

} // namespace

DatabaseWorker::DatabaseWorker(QString filePath)
    : filePath_(std::move(filePath))
    , connectionName_(QStringLiteral("kestova-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))
{
}

void DatabaseWorker::execute(const Job& job)
{
    QSqlDatabase* db = nullptr;
    std::exception_ptr openError;
    try {
        db = &connection();
    } catch (...) {
        openError = std::current_exception();
    }
    // After a stop, work still queued runs its short statements (a sale's writes) but no long
    // one (a report over every row) keeps the exit waiting.
    std::optional<StopWhenFlagged> stoppable;
    if (db && stopFilling_)
        stoppable.emplace(*db, stopFilling_);
    job(db, openError); // the job catches its own exceptions
}

QSqlDatabase& DatabaseWorker::connection()
{
    if (closed_)
        throw DatabaseError(closedMessage());
    if (!open_)
        open();
    else
        checkSameFile();
    return db_;
}

void DatabaseWorker::checkSameFile() const
{
    // One stat per job: far below the cost of any statement.
    const auto now = fileIdentity(filePath_);
    if (!now || now->first != fileDevice_ || now->second != fileInode_)
        throw DatabaseError(DatabaseHelper::fileReplacedMessage());
}

void DatabaseWorker::open()
{
    const QFileInfo info(filePath_);
    if (!QDir().mkpath(info.absolutePath()))
        throw DatabaseError(QStringLiteral("Cannot create the folder %1").arg(info.absolutePath()));
    checkIsDatabaseFile(filePath_);

    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(filePath_);
    // Another program holding the file (a backup tool, a second instance) is waited for.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    auto discard = [this] {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    };
    if (!db_.open()) {
        const QSqlError error = db_.lastError();
        discard();
        if (const auto fault = DatabaseError::faultOf(error.nativeErrorCode()); fault != DatabaseError::Fault::none)
            throw openFailure(fault, filePath_);
        throw DatabaseError(QStringLiteral("Cannot open the database %1: %2").arg(filePath_, error.text()));
    }

    try {
        useWriteAheadLog(db_);
        {
            QMutexLocker lock(&handleMutex_);
            handle_ = Sql::handleOf(db_);
        }
        // SQLite opens a file it may not write for reading alone, and says so only at the first
        // write: the owner hears of it now, before a sale is tried.
        if (sqlite3_db_readonly(handle_, "main") == 1)
            throw openFailure(DatabaseError::Fault::readOnly, filePath_);
        // Damage seen before a restore or a retry stays: the file still refuses writes.
        if (damaged_)
            Sql::exec(db_, QStringLiteral("PRAGMA query_only = ON"));
        // An upgrade or the indexes of a large older file take a while: a stop ends them too.
        std::optional<StopWhenFlagged> stoppable;
        stoppable.emplace(db_, stopFilling_);
        if (DatabaseSchema::userVersion(db_) != DatabaseSchema::currentVersion) {
            // Creation and upgrade run as one unit: a failing statement leaves the file as it was.
            Sql::exec(db_, QStringLiteral("BEGIN EXCLUSIVE"));
            try {
                const int version = DatabaseSchema::userVersion(db_);
                if (version == 0)
                    DatabaseSchema::createTables(db_);
                else if (version < DatabaseSchema::currentVersion)
                    DatabaseSchema::upgrade(db_, version);
                if (version != DatabaseSchema::currentVersion)
                    DatabaseSchema::setUserVersion(db_, DatabaseSchema::currentVersion);
                Sql::exec(db_, QStringLiteral("COMMIT"));
            } catch (...) {
                QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
                throw;
            }
        }
        // The file now exists (the open made it when missing): the one every later job must find.
        const auto identity = fileIdentity(filePath_);
        if (!identity)
            throw DatabaseError(DatabaseHelper::fileReplacedMessage());
        fileDevice_ = identity->first;
        fileInode_ = identity->second;
        DatabaseSchema::createIndexes(db_);
        stoppable.reset();
        installKeptSums();
        watchWrites();
    } catch (...) {
        {
            QMutexLocker lock(&handleMutex_);
            handle_ = nullptr;
        }
        discard();
        if (stopFilling_) {
            // Stopped for the exit: the queued work must not begin it all again.
            closed_ = true;
            throw DatabaseError(closedMessage());
        }
        throw;
    }
    open_ = true;
    reopenedPending_ = openedBefore_;
    openedBefore_ = true;
}

void DatabaseWorker::watchWrites()
{
    // Creation, upgrade and the filling of the kept sums come before: nothing was shown yet.
    pending_.clear();
    sqlite3_update_hook(handle_, &DatabaseWorker::rowWritten, this);
    sqlite3_rollback_hook(handle_, &DatabaseWorker::rolledBack, this);
}

void DatabaseWorker::rowWritten(void* worker, int operation, const char* database, const char* table,
                                qint64 rowid)
{
    auto* self = static_cast<DatabaseWorker*>(worker);
    // An attached file (a restore's staged copy) is nothing a reader shows.
    if (qstrcmp(database, "main") != 0)
        return;
    // A bulk write to one table makes its QString once.
    if (qstrcmp(table, self->lastTableName_.constData()) != 0) {
        self->lastTableName_ = table;
        self->lastTable_ = QString::fromUtf8(table);
    }
    self->pending_.recordWrite(self->lastTable_, rowid, operation == SQLITE_DELETE);
}

void DatabaseWorker::rolledBack(void* worker)
{
    static_cast<DatabaseWorker*>(worker)->pending_.clear();
}

void DatabaseWorker::publishCommitted()
{
    if (!open_ || !handle_ || sqlite3_get_autocommit(handle_) == 0)
        return;
    if (reopenedPending_) {
        reopenedPending_ = false;
        pending_.clear();
        emit committed(DatabaseChanges::everything());
        return;
    }
    if (pending_.isEmpty())
        return;
    DatabaseChanges changes;
    std::swap(changes, pending_);
    emit committed(changes);
}

std::exception_ptr DatabaseWorker::failureSeen(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError& failure) {
        if (failure.isDamaged() && !damaged_) {
            damaged_ = true;
            // The connection refuses every write from here on: what SQLite would write over a
            // damaged page could spread the damage.
            if (open_)
                QSqlQuery(db_).exec(QStringLiteral("PRAGMA query_only = ON"));
            emit damageFound();
        } else if (damaged_ && failure.fault() == DatabaseError::Fault::readOnly) {
            // Refused by query_only: the owner hears why.
            return std::make_exception_ptr(DatabaseError::withFault(
                DatabaseError::ownerMessage(DatabaseError::Fault::damaged), DatabaseError::Fault::damaged));
        }
    } catch (...) {
    }
    return error;
}

void DatabaseWorker::interrupt()
{
    QMutexLocker lock(&handleMutex_);
    if (handle_)
        sqlite3_interrupt(handle_);
}

void DatabaseWorker::installKeptSums()
{
    // Each fills from every row when missing: about a minute for a large file made before them.
    if (!KeptSumsFill::isNeeded(db_))
        return;
    // Stopped for the program's exit: nothing is filled, and the queued work must not reopen the
    // file (and begin the filling again) after the connection is discarded.
    auto stopped = [this] {
        closed_ = true;
        return DatabaseError(closedMessage());
    };
    if (stopFilling_)
        throw stopped();
    // The fill's steps, then the commit that writes what they made to the file; each with its
    // share of the time as measured at 1,000,000 documents.
    const std::span<const KeptSumsFill::Step> fillSteps = KeptSumsFill::steps();
    std::vector<double> upTo { 0.0 };
    for (const KeptSumsFill::Step& step : fillSteps)
        upTo.push_back(upTo.back() + step.share);
    upTo.push_back(upTo.back() + savingShare);
    upTo.push_back(upTo.back() + copyingShare);
    for (double& share : upTo)
        share /= upTo.back();
    const auto stepName = [&](std::size_t step) {
        if (step < fillSteps.size())
            return QString::fromUtf8(fillSteps[step].name);
        return step == fillSteps.size() ? QStringLiteral("Saving the reports") : QStringLiteral("Writing them into the file");
    };
    ProgressTracker progress([this](const WorkProgress& p) {
        {
            QMutexLocker lock(&progressMutex_);
            lastProgress_ = p;
        }
        preparingFraction_ = p.fraction;
        emit preparingReportsProgressed(p);
    });
    // Told before anything waits for the file: the bar has its first step from the start.
    setPreparingReports(true, WorkProgress { stepName(0), 0.0, std::nullopt });
    progress.begin(stepName(0), upTo[0], upTo[1]);
    try {
        // All fill as one unit, so that a stopped or failed filling leaves the file as it was
        // and the next open fills them whole. Amounts stored with fractions of a paisa (an older
        // file) are rounded first, so that the sums equal what the rows then hold.
        Savepoint fill(db_, QStringLiteral("kept_sums"));
        std::size_t begun = 0;
        KeptSumsFill::fill(
            db_,
            [&](int step, double partial) {
                if (std::size_t(step) != begun) {
                    begun = std::size_t(step);
                    progress.begin(stepName(begun), upTo[begun], upTo[begun + 1]);
                }
                progress.at(partial);
            },
            [this] { return stopFilling_.load(); });
        progress.begin(stepName(fillSteps.size()), upTo[fillSteps.size()], upTo[fillSteps.size() + 1]);
        // The copy into the file runs apart (LogCheckpoint), where it can tell how far it is.
        sqlite3_wal_autocheckpoint(handle_, 0);
        try {
            fill.release();
        } catch (...) {
            sqlite3_wal_autocheckpoint(handle_, defaultAutoCheckpoint);
            throw;
        }
        sqlite3_wal_autocheckpoint(handle_, defaultAutoCheckpoint);
        progress.begin(stepName(fillSteps.size() + 1), upTo[fillSteps.size() + 1], 1.0);
        LogCheckpoint::run(filePath_, [&](double partial) { progress.at(partial); });
        // The fill's cache and sorts held hundreds of megabytes at 1,000,000 documents: a
        // normal start holds a few.
        ConnectionMemory::giveBack(db_);
        progress.finish();
    } catch (const DatabaseError& error) {
        setPreparingReports(false);
        if (stopFilling_)
            throw stopped();
        // The sums take room of their own: the driver's text would blame the profile read.
        if (error.isDiskFull())
            throw DatabaseError::withFault(DatabaseHelper::preparingReportsDiskFullMessage(), DatabaseError::Fault::diskFull);
        throw;
    } catch (...) {
        setPreparingReports(false);
        if (stopFilling_)
            throw stopped();
        throw;
    }
    setPreparingReports(false);
}

void DatabaseWorker::setPreparingReports(bool preparing, const WorkProgress& first)
{
    if (preparing) {
        preparingFraction_ = 0.0;
        QMutexLocker lock(&progressMutex_);
        lastProgress_ = first;
    }
    preparingReports_ = preparing;
    emit preparingReportsChanged(preparing);
}

void DatabaseWorker::close()
{
    closed_ = true;
    {
        QMutexLocker lock(&handleMutex_);
        handle_ = nullptr;
    }
    if (open_) {
        open_ = false;
        // The file alone then holds every commit: a restore renames another over it, and a copy
        // of the file by hand takes it whole.
        QSqlQuery(db_).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

DatabaseHelper::DatabaseHelper(QString filePath)
    : filePath_(filePath.isEmpty() ? defaultFilePath() : std::move(filePath))
{
    thread_.setObjectName(QStringLiteral("database"));
    worker_ = new DatabaseWorker(filePath_);
    worker_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

DatabaseHelper::~DatabaseHelper()
{
    shutdown();
    thread_.quit();
    thread_.wait();
}

QString DatabaseHelper::defaultFilePath()
{
    return filePathIn(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString DatabaseHelper::filePathIn(const QString& appDataFolder)
{
    const QString folder = appDataFolder.isEmpty() ? fallbackFolder() : appDataFolder;
    return QDir(folder).filePath(fileName);
}

QString DatabaseHelper::fallbackFolder()
{
    // A fixed folder under the home directory, so every start that lacks the application
    // data folder finds the same file.
    return QDir(QDir::homePath()).filePath(QStringLiteral("databases"));
}

QString DatabaseHelper::fileReplacedMessage()
{
    return QStringLiteral("The shop's database file was moved or replaced while Kestova was running. "
                          "Restart Kestova to go on.");
}

QString DatabaseHelper::preparingReportsDiskFullMessage()
{
    return QStringLiteral("The disk is full: preparing the reports needs free space. Free some space and press Retry.");
}

QString DatabaseHelper::filePath() const
{
    return filePath_;
}

void DatabaseHelper::finishQueuedWork()
{
    if (QThread::currentThread() == &thread_)
        return;
    try {
        // Background work runs after all normal work and in its own order: a background job
        // queued last runs after everything queued before it.
        run([](QSqlDatabase&) {}, Priority::background).waitForFinished();
    } catch (...) {
        // A closed or unopenable database has no work left to wait for.
    }
}

void DatabaseHelper::shutdown()
{
    {
        QMutexLocker lock(&mutex_);
        if (shutDown_)
            return;
        shutDown_ = true;
    }
    if (QThread::currentThread() == &thread_) {
        worker_->close();
        return;
    }
    // Queued behind the work already submitted, so that work still runs first.
    QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->close(); }, Qt::BlockingQueuedConnection);
}

void DatabaseHelper::stopPreparingReports()
{
    worker_->stopFilling();
}

void DatabaseHelper::interrupt()
{
    worker_->interrupt();
}

void DatabaseHelper::reopen()
{
    {
        QMutexLocker lock(&mutex_);
        if (!shutDown_)
            return;
    }
    // Not under the lock: a job running now may submit work of its own.
    if (QThread::currentThread() == &thread_)
        worker_->reopen();
    else
        QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->reopen(); }, Qt::BlockingQueuedConnection);
    QMutexLocker lock(&mutex_);
    shutDown_ = false;
}

void DatabaseHelper::submit(DatabaseWorker::Job job, Priority priority)
{
    QMutexLocker lock(&mutex_);
    if (shutDown_) {
        lock.unlock();
        job(nullptr, std::make_exception_ptr(DatabaseError(closedMessage())));
        return;
    }
    queued_[int(priority)].push_back(std::move(job));
    // One call per job, queued before any later shutdown's close: every job queued runs first.
    QMetaObject::invokeMethod(worker_, [this] { runNext(); }, Qt::QueuedConnection);
}

void DatabaseHelper::runNext()
{
    DatabaseWorker::Job job;
    {
        QMutexLocker lock(&mutex_);
        auto& queue = queued_[int(Priority::normal)].empty() ? queued_[int(Priority::background)]
                                                             : queued_[int(Priority::normal)];
        if (queue.empty())
            return;
        job = std::move(queue.front());
        queue.pop_front();
    }
    worker_->execute(job);
}

void DatabaseHelper::begin(QSqlDatabase& db)
{
    // IMMEDIATE takes the write lock first, so the busy timeout covers a second writer; a plain
    // BEGIN reads first and then fails at once when it cannot upgrade its lock.
    Sql::exec(db, QStringLiteral("BEGIN IMMEDIATE"));
}

void DatabaseHelper::commit(QSqlDatabase& db)
{
    Sql::exec(db, QStringLiteral("COMMIT"));
}

void DatabaseHelper::rollback(QSqlDatabase& db) noexcept
{
    // Best effort: the original error is the one worth reporting.
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}
