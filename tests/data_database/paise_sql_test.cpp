// A stored amount is the same count of paise to SQLite (the kept sums, their fill, the rounding
// of old rows) and to the program (the record readers): one rule, checked value by value.
#include "core/utils/money.h"
#include "data/database/kept_sum_sql.h"
#include "data/database/paise_sql.h"
#include "data/database/sql.h"
#include "data/database/sqlite_rows.h"
#include "data/models/row_reader.h"
#include "support/temp_database.h"

#include <QSqlQuery>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string_view>

namespace {

struct StoredAmountCase {
    QVariant value;   // bound as it is: a double is stored REAL, a QString TEXT
    bool readable;    // by RowReader::amount and readableAmount alike
};

const StoredAmountCase storedAmountCases[] = {
    {0.0, true},       {0.005, true},      {1.005, true},     {2.675, true},     {-0.005, true},
    {10.005, true},    {-2.345, true},     {0.1 + 0.2, true}, {0.285, true},     {28000.5, true},
    {99.999, true},    {1234567.895, true}, {1e13, true},     {-1e13, true},     {9999999999999.99, true},
    {-9999999999999.995, true},            {qlonglong(250), true},               {qlonglong(-7), true},
    {520.675, true},   {-2.675, true},     {2.5e-3, true},    {79.425, true},    {-520.675, true},
    {std::nextafter(520.675, 0.0), true},  {std::nextafter(520.675, 1e3), true},
    {std::nextafter(1.005, 0.0), true},    {std::nextafter(1.005, 2.0), true},
    {std::nextafter(0.285, 0.0), true},    {std::nextafter(0.285, 1.0), true},
    {std::nextafter(-2.675, 0.0), true},   {std::nextafter(-2.675, -3.0), true},
    {0.49999999999999994, true},           {-0.49999999999999994, true},         {4503599627370495.5 / 1e3, true},
    {1e13 + 0.01, false}, {1e17, false},   {std::numeric_limits<double>::infinity(), false},
    {QStringLiteral("1.005"), false},      {QStringLiteral("12"), false},        {QStringLiteral("abc"), false},
    {QStringLiteral(""), false},
};

} // namespace

TEST(PaiseSqlTest, SqliteAndTheProgramGiveEveryStoredAmountTheSamePaise)
{
    TempDatabase database;
    database.helper().runSync([](QSqlDatabase& db) {
        Sql::exec(db, QStringLiteral("CREATE TEMP TABLE amounts (n INTEGER PRIMARY KEY, v)"));
        for (qsizetype n = 0; n < qsizetype(std::size(storedAmountCases)); ++n)
            Sql::exec(db, QStringLiteral("INSERT INTO amounts VALUES (?, ?)"), { n, storedAmountCases[n].value });

        const QStringList columns { QStringLiteral("v") };
        SqliteRows rows(db, QStringLiteral("SELECT v, typeof(v), %1, %2 FROM amounts ORDER BY n")
                                .arg(readableAmount(QStringLiteral("v")), paiseSql(QStringLiteral("v"))));
        qsizetype n = 0;
        qint64 cppSum = 0;
        while (rows.next()) {
            const StoredAmountCase& stored = storedAmountCases[n++];
            const std::string label = stored.value.toString().toStdString();
            RowReader reader(rows, columns, Unreadable::mark);
            const Money read = reader.storedAmount(0, StoredNumbers::document);
            const bool readByProgram = reader.takeUnreadableColumns().isEmpty();
            EXPECT_EQ(readByProgram, stored.readable) << label;
            EXPECT_EQ(rows.number(2) != 0, stored.readable) << label << " (SQL)";
            if (!stored.readable)
                continue;
            const qint64 sqlPaise = qint64(rows.number(3));
            EXPECT_EQ(sqlPaise, read.paise()) << label << " stored as " << rows.text(1).toStdString();
            EXPECT_EQ(sqlPaise, Money::fromRupees(stored.value.toDouble()).paise()) << label;
            cppSum += read.paise();
        }
        EXPECT_EQ(n, qsizetype(std::size(storedAmountCases)));

        // The kept sums add the readable rows' paise the same way.
        QSqlQuery sum = Sql::exec(db, QStringLiteral("SELECT SUM(CASE WHEN %1 THEN %2 ELSE 0 END) FROM amounts")
                                          .arg(readableAmount(QStringLiteral("v")), keptSumPaise(QStringLiteral("v"))));
        EXPECT_TRUE(sum.next());
        EXPECT_EQ(sum.value(0).toLongLong(), cppSum);
        return 0;
    });
}

// Every kept sum's trigger and the owing documents' index take their paise in the form every
// existing file holds, CAST(ROUND(x * 100) AS INTEGER): any other text, however equal its
// values, is a changed definition, and each file would refill its kept sums at open.
TEST(PaiseSqlTest, TheStoredDefinitionsReadPaiseInTheFormExistingFilesHold)
{
    TempDatabase database;
    const QStringList definitions = database.helper().runSync([](QSqlDatabase& db) {
        QStringList texts;
        QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('trigger', 'index') "
                                                   "AND sql LIKE '%* 100%' ORDER BY name"));
        while (q.next())
            texts << q.value(0).toString();
        return texts;
    });
    ASSERT_FALSE(definitions.isEmpty());
    const QString opener = QStringLiteral("CAST(ROUND(");
    const QString closer = QStringLiteral(" * 100) AS INTEGER)");
    qsizetype rounded = 0;
    for (QString text : definitions) {
        // Each ROUND's argument ends in " * 100" at its own depth; every such term is then
        // taken out, and no other "* 100" may be left.
        for (qsizetype at = text.indexOf(opener); at >= 0; at = text.indexOf(opener)) {
            qsizetype depth = 1;
            qsizetype end = at + opener.size();
            for (; end < text.size() && depth > 0; ++end)
                depth += text[end] == QLatin1Char('(') ? 1 : text[end] == QLatin1Char(')') ? -1 : 0;
            const qsizetype argumentEnd = end - 1;
            const qsizetype termStart = argumentEnd - qsizetype(std::string_view(" * 100").size());
            ASSERT_EQ(text.mid(termStart, closer.size()), closer) << text.toStdString();
            text.replace(at, termStart + closer.size() - at, QStringLiteral("paise"));
            ++rounded;
        }
        EXPECT_FALSE(text.contains(QStringLiteral("* 100"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("ROUND"))) << text.toStdString();
    }
    EXPECT_GE(rounded, definitions.size());
}
