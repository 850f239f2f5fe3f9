// The program's exit while an older file fills the kept report and party sums from its rows.
#include "database_files.h"

#include "data/database/database_helper.h"
#include "data/database/kept_party_sums.h"
#include "data/database/kept_report_sums.h"
#include "data/database/sql.h"
#include "support/temp_database.h"
#include "support/wait_until.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <atomic>
#include <memory>

namespace {

const char* const keptSumTables[] = { "kept_day_sums", "kept_product_months", "kept_product_years",
                                      "kept_product_totals", "kept_party_sums", "kept_owing_documents" };

// The file a version without the kept sums left: their tables and triggers gone, and enough
// documents (three lines each) that filling them takes a while.
void makeOlderFile(DatabaseHelper& helper, int documents)
{
    helper.runSync([documents](QSqlDatabase& db) {
        Sql::exec(db, "PRAGMA synchronous = OFF");
        Sql::exec(db, "PRAGMA cache_size = -65536");
        QSqlQuery kept = Sql::exec(db, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'trigger') AND "
                                       "(name LIKE 'kept_day_sums%' OR name LIKE 'kept_product_%' OR "
                                       "name LIKE 'kept_party_sums%' OR name = 'kept_owing_documents') "
                                       "ORDER BY type = 'table'");
        QStringList drops;
        while (kept.next())
            drops << QStringLiteral("DROP %1 %2").arg(kept.value(0).toString(), kept.value(1).toString());
        for (const QString& drop : drops)
            Sql::exec(db, drop);

        Sql::exec(db, "BEGIN");
        Sql::exec(db, QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO transactions (id, type, status, party_id, party_type, total_amount, paid_amount, "
            "invoice_number, created_at, updated_at) "
            "SELECT 't' || i, CASE WHEN i % 10 < 6 THEN 'SALE' WHEN i % 10 < 8 THEN 'PURCHASE' "
            "WHEN i % 10 = 8 THEN 'PAYMENT' ELSE 'RETURN' END, "
            "CASE i % 7 WHEN 0 THEN 'PENDING' WHEN 1 THEN 'CANCELLED' ELSE 'COMPLETED' END, "
            "CASE WHEN i % 10 IN (6, 7) THEN 'v' || (i % 20) ELSE 'c' || (i % 300) END, "
            "CASE WHEN i % 10 IN (6, 7) THEN 'VENDOR' WHEN i % 10 = 8 THEN 'CUSTOMER' ELSE '' END, "
            "(i % 997) + 0.5, CASE i % 7 WHEN 0 THEN i % 400 ELSE (i % 997) + 0.5 END, 'INV-' || i, "
            "strftime('%Y-%m-%dT%H:%M:%S.000', '2023-01-01', '+' || (i * 3) || ' minutes'), "
            "'2023-01-01T00:00:00.000' FROM n").arg(documents));
        Sql::exec(db, "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, price, "
                      "total) SELECT t.id || '-' || k.k, t.id, 'p' || (t.rowid * k.k % 500), "
                      "'Product ' || (t.rowid * k.k % 500), k.k, 10, 10 * k.k "
                      "FROM transactions t, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3) k");
        Sql::exec(db, "COMMIT");
    });
}

// Every row of the table as text, in key order.
QVariantList rowsOf(QSqlDatabase& db, const QString& table)
{
    QStringList values;
    for (const QString& name : columnNames(db, table))
        values << QStringLiteral("quote(%1)").arg(name);
    return column(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(values.join(" || ',' || "), table));
}

// What the file holds, as far as the kept sums and the writes behind them go.
struct FileState {
    QVariantList schema; // every table, index and trigger with its definition
    QVariantList counts; // documents, lines, customers
    QString integrity;
};

// Called by SQLite as it steps a statement: the flag in its user data is raised.
void noteStepping(sqlite3_context* context, int, sqlite3_value**)
{
    static_cast<std::atomic<bool>*>(sqlite3_user_data(context))->store(true);
    sqlite3_result_int(context, 1);
}

