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

// The steps are told in order from (0, steps) to (steps, steps), and the connection's page cache
// is as it was after the fill.
TEST_F(KeptSumsFillTest, TellsEveryStepInOrderAndPutsTheCacheBack)
{
    storeAt("2024-02-01T08:00:00.000");
    withFile(database_.filePath(), [](QSqlDatabase& d) {
        execOrFail(d, "PRAGMA cache_size = -3000");
        execOrFail(d, "BEGIN");
        dropKeptSums(d);
        std::vector<std::pair<int, int>> told;
        KeptSumsFill::fill(d, [&](int step, int steps) { told.emplace_back(step, steps); });
        execOrFail(d, "COMMIT");
        ASSERT_GE(told.size(), 3u);
        const int steps = told.front().second;
        for (std::size_t i = 0; i < told.size(); ++i)
            EXPECT_EQ(told[i], std::make_pair(int(i), steps)) << i;
        EXPECT_EQ(told.back().first, steps);
        EXPECT_EQ(column(d, "PRAGMA cache_size").value(0).toInt(), -3000);
    });
}

} // namespace
