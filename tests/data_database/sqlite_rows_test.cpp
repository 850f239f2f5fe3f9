// SqliteRows: shared texts come out as stored, also once a column's table has grown; records
// read on the statement read as they do from values.
#include "data/database/database_error.h"
#include "data/database/sql.h"
#include "data/database/sqlite_rows.h"
#include "data/models/row_reader.h"
#include "support/in_zone.h"
#include "support/qt_printers.h"
#include "support/temp_database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Row 0 gives kind 0, a multiple of 50, so it yields "long-0-" repeated eight times. Row 1 gives
// 7919 % 900 = 719, so it yields "näme 719".
QString textOf(int row)
{
    // Many kinds of text, some repeating at once, some long enough to stay out of the table.
    const int kind = (row * 7919) % 900;
    return kind % 50 == 0 ? QStringLiteral("long-%1-").arg(kind).repeated(8) : QStringLiteral("näme %1").arg(kind);
}

TEST(SqliteRowsTest, SharedTextsReadAsStoredAcrossGrowth)
{
    TempDatabase database;
    // Each count drops and rebuilds the table in the same database, so one test covers tables from
    // a single row up to 20000 rows.
    for (const int count : { 1, 200, 3000, 20000 }) {
        const QStringList read = database.helper().runSync([count](QSqlDatabase& db) {
            QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS texts"));
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE texts (t TEXT, f TEXT)"));
            QSqlQuery(db).exec(QStringLiteral("BEGIN"));
            // Column f holds the next row's text, so both columns carry the same sequence shifted
            // by one, and reading one column's text into the other would show.
            for (int row = 0; row < count; ++row)
                Sql::exec(db, QStringLiteral("INSERT INTO texts VALUES (?, ?)"), { textOf(row), textOf(row + 1) });
            // The inserts run in one transaction, which is committed before the SqliteRows
            // statement that reads them is opened.
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            SqliteRows rows(db, QStringLiteral("SELECT t, f FROM texts ORDER BY rowid"));
            rows.shareRepeatedTexts(0);
            // Column 0 keeps the default variety and column 1 uses Variety::few, so both settings
            // run over the same texts.
            rows.shareRepeatedTexts(1, SqliteRows::Variety::few);
            QStringList texts;
            std::vector<QVariant> values(2);
            while (rows.next()) {
                // read fills one QVariant per selected column from the current row, which is why
                // the vector has two elements.
                rows.read(values.data());
                texts << values[0].toString() << values[1].toString();
            }
            return texts;
        });
        // The size is checked first so that the indexed checks below stay within the list.
        ASSERT_EQ(read.size(), 2 * count);
        for (int row = 0; row < count; ++row) {
            // The first wrong text stops the test, and the message names the round's row count and
            // the row.
            ASSERT_EQ(read[2 * row], textOf(row)) << count << " rows, row " << row;
            ASSERT_EQ(read[2 * row + 1], textOf(row + 1)) << count << " rows, row " << row;
        }
    }
}

// Everything RowReader makes of column 0, each read as its value or its error.
QStringList readings(const RowReader& r)
{
    // A thrown DatabaseError becomes text here, so a failing reader and a returning one compare as
    // plain strings, and error messages must match too.
    const auto attempt = [](const std::function<QString()>& read) {
        try {
            return read();
        } catch (const DatabaseError& error) {
            return QStringLiteral("error: ") + error.message();
        }
    };
    // A null text prints as "null ''" and an empty one as "text ''", so the two stay apart.
    const auto text = [](const QString& t) { return QStringLiteral("%1 '%2'").arg(t.isNull() ? "null" : "text", t); };
    // Seventeen significant digits print any two different doubles differently, and 1.0 still
    // prints as "1".
    const auto number = [](double n) { return QString::number(n, 'g', 17); };
    const auto time = [](const QDateTime& t) {
        // The validity, milliseconds and time spec are printed together, so a local time and a UTC
        // time at the same instant still differ.
        return QStringLiteral("%1 %2 %3").arg(t.isValid()).arg(t.toMSecsSinceEpoch()).arg(int(t.timeSpec()));
    };
    // The order fixes the indices the final checks use: 1 is text, 4 number, 5 optionalNumber and
    // 7 time.
    return {
        attempt([&] { return QString::number(r.isNull(0)); }),
        attempt([&] { return text(r.text(0)); }),
        attempt([&] { return text(r.optionalText(0, QStringLiteral("fallback"))); }),
        attempt([&] { return text(r.looseText(0)); }),
        attempt([&] { return number(r.number(0)); }),
        attempt([&] { return number(r.optionalNumber(0, -1)); }),
        attempt([&] { return QStringLiteral("%1 %2").arg(r.flag(0, true)).arg(r.flag(0, false)); }),
        attempt([&] { return time(r.time(0)); }),
        attempt([&] { return r.optionalTime(0) ? time(*r.optionalTime(0)) : QStringLiteral("none"); }),
        attempt([&] { return r.date(0).toString(Qt::ISODate); }),
    };
}