FileState stateOf(const QString& path)
{
    FileState state;
    withFile(path, [&](QSqlDatabase& db) {
        state.schema = column(db, "SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM sqlite_master ORDER BY 1");
        state.counts = column(db, "SELECT (SELECT COUNT(*) FROM transactions) || ' ' || "
                                  "(SELECT COUNT(*) FROM transaction_items) || ' ' || (SELECT COUNT(*) FROM customers)");
        state.integrity = column(db, "PRAGMA quick_check").value(0).toString();
    });
    return state;
}

// Closing the program while the sums fill: the fill stops at once and rolls back whole, the
// work queued behind it does not run, and the next start fills the sums as an uninterrupted
// fill of the same rows does.
TEST(ExitWhilePreparingReports, StopsTheFillAtOnceLeavesTheFileAsItWasAndTheNextStartFillsIt)
{
    TempDatabase database;
    makeOlderFile(database.helper(), 50000);
    const QString path = database.filePath();
    const QString referencePath = database.folder() + "/reference.db";
    database.reopen().shutdown(); // the file closed, as the older version left it
    ASSERT_TRUE(QFile::copy(path, referencePath));
    const FileState before = stateOf(path);
    ASSERT_EQ(before.integrity, "ok");

    // The same file opened without an exit: the sums the next start must come to.
    DatabaseHelper(referencePath).runSync([](QSqlDatabase&) {});

    auto helper = std::make_unique<DatabaseHelper>(path);
    // Each step of the fill, as it begins: its share of the whole at its start (1 at the end).
    QObject listener;
    QList<double> begun;
    helper->onPreparingReportsProgress(&listener, [&begun](const WorkProgress& p) { begun << p.fraction; });
    QFuture<void> opening = helper->run([](QSqlDatabase&) {});
    QFuture<void> queuedWrite = helper->run([](QSqlDatabase& db) {
        Sql::exec(db, "INSERT INTO customers (id, name, created_at, updated_at) VALUES ('late', 'N', 't', 't')");
    });
    waitUntil([&] { return helper->preparingReports() || opening.isFinished(); }, 10000);
    ASSERT_TRUE(helper->preparingReports()) << "the fill did not begin";

    // As the program exits: the helper is told, the scope waits for the queued work, the helper goes.
    const double reachedAtStop = helper->preparingReportsFraction();
    helper->stopPreparingReports();
    helper->finishQueuedWork();
    helper.reset();
    drainEvents();
    // At once: no step begins after the one the stop came in, bar one that began as it came, and
    // the fill never comes to its end.
    ASSERT_FALSE(begun.isEmpty()) << "the fill told none of its steps";
    EXPECT_LE(std::count_if(begun.begin(), begun.end(), [&](double at) { return at > reachedAtStop; }), 1)
        << "steps begun after the stop: " << testing::PrintToString(begun);
    EXPECT_LT(begun.last(), 1.0) << "the fill ran to its end";
    EXPECT_THROW(opening.waitForFinished(), DatabaseError);
    EXPECT_THROW(queuedWrite.waitForFinished(), DatabaseError);

    const FileState after = stateOf(path);
    EXPECT_EQ(after.integrity, "ok");
    EXPECT_EQ(after.schema, before.schema);
    EXPECT_EQ(after.counts, before.counts);

    // The next start fills the sums whole.
    DatabaseHelper next(path);
    EXPECT_TRUE(next.runSync([](QSqlDatabase& db) {
        return KeptReportSums::isInstalled(db) && KeptPartySums::isInstalled(db);
    }));
    next.shutdown();
    withFile(path, [&](QSqlDatabase& filled) {
        withFile(referencePath, [&](QSqlDatabase& expected) {
            for (const char* table : keptSumTables) {
                SCOPED_TRACE(table);
                const QVariantList rows = rowsOf(filled, table);
                EXPECT_GT(rows.size(), 1);
                EXPECT_EQ(rows, rowsOf(expected, table));
            }
        });
        // A figure of each family against the rows themselves.
        EXPECT_EQ(column(filled, "SELECT SUM(sale_total) FROM kept_day_sums").value(0).toLongLong(),
                  column(filled, "SELECT SUM(CAST(ROUND(total_amount * 100) AS INTEGER)) FROM transactions "
                                 "WHERE type = 'SALE' AND status <> 'CANCELLED'").value(0).toLongLong());
        EXPECT_EQ(column(filled, "SELECT SUM(payments) FROM kept_party_sums WHERE party_type = 'CUSTOMER'")
                      .value(0).toLongLong(),
                  column(filled, "SELECT SUM(CAST(ROUND(paid_amount * 100) AS INTEGER)) FROM transactions "
                                 "WHERE type = 'PAYMENT' AND party_type = 'CUSTOMER'").value(0).toLongLong());
    });
}

