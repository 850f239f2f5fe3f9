// DatabaseHelper: the worker thread, futures, transactions, shutdown and the file's location.
#include "database_files.h"

#include "data/database/database_helper.h"
#include "data/database/savepoint.h"
#include "data/database/sql.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QThread>
#include <QtConcurrent>
#include <gtest/gtest.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

using DatabaseHelperTest = TempDatabaseTest;

int countCustomers(QSqlDatabase& db)
{
    QSqlQuery query = Sql::exec(db, "SELECT COUNT(*) FROM customers");
    query.next();
    return query.value(0).toInt();
}

void insertCustomer(QSqlDatabase& db, const QString& id)
{
    Sql::exec(db, "INSERT INTO customers (id, name, created_at, updated_at) VALUES (?, ?, 't', 't')", {id, "N"});
}

TEST_F(DatabaseHelperTest, RunsWorkOnItsOwnThreadAndCarriesTheResult)
{
    QThread* caller = QThread::currentThread();
    QFuture<QThread*> future = db().run([](QSqlDatabase&) { return QThread::currentThread(); });
    QThread* worker = future.result();
    EXPECT_NE(worker, caller);
    // every call lands on the same thread
    EXPECT_EQ(db().runSync([](QSqlDatabase&) { return QThread::currentThread(); }), worker);
}

TEST_F(DatabaseHelperTest, FutureCarriesTheDriversError)
{
    QFuture<void> future = db().run([](QSqlDatabase& db) { Sql::exec(db, "SELECT * FROM no_such_table"); });
    try {
        future.waitForFinished();
        FAIL() << "expected a DatabaseError";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains("no such table")) << error.message().toStdString();
    }
}

TEST_F(DatabaseHelperTest, SqlBindsValuesAndKeepsNulls)
{
    const QVariantMap row = db().runSync([](QSqlDatabase& db) {
        Sql::exec(db, "INSERT INTO customers (id, name, phone, email, created_at, updated_at) VALUES (?, ?, ?, NULL, ?, ?)",
                  {"c1", "O'Brien; DROP TABLE customers", "", "t1", "t2"});
        QSqlQuery query = Sql::exec(db, "SELECT * FROM customers WHERE id = ?", {"c1"});
        const QList<QVariantMap> rows = Sql::allRows(query);
        return rows.value(0);
    });
    EXPECT_EQ(row.value("name").toString(), "O'Brien; DROP TABLE customers");
    EXPECT_TRUE(row.contains("email"));
    EXPECT_TRUE(row.value("email").isNull());
    EXPECT_FALSE(row.value("phone").isNull());
    EXPECT_EQ(row.value("created_at").toString(), "t1");
}

TEST_F(DatabaseHelperTest, TransactionCommitsOrRollsBackAsAWhole)
{
    EXPECT_EQ(db().transaction([](QSqlDatabase& db) {
                      insertCustomer(db, "a");
                      insertCustomer(db, "b");
                      return countCustomers(db);
                  }).result(),
              2);

    QFuture<void> failing = db().transaction([](QSqlDatabase& db) {
        insertCustomer(db, "c");
        insertCustomer(db, "a"); // duplicate id
    });
    EXPECT_THROW(failing.waitForFinished(), DatabaseError);

    QFuture<void> thrown = db().transaction([](QSqlDatabase& db) {
        insertCustomer(db, "d");
        throw DatabaseError("stopped by the caller");
    });
    EXPECT_THROW(thrown.waitForFinished(), DatabaseError);

    EXPECT_EQ(db().runSync(countCustomers), 2);
    // the connection is usable for a new transaction afterwards
    db().transaction([](QSqlDatabase& db) { insertCustomer(db, "e"); }).waitForFinished();
    EXPECT_EQ(db().runSync(countCustomers), 3);
}

TEST_F(DatabaseHelperTest, ConcurrentFirstCallsShareOneConnection)
{
    // Nothing has opened the file yet: every caller races for the first open.
    QList<QFuture<QFuture<quintptr>>> outer;
    for (int i = 0; i < 8; ++i) {
        outer << QtConcurrent::run([this] {
            return db().run([](QSqlDatabase& db) {
                const QVariant handle = db.driver()->handle(); // holds the sqlite3*
                return reinterpret_cast<quintptr>(*static_cast<void* const*>(handle.constData()));
            });
        });
    }
    QSet<quintptr> handles;
    for (auto& f : outer)
        handles.insert(f.result().result());
    EXPECT_EQ(handles.size(), 1);
    EXPECT_NE(*handles.begin(), 0u);
    EXPECT_EQ(db().runSync([](QSqlDatabase& db) {
        QSqlQuery query = Sql::exec(db, "SELECT COUNT(*) FROM categories");
        query.next();
        return query.value(0).toInt();
    }), 7);
}

