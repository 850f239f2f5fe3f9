#pragma once

#include "data/database/database_changes.h"
#include "data/database/database_error.h"
#include "core/utils/work_progress.h"

#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QPromise>
#include <QSqlDatabase>
#include <QString>
#include <QThread>
#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

struct sqlite3;

// Lives on the database thread and owns the connection there: a QSqlDatabase may only be
// used on the thread that opened it.
class DatabaseWorker : public QObject {
    Q_OBJECT
public:
    using Job = std::function<void(QSqlDatabase* db, std::exception_ptr openError)>;

    explicit DatabaseWorker(QString filePath);

    // Opens the connection when needed (creating or upgrading the file), then runs the job.
    void execute(const Job& job);
    void close();
    // Lets the connection open again on the next job.
    void reopen()
    {
        closed_ = false;
        stopFilling_ = false;
    }
    // From any thread: a filling of the kept sums in progress, or one that a later open would
    // begin, stops and rolls back, and the connection then stays closed.
    void stopFilling() { stopFilling_ = true; }

    bool preparingReports() const { return preparingReports_; }
    // How far the filling of the kept sums has come (0..1), from any thread.
    double preparingReportsFraction() const { return preparingFraction_; }
    // The last report of that filling (its step, fraction and time left), from any thread.
    WorkProgress preparingReportsProgress() const
    {
        QMutexLocker lock(&progressMutex_);
        return lastProgress_;
    }
    // From any thread: the statement running on the connection now fails as interrupted.
    void interrupt();
    // On the database thread, once a job has run and before its caller hears of it: tells
    // committed() what the job committed, if anything.
    void publishCommitted();
    // On the database thread, for a job that failed: what its caller is told. A damaged file is
    // remembered, and every later write is refused with the same words.
    std::exception_ptr failureSeen(std::exception_ptr error);
    // Whether a read or write found the file damaged; from any thread.
    bool damaged() const { return damaged_; }

signals:
    // What one job committed (nothing while a transaction is still open).
    void committed(const DatabaseChanges& changes);
    // Opening the file began (true) or ended (false) filling the kept report and party sums
    // from every row, as for a file made before they were kept.
    void preparingReportsChanged(bool preparing);
    // The filling of the kept sums came to a new step.
    void preparingReportsProgressed(const WorkProgress& progress);
    // A read or write first found the file damaged.
    void damageFound();

private:
    QSqlDatabase& connection();
    void open();
    // Fails when the path no longer names the file opened (removed, or another moved over it):
    // SQLite would go on with the old one, reading figures no one sees and failing every write.
    void checkSameFile() const;
    void installKeptSums();
    // `first`: what a caller asking for the progress reads until the first report.
    void setPreparingReports(bool preparing, const WorkProgress& first = {});
    void watchWrites();
    static void rowWritten(void* worker, int operation, const char* database, const char* table, qint64 rowid);
    static void rolledBack(void* worker);

    QString filePath_;
    QString connectionName_;
    QSqlDatabase db_;
    bool open_ = false;
    bool closed_ = false;
    // The opened file's device and inode.
    quint64 fileDevice_ = 0;
    quint64 fileInode_ = 0;
    std::atomic<bool> preparingReports_ = false;
    std::atomic<bool> stopFilling_ = false;
    std::atomic<double> preparingFraction_ = 0.0;
    mutable QMutex progressMutex_;
    WorkProgress lastProgress_; // guarded by progressMutex_
    std::atomic<bool> damaged_ = false;
    // What the open transaction wrote so far; a rollback forgets it.
    DatabaseChanges pending_;
    QByteArray lastTableName_; // the table rowWritten() was last given, and as a QString
    QString lastTable_;
    // Opened again after a close (a restore replaced the file): every reader reads again.
    bool openedBefore_ = false;
    bool reopenedPending_ = false;
    // The open connection's handle, for interrupt() from other threads.
    QMutex handleMutex_;
    sqlite3* handle_ = nullptr;
};

// Owns the one SQLite connection and the one thread every statement runs on.
class DatabaseHelper {
public:
    // An empty path means the default location (see defaultFilePath()).
    explicit DatabaseHelper(QString filePath = {});
    ~DatabaseHelper();

    DatabaseHelper(const DatabaseHelper&) = delete;
    DatabaseHelper& operator=(const DatabaseHelper&) = delete;

    // "kestova.db" in the application data folder, or in the fallback folder when the
    // platform gives none.
    static QString defaultFilePath();
    // The file path for a given application data folder (empty: the fallback folder).
    static QString filePathIn(const QString& appDataFolder);
    static QString fallbackFolder();

    QString filePath() const;

    // Background work (what no one is looking at yet) runs only while no normal work waits;
    // each kind runs in the order it was queued.
    enum class Priority { normal, background };

    // Queues fn(QSqlDatabase&) on the database thread; the connection is opened (created or
    // upgraded) on first use. The future carries fn's result or its exception.
    template <typename F>
    auto run(F fn, Priority priority = Priority::normal) -> QFuture<std::invoke_result_t<F, QSqlDatabase&>>;

    // Same, inside BEGIN ... COMMIT; any exception rolls back and propagates.
    template <typename F>
    auto transaction(F fn) -> QFuture<std::invoke_result_t<F, QSqlDatabase&>>;

    // For tests and benchmarks: runs fn on the database thread and waits for it (never call it
    // from inside a job: the thread would wait for itself).
    template <typename F>
    auto runSync(F fn) -> std::invoke_result_t<F, QSqlDatabase&>;

    // Waits until every job queued so far has run, background ones included: for an owner of
    // what queued jobs refer to, before it goes. Returns at once on the database thread.
    void finishQueuedWork();