// An exit before the file opened: a file that needs no filling still takes the queued writes;
// one that would fill takes nothing, as the fill it would begin is stopped.
TEST(ExitWhilePreparingReports, BeforeTheFileOpensOnlyTheFillIsRefused)
{
    for (const bool older : { false, true }) {
        SCOPED_TRACE(older ? "older file" : "current file");
        TempDatabase database;
        if (older)
            makeOlderFile(database.helper(), 10);
        database.helper().runSync([](QSqlDatabase&) {});
        DatabaseHelper& helper = database.reopen();

        helper.stopPreparingReports();
        QFuture<void> write = helper.run([](QSqlDatabase& db) {
            Sql::exec(db, "INSERT INTO customers (id, name, created_at, updated_at) VALUES ('late', 'N', 't', 't')");
        });
        if (older)
            EXPECT_THROW(write.waitForFinished(), DatabaseError);
        else
            EXPECT_NO_THROW(write.waitForFinished());
        helper.shutdown();
        withFile(database.filePath(), [&](QSqlDatabase& db) {
            EXPECT_EQ(column(db, "SELECT COUNT(*) FROM customers").value(0).toInt(), older ? 0 : 1);
            EXPECT_EQ(column(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'kept_party_sums'").value(0).toInt(),
                      older ? 0 : 1);
        });
    }
}

// An end asked for while the connection is open: the long statement running is interrupted, a
// long one queued behind it stops at once too, and a short write queued behind still goes in.
TEST(ExitWhilePreparingReports, AStopInterruptsLongStatementsButLetsShortWritesThrough)
{
    TempDatabase database;
    DatabaseHelper& helper = database.helper();
    helper.runSync([](QSqlDatabase&) {});
    // SQLite interrupts only a statement it is stepping: the first statement's first row tells
    // when that is. Each runs for a minute or so uninterrupted, so one that ends without an
    // error was not stopped.
    std::atomic<bool> stepping = false;
    const QString counting = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n "
                                            "WHERE i < 200000000) SELECT COUNT(*) FROM n");
    QFuture<void> first = helper.run([&](QSqlDatabase& db) {
        sqlite3_create_function_v2(Sql::handleOf(db), "note_stepping", 0, SQLITE_UTF8, &stepping, &noteStepping,
                                   nullptr, nullptr, nullptr);
        Sql::exec(db, counting.arg("note_stepping()"));
    });
    QFuture<void> queued = helper.run([&](QSqlDatabase& db) { Sql::exec(db, counting.arg(1)); });
    QFuture<void> write = helper.run([](QSqlDatabase& db) {
        Sql::exec(db, "INSERT INTO customers (id, name, created_at, updated_at) VALUES ('late', 'N', 't', 't')");
    });
    ASSERT_TRUE(waitUntil([&] { return stepping.load(); }, 30000));

    helper.stopPreparingReports();
    helper.interrupt();
    helper.finishQueuedWork();
    EXPECT_THROW(first.waitForFinished(), DatabaseError);
    EXPECT_THROW(queued.waitForFinished(), DatabaseError);
    EXPECT_NO_THROW(write.waitForFinished());
    EXPECT_EQ(helper.runSync([](QSqlDatabase& db) {
        return column(db, "SELECT COUNT(*) FROM customers WHERE id = 'late'").value(0).toInt();
    }), 1);
}

} // namespace
