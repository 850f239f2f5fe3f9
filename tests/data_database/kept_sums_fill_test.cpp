// The fill of the kept sums from the rows, against the sums the triggers kept row by row.
#include "database_files.h"

#include "data/database/kept_figures.h"
#include "data/database/kept_party_sums.h"
#include "data/database/kept_report_sums.h"
#include "data/database/kept_sums_fill.h"
#include "data/database/sql.h"
#include "support/temp_database.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

const char* const filledTables[] = { "kept_balances",       "kept_day_sums",      "kept_product_months",
                                     "kept_product_years",  "kept_product_totals", "kept_party_sums",
                                     "kept_owing_documents" };

// Every kept table's rows as text (quote() tells a blob from a text), in key order.
QVariantList keptRows(QSqlDatabase& db)
{
    QVariantList rows;
    for (const char* table : filledTables) {
        QStringList values;
        for (const QString& name : columnNames(db, QLatin1String(table)))
            values << QStringLiteral("quote(%1)").arg(name);
        rows << QLatin1String(table);
        rows << column(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(values.join(" || ',' || "),
                                                                                QLatin1String(table)));
    }
    return rows;
}

void dropKeptSums(QSqlDatabase& db)
{
    const QStringList names = KeptFigures::objectNames() + KeptReportSums::objectNames() + KeptPartySums::objectNames();
    const QVariantList objects = column(db, "SELECT type || ' ' || name FROM sqlite_master "
                                            "WHERE type IN ('trigger', 'index', 'table') ORDER BY type = 'table'");
    for (const QVariant& object : objects) {
        const QStringList typeAndName = object.toString().split(QLatin1Char(' '));
        if (names.contains(typeAndName[1]))
            execOrFail(db, QStringLiteral("DROP %1 %2").arg(typeAndName[0], typeAndName[1]));
    }
}

class KeptSumsFillTest : public TempDatabaseTest {
protected:
    void SetUp() override
    {
        db().runSync([](QSqlDatabase& d) { Sql::exec(d, "PRAGMA synchronous = OFF"); }); // a commit per row
    }

    // A sale of two lines, a customer's payment and a purchase stored at `createdAt`, through the
    // triggers that keep the sums.
    void storeAt(const QVariant& createdAt)
    {
        const QString id = QStringLiteral("d%1").arg(++documents);
        db().runSync([&](QSqlDatabase& d) {
            const char* const document = "INSERT INTO transactions (id, type, status, party_id, party_type, "
                                         "total_amount, paid_amount, created_at, updated_at) "
                                         "VALUES (?, ?, 'COMPLETED', ?, ?, ?, ?, ?, '2024-01-01T00:00:00.000')";
            Sql::exec(d, document, { id, "SALE", "c1", "", 30.5, 10.25, createdAt });
            Sql::exec(d, document, { id + "-pay", "PAYMENT", "c1", "CUSTOMER", 4, 4, createdAt });
            Sql::exec(d, document, { id + "-buy", "PURCHASE", "v1", "VENDOR", 7.75, 0, createdAt });
            for (int line = 0; line < 2; ++line)
                Sql::exec(d,
                          "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, "
                          "price, total) VALUES (?, ?, ?, ?, ?, 10, ?)",
                          { QStringLiteral("%1-%2").arg(id).arg(line), id, QStringLiteral("p%1").arg(documents % 3 + line),
                            "Product", 1 + line, 10.5 + line });
        });
    }

    int documents = 0;
};

// The fill groups each key's rows into one row, as one GROUP BY over every row would, whatever
// the stored times hold: the first or last moment of a month, keys shorter than a month or a
// year, empty, not times at all, characters beyond ASCII, or a blob.
TEST_F(KeptSumsFillTest, FillsTheSumsTheTriggersKeptWhateverTheStoredTimes)
{
    const std::vector<QVariant> times = {
        "2024-01-31T23:59:59.999", "2024-02-01T00:00:00.000", "2024-02-01T08:00:00.000", "2024-02", "2024-0",
        "2024", "2024", "20", "", "abc", "2024-02\u00e9", QStringLiteral("2024-02") + QChar(0xDBFF) + QChar(0xDFFF),
        "2023-12-31T10:00:00.000", "2025-01-01T00:00:00.000", "9999-99-99", QByteArray("2024-02-01T09:00:00.000"),
        QByteArray("2024-02-01"), QByteArray("ab"),
    };
    for (const QVariant& time : times)
        storeAt(time);
    for (int i = 0; i < 3; ++i)
        storeAt("2024-02-15T12:00:00.000"); // rows that share a month, a day and a product

    withFile(database_.filePath(), [](QSqlDatabase& d) {
        const QVariantList kept = keptRows(d);
        ASSERT_GT(column(d, "SELECT COUNT(*) FROM kept_product_months").value(0).toInt(), 10);
        execOrFail(d, "BEGIN");
        dropKeptSums(d);
        ASSERT_TRUE(KeptSumsFill::isNeeded(d));
        KeptSumsFill::fill(d);
        execOrFail(d, "COMMIT");
        EXPECT_FALSE(KeptSumsFill::isNeeded(d));
        EXPECT_EQ(keptRows(d), kept);
    });
}

