// The program itself, run as the desktop runs it, asked to end (SIGTERM) while it starts.
#include "program_home.h"

#include "data/database/database_helper.h"
#include "data/database/sql.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class EndingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = programEnvironmentIn(home);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    QString databaseFile() const { return home.filePath("data/Kestova/Kestova/kestova.db"); }

    // A shop whose file an older version left: no kept sums, and documents enough that filling
    // them takes the program a while at its start.
    void makeOlderShop(int documents)
    {
        DatabaseHelper helper(databaseFile());
        helper.runSync([documents](QSqlDatabase& db) {
            QSqlQuery kept = Sql::exec(db, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'trigger') "
                                           "AND name LIKE 'kept_%' ORDER BY type = 'table'");
            QStringList drops;
            while (kept.next())
                drops << QStringLiteral("DROP %1 %2").arg(kept.value(0).toString(), kept.value(1).toString());
            kept.finish();
            for (const QString& drop : drops)
                Sql::exec(db, drop);
            Sql::exec(db, "INSERT INTO business_profile (id, name, onboarding_complete, created_at, updated_at) "
                          "VALUES (1, 'Shop', 1, '2025-01-01T09:00:00.000', '2025-01-01T09:00:00.000')");
            Sql::exec(db, "BEGIN");
            Sql::exec(db, QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO transactions (id, type, status, party_id, party_type, total_amount, paid_amount, "
                "invoice_number, created_at, updated_at) SELECT 't' || i, CASE WHEN i % 10 < 7 THEN 'SALE' "
                "ELSE 'PURCHASE' END, 'COMPLETED', 'c' || (i % 300), CASE WHEN i % 10 < 7 THEN '' ELSE 'VENDOR' END, "
                "(i % 997) + 0.5, (i % 997) + 0.5, 'INV-' || i, "
                "strftime('%Y-%m-%dT%H:%M:%S.000', '2023-01-01', '+' || (i * 3) || ' minutes'), "
                "'2023-01-01T00:00:00.000' FROM n").arg(documents));
            Sql::exec(db, "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, "
                          "price, total) SELECT t.id || '-' || k.k, t.id, 'p' || (t.rowid * k.k % 500), 'P', k.k, 10, "
                          "10 * k.k FROM transactions t, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3) k");
            Sql::exec(db, "COMMIT");
        });
    }

    // What the program leaves beside the file and in the temporary folder.
    QStringList leftBehind() const
    {
        const QDir data = QFileInfo(databaseFile()).dir();
        QStringList left = data.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.removeAll("kestova.db");
        left.removeAll("kestova.lock"); // the one-window lock, released but kept
        left += QDir(home.filePath("tmp")).entryList({"kestova*"}, QDir::AllEntries | QDir::Hidden);
        return left;
    }

    // The kept sums' tables and triggers the file holds, read without the program's own open
    // (which would fill them).
    QStringList keptSums() const
    {
        QStringList names;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "ending-check");
            db.setDatabaseName(databaseFile());
            if (db.open()) {
                QSqlQuery q(db);
                q.exec("SELECT name FROM sqlite_master WHERE name LIKE 'kept_%' ORDER BY name");
                while (q.next())
                    names << q.value(0).toString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("ending-check");
        return names;
    }

    QTemporaryDir home;
    QProcess process;
};

// From the first moment of the start, through the filling of the kept sums: ended at once, with
// the file as it was and nothing left beside it. The fill of this file takes the program far
// longer than the latest request comes: a program that finished it before ending leaves the sums.
TEST_F(EndingTest, SigtermWhileStartingEndsTheProgramWithoutFinishingTheFill)
{
    makeOlderShop(300000);
    ASSERT_EQ(keptSums(), QStringList());
    for (const int afterMs : {0, 150, 600, 1500}) {
        SCOPED_TRACE(afterMs);
        process.start(KESTOVA_PROGRAM, {});
        ASSERT_TRUE(process.waitForStarted());
        QThread::msleep(afterMs); // the moment of the start the request comes at: the case, not a wait
        ASSERT_EQ(process.state(), QProcess::Running) << "ended before it was asked to";
        process.terminate();
        const bool ended = process.waitForFinished(120000);
        if (!ended)
            process.kill();
        ASSERT_TRUE(ended) << "still running 2 min after SIGTERM";
        EXPECT_EQ(keptSums(), QStringList()) << "the fill ran to its end";
        EXPECT_EQ(leftBehind(), QStringList());
    }
    // The file is whole, its kept sums not half filled: the next start fills them.
    DatabaseHelper helper(databaseFile());
    EXPECT_EQ(helper.runSync([](QSqlDatabase& db) {
        QSqlQuery check = Sql::exec(db, "PRAGMA quick_check");
        return check.next() ? check.value(0).toString() : QString();
    }), "ok");
}

} // namespace
