// SqliteRows: shared texts come out as stored, also once a column's table has grown.
#include "data/database/sql.h"
#include "data/database/sqlite_rows.h"
#include "support/temp_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <vector>

namespace {

QString textOf(int row)
{
    // Many kinds of text, some repeating at once, some long enough to stay out of the table.
    const int kind = (row * 7919) % 900;
    return kind % 50 == 0 ? QStringLiteral("long-%1-").arg(kind).repeated(8) : QStringLiteral("näme %1").arg(kind);
}

TEST(SqliteRowsTest, SharedTextsReadAsStoredAcrossGrowth)
{
    TempDatabase database;
    for (const int count : { 1, 200, 3000, 20000 }) {
        const QStringList read = database.helper().runSync([count](QSqlDatabase& db) {
            QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS texts"));
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE texts (t TEXT, f TEXT)"));
            QSqlQuery(db).exec(QStringLiteral("BEGIN"));
            for (int row = 0; row < count; ++row)
                Sql::exec(db, QStringLiteral("INSERT INTO texts VALUES (?, ?)"), { textOf(row), textOf(row + 1) });
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            SqliteRows rows(db, QStringLiteral("SELECT t, f FROM texts ORDER BY rowid"));
            rows.shareRepeatedTexts(0);
            rows.shareRepeatedTexts(1, SqliteRows::Variety::few);
            QStringList texts;
            std::vector<QVariant> values(2);
            while (rows.next()) {
                rows.read(values.data());
                texts << values[0].toString() << values[1].toString();
            }
            return texts;
        });
        ASSERT_EQ(read.size(), 2 * count);
        for (int row = 0; row < count; ++row) {
            ASSERT_EQ(read[2 * row], textOf(row)) << count << " rows, row " << row;
            ASSERT_EQ(read[2 * row + 1], textOf(row + 1)) << count << " rows, row " << row;
        }
    }
}

} // namespace