    // Whether opening the file is filling the kept report or party sums from every row now. A
    // large file made before they were kept takes a while (about a minute at a million
    // documents); the work queued behind waits for it.
    bool preparingReports() const { return worker_->preparingReports(); }
    // Calls onChange(preparing) on the context's thread each time that filling begins (true) and
    // ends (false); never after the context is gone.
    template <typename F>
    QMetaObject::Connection onPreparingReports(QObject* context, F onChange)
    {
        return QObject::connect(worker_, &DatabaseWorker::preparingReportsChanged, context, std::move(onChange),
                                Qt::QueuedConnection);
    }

    // The same for each step of that filling: the step, its share done and the time left.
    template <typename F>
    QMetaObject::Connection onPreparingReportsProgress(QObject* context, F onProgress)
    {
        return QObject::connect(worker_, &DatabaseWorker::preparingReportsProgressed, context, std::move(onProgress),
                                Qt::QueuedConnection);
    }
    double preparingReportsFraction() const { return worker_->preparingReportsFraction(); }
    // The last report of it whole, for a caller that polls (a restore, a benchmark).
    WorkProgress preparingReportsProgress() const { return worker_->preparingReportsProgress(); }

    // Whether a read or write found the shop's file damaged (SQLite's SQLITE_CORRUPT or
    // SQLITE_NOTADB). From then on every write fails with DatabaseError's damage message and
    // nothing more is written to the file, until the program starts again.
    bool fileDamaged() const { return worker_->damaged(); }
    // Calls onDamage() on the context's thread once, when the file is first found damaged, before
    // the caller of the job that found it hears of its failure.
    template <typename F>
    QMetaObject::Connection onDamaged(QObject* context, F onDamage)
    {
        return QObject::connect(worker_, &DatabaseWorker::damageFound, context, std::move(onDamage),
                                Qt::QueuedConnection);
    }

    // Calls onChange(const DatabaseChanges&) on the context's thread after each job that committed
    // a write, before the job's own caller hears that it finished; never after the context is gone.
    template <typename F>
    QMetaObject::Connection onCommitted(QObject* context, F onChange)
    {
        return QObject::connect(worker_, &DatabaseWorker::committed, context, std::move(onChange),
                                Qt::QueuedConnection);
    }

    // What every job fails with once the file opened was removed or replaced from outside.
    static QString fileReplacedMessage();
    // What opening fails with when the disk has no room to fill the kept report and party sums.
    static QString preparingReportsDiskFullMessage();

    // Closes the connection after the work already queued and refuses new work.
    void shutdown();
    // For the program's exit, before the owners of queued work wait for it: a filling of the kept
    // report and party sums in progress (or one an open would begin) stops within milliseconds
    // instead of after its minute, rolled back whole, so the next start fills them again; the work
    // queued behind it, and any later work, then fails without running. An upgrade or the making of
    // missing indexes stops the same way. An open connection, or a file that needs none of that,
    // still runs its queued work, but none of its long statements.
    void stopPreparingReports();
    // From any thread, for an end asked for: the statement running now (a backup's copy, a long
    // report) fails as interrupted within milliseconds instead of running to its end.
    void interrupt();
    // Takes work again after shutdown(); the connection opens on the next job. For a restore that
    // closed the connection and then failed before it replaced the file.
    void reopen();

private:
    void submit(DatabaseWorker::Job job, Priority priority = Priority::normal);
    void runNext();
    static void begin(QSqlDatabase& db);
    static void commit(QSqlDatabase& db);
    static void rollback(QSqlDatabase& db) noexcept;

    QString filePath_;
    QThread thread_;
    DatabaseWorker* worker_ = nullptr;
    QMutex mutex_;
    bool shutDown_ = false;
    std::deque<DatabaseWorker::Job> queued_[2]; // by Priority, guarded by mutex_
};

template <typename F>
auto DatabaseHelper::run(F fn, Priority priority) -> QFuture<std::invoke_result_t<F, QSqlDatabase&>>
{
    using R = std::invoke_result_t<F, QSqlDatabase&>;
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> future = promise->future();
    promise->start();
    submit([promise, fn = std::move(fn), worker = worker_](QSqlDatabase* db, std::exception_ptr openError) mutable {
        try {
            if (openError)
                std::rethrow_exception(openError);
            if constexpr (std::is_void_v<R>)
                fn(*db);
            else
                promise->addResult(fn(*db));
        } catch (...) {
            promise->setException(worker->failureSeen(std::current_exception()));
        }
        // The readers of what was written hear of it before the writer goes on.
        if (db)
            worker->publishCommitted();
        promise->finish();
    }, priority);
    return future;
}

template <typename F>
auto DatabaseHelper::transaction(F fn) -> QFuture<std::invoke_result_t<F, QSqlDatabase&>>
{
    using R = std::invoke_result_t<F, QSqlDatabase&>;
    return run([fn = std::move(fn)](QSqlDatabase& db) mutable -> R {
        begin(db);
        try {
            if constexpr (std::is_void_v<R>) {
                fn(db);
                commit(db);
            } else {
                R result = fn(db);
                commit(db);
                return result;
            }
        } catch (...) {
            rollback(db);
            throw;
        }
    });
}

template <typename F>
auto DatabaseHelper::runSync(F fn) -> std::invoke_result_t<F, QSqlDatabase&>
{
    auto future = run(std::move(fn));
    future.waitForFinished(); // rethrows the job's exception
    if constexpr (!std::is_void_v<std::invoke_result_t<F, QSqlDatabase&>>)
        return future.result();
}
