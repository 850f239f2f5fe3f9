// The reading of every row of a restored file: a text past what the program keeps is found in
// whichever column of whichever table it stands.
#include "database_files.h"

#include "data/database/database_schema.h"
#include "data/database/restored_copy.h"
#include "data/models/text_limits.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RestoredCopyRows, ATooLongTextIsFoundInEveryColumnOfEveryTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("restored.db");
    const QString tooLong(TextLimits::longestStoredText + 1, QLatin1Char('x'));
    // At the limit in characters though past it in UTF-8 bytes: kept, not counted too long.
    const QString atTheLimit(TextLimits::longestStoredText, QChar(0x00E9));
    withFile(path, [&](QSqlDatabase& db) {
        const QStringList tables = DatabaseSchema::tableNames();
        ASSERT_FALSE(tables.isEmpty());
        // Columns without types or constraints, so that any value goes in anywhere.
        for (const QString& table : tables)
            execOrFail(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, DatabaseSchema::columnNames(table).join(", ")));
        for (const QString& table : tables) {
            SCOPED_TRACE(table.toStdString());
            const QStringList columns = DatabaseSchema::columnNames(table);
            ASSERT_FALSE(columns.isEmpty());
            for (int c = 0; c <= columns.size(); ++c) {
                // Row c holds the long text in column c alone; the last row holds every column at the limit.
                QSqlQuery insert(db);
                insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")));
                for (int k = 0; k < columns.size(); ++k)
                    insert.addBindValue(c == columns.size() ? atTheLimit : k == c ? tooLong : QString());
                ASSERT_TRUE(insert.exec()) << columns.value(c).toStdString();
            }
            const QList<RestoredCopy::TableFindings> findings = RestoredCopy::readEveryRow(db);
            ASSERT_EQ(findings.size(), 1);
            EXPECT_EQ(findings[0].table, table);
            EXPECT_EQ(findings[0].tooLong, columns.size());
            execOrFail(db, QStringLiteral("DELETE FROM %1").arg(table));
        }
    });
}

} // namespace