TEST(SqliteRowsTest, RecordsReadOnTheStatementAsFromValues)
{
    // Local times are read in this zone, whose clock changes fall on the two marked March and
    // October times.
    InZone berlin("Europe/Berlin");
    TempDatabase database;
    // Every kind of stored value, texts twice so that the second comes from the shared table.
    const char* const stored[] = {
        "NULL", "0", "1", "2", "1.0", "1.5", "-3e300", "''", "'1'", "'plain'", "'plain'",
        "'näme ₹ 𝄞'", "'näme ₹ 𝄞'", "x'00ff'", "x''",
        "'2025-06-01T12:00:00.000'", "'2025-06-01T12:00:00.000'", "'2025-06-01T12:00:00.000123'",
        "'2025-03-30T02:30:00.000'", // skipped by the clock change
        "'2025-10-26T02:30:00.000'", // repeated by it
        "'2025-06-01T12:00:00+05:30'", "'2025-06-01'", "'2025-13-01T12:00:00.000'", "'not a time'",
        "'2025-06-01T12:00:00.00٠'", // as many UTF-16 units as the stored form, one not a digit
        "1e400", // an overflowing literal: infinity
    };
    const QString sql = QStringLiteral("SELECT v FROM kinds ORDER BY rowid");
    const auto rowsRead = database.helper().runSync([&](QSqlDatabase& db) {
        // A column with no declared type keeps each literal's own SQLite storage class, so '1'
        // stays text and 1 stays an integer.
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE kinds (v)"));
        for (const char* value : stored)
            EXPECT_TRUE(QSqlQuery(db).exec(QStringLiteral("INSERT INTO kinds VALUES (%1)").arg(QString::fromUtf8(value))));
        std::vector<std::vector<QStringList>> rows; // per row: on the statement, its values, QSqlQuery's
        static const QStringList columns { QStringLiteral("v") };
        SqliteRows statement(db, sql);
        statement.shareRepeatedTexts(0, SqliteRows::Variety::few);
        // The reader stays bound to the statement and reads whichever row next() last moved to.
        const RowReader onStatement(statement, columns);
        while (statement.next()) {
            rows.push_back({ readings(onStatement) });
            QVariant value;
            statement.read(&value);
            rows.back().push_back(readings(RowReader(&value, columns)));
        }
        // A plain QSqlQuery over the same SQL and rowid order gives the third reading, paired with
        // the others by position.
        QSqlQuery query = Sql::exec(db, sql);
        // The bound keeps extra query rows from indexing past the list. A short query leaves rows
        // with only two readings, which the size check reports.
        for (std::size_t row = 0; query.next() && row < rows.size(); ++row) {
            const QVariant value = query.value(0);
            rows[row].push_back(readings(RowReader(&value, columns)));
        }
        return rows;
    });
    ASSERT_EQ(rowsRead.size(), std::size(stored));
    for (std::size_t row = 0; row < rowsRead.size(); ++row) {
        SCOPED_TRACE(stored[row]);
        ASSERT_EQ(rowsRead[row].size(), 3u);
        // Each row's readings, errors included, must be identical across the statement, its value
        // and QSqlQuery.
        EXPECT_EQ(rowsRead[row][0], rowsRead[row][1]);
        EXPECT_EQ(rowsRead[row][0], rowsRead[row][2]);
    }
    // The readings do tell the kinds apart.
    EXPECT_EQ(rowsRead[0][0][1], QStringLiteral("error: Column v is missing or NULL"));
    // Row 2 is the integer 1.
    EXPECT_EQ(rowsRead[2][0][4], QStringLiteral("1"));
    EXPECT_EQ(rowsRead[11][0][1], QStringLiteral("text 'näme ₹ 𝄞'"));
    // Row 13 is the blob x'00ff'.
    EXPECT_EQ(rowsRead[13][0][1], QStringLiteral("error: Column v does not hold text"));
    EXPECT_EQ(rowsRead[15][0][7], rowsRead[17][0][7]); // digits past the milliseconds are dropped
    // Reading 7 begins with isValid, so "1 " means the time was read as valid.
    EXPECT_TRUE(rowsRead[15][0][7].startsWith(QStringLiteral("1 ")));
    EXPECT_EQ(rowsRead[23][0][7], QStringLiteral("error: Column v does not hold a readable time"));
    EXPECT_EQ(rowsRead[25][0][4], QStringLiteral("error: Column v does not hold a finite number"));
    // Row 25 is infinite, and optionalNumber also gives this error rather than its fallback of -1.
    EXPECT_EQ(rowsRead[25][0][5], QStringLiteral("error: Column v does not hold a finite number"));
}

} // namespace