// The fill tells how far it has come from before its first statement: each step in order, rising
// within itself as its parts end (a million documents take minutes), to the end of the last.
TEST_F(KeptSumsFillTest, ReportsBeforeItsFirstStatementAndMovesWithinEveryStepToTheEnd)
{
    // Documents over two years and several months, so that each step has parts to tell.
    for (const char* time : { "2023-11-03T10:00:00.000", "2023-12-24T18:30:00.000", "2024-01-05T09:00:00.000",
                              "2024-02-01T08:00:00.000", "2024-02-20T17:45:00.000", "2024-03-11T12:00:00.000" })
        storeAt(time);
    withFile(database_.filePath(), [](QSqlDatabase& d) {
        execOrFail(d, "PRAGMA cache_size = -3000");
        execOrFail(d, "BEGIN");
        dropKeptSums(d);
        // What the connection ran and what the fill told, in the order they came.
        struct Event {
            int step = -1; // -1: a statement began
            double partial = 0.0;
        };
        std::vector<Event> events;
        sqlite3* handle = Sql::handleOf(d);
        const auto statementBegan = [](unsigned, void* log, void*, void*) {
            static_cast<std::vector<Event>*>(log)->push_back({});
            return 0;
        };
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, statementBegan, &events);
        KeptSumsFill::fill(d, [&](int step, double partial) { events.push_back({ step, partial }); });
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        execOrFail(d, "COMMIT");

        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().step, 0) << "a statement ran before the first report";
        EXPECT_EQ(events.front().partial, 0.0);
        const int steps = int(KeptSumsFill::steps().size());
        std::vector<int> within(steps, 0);
        int step = 0;
        double partial = 0.0;
        for (const Event& e : events) {
            if (e.step < 0)
                continue;
            ASSERT_GE(e.step, step) << "a step told after a later one";
            ASSERT_LT(e.step, steps);
            if (e.step > step) {
                EXPECT_EQ(e.step, step + 1) << "a step left out";
                EXPECT_EQ(e.partial, 0.0) << "step " << e.step << " began past its start";
                step = e.step;
            } else {
                EXPECT_GE(e.partial, partial) << "step " << step << " went back";
            }
            partial = e.partial;
            within[step] += partial > 0.0 && partial < 1.0;
        }
        EXPECT_EQ(step, steps - 1);
        EXPECT_EQ(partial, 1.0);
        for (int s = 0; s < steps; ++s)
            EXPECT_GT(within[s], 0) << "step " << s << " (" << KeptSumsFill::steps()[s].name << ") told only its ends";
        EXPECT_EQ(column(d, "PRAGMA cache_size").value(0).toInt(), -3000);
    });
}

// Once the fill ends the connection holds about what a normal open of the same file holds: the
// pages the fill read go back, not stay in its cache until the program ends.
TEST_F(KeptSumsFillTest, GivesTheFillsCacheBackOnceItEnds)
{
    // Enough documents that the fill reads many times the connection's ordinary cache, stored
    // without the sums (the fill then makes them).
    db().runSync([](QSqlDatabase& d) {
        dropKeptSums(d);
        Sql::exec(d, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                     "INSERT INTO transactions (id, type, status, party_id, party_type, total_amount, paid_amount, "
                     "created_at, updated_at) SELECT 't' || i, CASE WHEN i % 3 = 0 THEN 'PAYMENT' ELSE 'SALE' END, "
                     "'COMPLETED', 'c' || (i % 50), 'CUSTOMER', i % 700 + 0.5, i % 300, "
                     "strftime('%Y-%m-%dT%H:%M:%S.000', '2023-01-01', '+' || i || ' hours'), '2023-01-01' FROM n");
        Sql::exec(d, "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, price, "
                     "total) SELECT t.id || '-' || k, t.id, 'p' || (t.rowid * k % 200), 'Product', k, 10, 10 * k "
                     "FROM transactions t, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3)");
    });
    const auto cacheAfterOpen = [this] {
        return database_.reopen().runSync([](QSqlDatabase& d) {
            int used = 0;
            int highest = 0;
            sqlite3_db_status(Sql::handleOf(d), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
            return std::pair(used, KeptSumsFill::isNeeded(d));
        });
    };
    const auto [afterFill, neededAfterFill] = cacheAfterOpen();
    ASSERT_FALSE(neededAfterFill);
    const auto [afterNormalOpen, neededAfterNormal] = cacheAfterOpen();
    ASSERT_FALSE(neededAfterNormal);
    EXPECT_LT(afterFill, afterNormalOpen + 512 * 1024)
        << "after the fill " << afterFill << " bytes, after a normal open " << afterNormalOpen;
}

} // namespace