TEST_F(DatabaseHelperTest, ShutdownFinishesQueuedWorkThenRefusesNewWork)
{
    QFuture<int> queued = db().run([](QSqlDatabase& db) {
        QThread::msleep(50); // still running when the shutdown comes: the case, not a wait
        insertCustomer(db, "late");
        return countCustomers(db);
    });
    db().shutdown();
    EXPECT_TRUE(queued.isFinished());
    EXPECT_EQ(queued.result(), 1);

    QFuture<int> refused = db().run(countCustomers);
    EXPECT_THROW(refused.waitForFinished(), DatabaseError);
    EXPECT_THROW(db().runSync(countCustomers), DatabaseError);

    // the file is closed and complete: another helper reads what was written
    EXPECT_EQ(database_.reopen().runSync(countCustomers), 1);
}

// Work no one looks at yet waits while other work is queued; each kind keeps its order.
TEST_F(DatabaseHelperTest, BackgroundWorkRunsWhenNoOtherWorkWaits)
{
    QMutex order;
    QStringList ran;
    QSemaphore gate;
    QFuture<void> blocker = db().run([&](QSqlDatabase&) { gate.acquire(); });
    std::vector<QFuture<void>> queued;
    const auto queue = [&](const char* name, DatabaseHelper::Priority priority) {
        queued.push_back(db().run([&, name](QSqlDatabase&) { QMutexLocker lock(&order); ran << name; }, priority));
    };
    using P = DatabaseHelper::Priority;
    queue("background 1", P::background);
    queue("normal 1", P::normal);
    queue("background 2", P::background);
    queue("normal 2", P::normal);
    gate.release();
    for (QFuture<void>& f : queued)
        f.waitForFinished();
    blocker.waitForFinished();
    EXPECT_EQ(ran, (QStringList { "normal 1", "normal 2", "background 1", "background 2" }));

    // Background work queued before a shutdown still runs before the connection closes.
    QFuture<int> last = db().run(countCustomers, P::background);
    db().shutdown();
    EXPECT_TRUE(last.isFinished());
    EXPECT_EQ(last.result(), 0);
}

// Another program writing to the file: a transaction and a store that reads before it writes
// both wait for its lock instead of failing at once.
TEST_F(DatabaseHelperTest, WritesWaitWhileAnotherConnectionHoldsTheWriteLock)
{
    db().runSync([](QSqlDatabase& d) { insertCustomer(d, "first"); });
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(database_.filePath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO customers (id, name, created_at, updated_at) "
                                  "VALUES ('theirs', 'N', 't', 't')", nullptr, nullptr, nullptr), SQLITE_OK);
    QFuture<void> transaction = db().transaction([](QSqlDatabase& d) {
        const int before = countCustomers(d); // read first, then write: needs the lock from the start
        insertCustomer(d, QStringLiteral("ours-%1").arg(before));
    });
    QFuture<void> savepoint = db().run([](QSqlDatabase& d) {
        Savepoint step(d, "store");
        insertCustomer(d, QStringLiteral("step-%1").arg(countCustomers(d)));
        step.release();
    });
    QThread::msleep(300); // the other program keeps its lock a while, and ours must not finish meanwhile
    EXPECT_FALSE(transaction.isFinished());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    transaction.waitForFinished();
    savepoint.waitForFinished();
    EXPECT_EQ(db().runSync([](QSqlDatabase& d) { return countCustomers(d); }), 4);
}

// The journal mode a file's header names: 1 the rollback journal, 2 the write-ahead log.
int headerJournalMode(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(18))
        return -1;
    const QByteArray mode = file.read(1);
    return mode.size() == 1 ? int(mode.at(0)) : -1;
}

