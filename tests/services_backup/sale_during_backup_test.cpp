// A sale pressed while a backup copies the file is stored at once, whether the copy is the
// window's Backup Now or the nightly task's.
#include "core/state/operation_error.h"
#include "services/backup/backup_service.h"
#include "services/backup/zip_archive.h"
#include "data/database/sql.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents.h"
#include "support/backup_fixture.h"
#include "support/manual_clock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QTest>
#include <QtConcurrent>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The copy stopped half-way, its read of the file open, until the test lets it go on.
struct HeldCopy {
    sqlite3* copying = nullptr;
    std::atomic<bool> reading{false};
    std::atomic<bool> released{false};

    static int hold(void* state)
    {
        auto* held = static_cast<HeldCopy*>(state);
        // Writing the copy, which the copy's one read of the source file spans (the statements
        // that set it up read the source on their own first).
        if (held->reading || sqlite3_txn_state(held->copying, "vacuum_db") != SQLITE_TXN_WRITE)
            return 0;
        held->reading = true;
        QElapsedTimer waited;
        waited.start();
        while (!held->released && waited.elapsed() < 20000)
            QThread::msleep(1);
        return 0;
    }
};

AppTransaction counterSale()
{
    AppTransaction sale;
    sale.type = TransactionType::sale;
    sale.status = TransactionStatus::completed;
    sale.partyName = QStringLiteral("Walk-in");
    sale.totalAmount = Money::fromRupees(120);
    sale.paidAmount = Money::fromRupees(120);
    sale.paymentMethod = PaymentMethod::cash;
    return sale;
}

int salesIn(QSqlDatabase& db)
{
    QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT COUNT(*) FROM transactions WHERE type = 'SALE'"));
    return q.next() ? q.value(0).toInt() : -1;
}

// The sales in an archive's database, read from a copy of the entry.
int salesInArchive(const QString& archive)
{
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("kestova.db"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return -1;
        ZipArchive::Reader reader(archive);
        for (const ZipArchive::Reader::Entry& entry : reader.entries()) {
            if (entry.name == QLatin1String("kestova.db"))
                reader.read(entry, [&file](const char* data, qint64 n) { file.write(data, n); });
        }
    }
    int sales = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("archived"));
        db.setDatabaseName(path);
        if (db.open())
            sales = salesIn(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("archived"));
    return sales;
}

class SaleDuringBackupTest : public ::testing::TestWithParam<bool> {
protected:
    BackupFixture fx;
    ManualClock clock{QDateTime(QDate(2025, 6, 2), QTime(21, 0))};
    ProviderScope scope{fx.database().helper(), ProviderScopeOptions{fx.settingsFactory(), clock.clock()}};
};

// The copy is held open as long as the slowest copy of a large file: the sale, stored through the
// counter's road on the window's connection, neither waits for it nor fails as locked.
TEST_P(SaleDuringBackupTest, IsStoredAtOnceWhileTheCopyReads)
{
    const bool fromTheWindow = GetParam();
    fx.database().helper().runSync([](QSqlDatabase&) {});
    HeldCopy held;
    BackupEnvironment env = fx.environment();
    env.clock = clock.clock();
    if (!fromTheWindow)
        env.database = nullptr; // the nightly task: no connection of the program's at hand
    env.duringCopy = [&held](QSqlDatabase& db) {
        held.copying = Sql::handleOf(db);
        HeldCopy::hold(&held);
    };
    BackupService service(env);
    QFuture<BackupResult> backup = QtConcurrent::run([&service] { return service.createLocalBackup(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.reading.load(); }, 10000));

    // The copy is held until released (20 s at most): a sale that waited for it is not stored
    // within the 15 s given here, and one that gave up waiting fails as locked.
    QFuture<AppTransaction> sale = scope.extension<SalesDocuments>().saveInvoice(counterSale(), {});
    const bool stored = QTest::qWaitFor([&] { return sale.isFinished(); }, 15000);
    const bool copyStillReading = !backup.isFinished();
    held.released = true;
    backup.waitForFinished();

    ASSERT_TRUE(stored) << "the sale waited for the copy";
    EXPECT_TRUE(copyStillReading);
    QString error;
    try {
        EXPECT_FALSE(sale.result().id.isEmpty());
    } catch (...) {
        error = errorMessage(std::current_exception());
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString(); // "database is locked" in the rollback journal
    EXPECT_EQ(fx.database().helper().runSync(salesIn), 1);

    // The backup holds the file as it was when the copy began.
    const BackupResult result = backup.result();
    ASSERT_TRUE(result.success) << result.error.value_or("").toStdString();
    EXPECT_EQ(salesInArchive(*result.path), 0);
}

INSTANTIATE_TEST_SUITE_P(BackupNowAndTheNightlyTask, SaleDuringBackupTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BackupNow" : "NightlyTask");
                         });

} // namespace