// A file of an older version, in the rollback journal, takes the write-ahead log on its first open
// (so that a backup's read never holds a sale up); a closed connection leaves every commit in the
// file itself, which is then whole without its log: a copy of it alone lacks nothing.
TEST_F(DatabaseHelperTest, AnOlderFileTakesTheWriteAheadLogAndIsWholeOnceClosed)
{
    const QString path = database_.filePath();
    db().runSync([](QSqlDatabase& d) { Sql::exec(d, "PRAGMA journal_mode = DELETE"); });
    db().shutdown();
    ASSERT_EQ(headerJournalMode(path), 1);

    DatabaseHelper& reopened = database_.reopen();
    const QString mode = reopened.runSync([](QSqlDatabase& d) {
        QSqlQuery q = Sql::exec(d, "PRAGMA journal_mode");
        return q.next() ? q.value(0).toString() : QString();
    });
    EXPECT_EQ(mode, "wal");
    reopened.transaction([](QSqlDatabase& d) { insertCustomer(d, "sold while open"); }).waitForFinished();
    reopened.shutdown();
    EXPECT_EQ(headerJournalMode(path), 2) << "the mode is kept in the file";
    EXPECT_FALSE(QFile::exists(path + "-wal"));

    const QString copy = database_.folder() + "/copied.db";
    ASSERT_TRUE(QFile::copy(path, copy));
    DatabaseHelper copied(copy);
    EXPECT_EQ(copied.runSync(countCustomers), 1);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file removed, or another moved over it, while the program runs: SQLite would go on with the
// old file. Every job then fails with the reason and the replacing file is left as it was; a
// restore (shut down, replace, reopen) goes on with the new file.
TEST_F(DatabaseHelperTest, AFileReplacedOrRemovedFromOutsideTakesNoWork)
{
    const QString path = database_.filePath();
    const QString copy = database_.folder() + "/copy.db";
    db().runSync([&](QSqlDatabase& d) {
        insertCustomer(d, "in both");
        Sql::exec(d, "VACUUM INTO ?", {copy});
        insertCustomer(d, "only in the original");
    });
    struct Case { const char* name; bool replaced; };
    for (const Case& c : {Case{"replaced", true}, Case{"removed", false}}) {
        SCOPED_TRACE(c.name);
        if (c.replaced) {
            ASSERT_TRUE(QFile::copy(copy, path + ".new"));
            ASSERT_EQ(std::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
        } else {
            ASSERT_TRUE(QFile::remove(path));
        }
        const QByteArray before = fileBytes(path);
        for (QFuture<void> job : {db().transaction([](QSqlDatabase& d) { insertCustomer(d, "sold"); }),
                                  db().run([](QSqlDatabase& d) { insertCustomer(d, "edited"); })}) {
            try {
                job.waitForFinished();
                ADD_FAILURE() << "the write went through";
            } catch (const DatabaseError& error) {
                EXPECT_EQ(error.message(), "The shop's database file was moved or replaced while Kestova was "
                                           "running. Restart Kestova to go on.");
            }
        }
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(QFileInfo::exists(path), c.replaced);
    }

    // A restore replaces the file with the connection shut down and then opens the new one.
    db().shutdown();
    ASSERT_TRUE(QFile::copy(copy, path));
    db().reopen();
    db().runSync([](QSqlDatabase& d) { insertCustomer(d, "after the restore"); });
    EXPECT_EQ(db().runSync(countCustomers), 2);
}

TEST(DatabaseLocation, DefaultFileLiesInTheApplicationDataFolder)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(DatabaseHelper::defaultFilePath(), QDir(folder).filePath("kestova.db"));
    DatabaseHelper helper;
    EXPECT_EQ(helper.filePath(), DatabaseHelper::defaultFilePath());
}

TEST(DatabaseLocation, MissingApplicationFolderFallsBackToAFixedFolder)
{
    const QString path = DatabaseHelper::filePathIn(QString());
    EXPECT_EQ(path, QDir(DatabaseHelper::fallbackFolder()).filePath("kestova.db"));
    EXPECT_FALSE(DatabaseHelper::fallbackFolder().isEmpty());
    // the folder is made on first use, and a later start finds the same file
    QDir(DatabaseHelper::fallbackFolder()).removeRecursively();
    {
        DatabaseHelper helper(path);
        helper.runSync([](QSqlDatabase& db) { insertCustomer(db, "kept"); });
    }
    DatabaseHelper again(DatabaseHelper::filePathIn(QString()));
    EXPECT_EQ(again.runSync(countCustomers), 1);
    again.shutdown();
    QDir(DatabaseHelper::fallbackFolder()).removeRecursively();
}

TEST(DatabaseLocation, MissingFoldersAreCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a/b/kestova.db");
    DatabaseHelper helper(path);
    helper.runSync([](QSqlDatabase&) {});
    EXPECT_TRUE(QFileInfo(path).isFile());
}

} // namespace
