// What a backup and a restore report while they run: the step, the share done, the time left.
#include "core/utils/work_progress.h"
#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "data/database/sql.h"
#include "support/backup_fixture.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Every report a sink heard, from whichever thread it came.
struct Heard {
    QMutex mutex;
    QList<WorkProgress> reports;

    ProgressSink sink()
    {
        return [this](const WorkProgress& p) {
            QMutexLocker lock(&mutex);
            reports.append(p);
        };
    }
    // The steps in the order they began, each once per run of it.
    QStringList steps() const
    {
        QStringList seen;
        for (const WorkProgress& p : reports) {
            if (seen.isEmpty() || seen.last() != p.step)
                seen << p.step;
        }
        return seen;
    }
};

// The reports rise to the whole and tell the time left before the end.
void expectRisingToTheWhole(const QList<WorkProgress>& reports, const char* what)
{
    ASSERT_FALSE(reports.isEmpty()) << what;
    double last = 0.0;
    bool toldTimeLeft = false;
    for (const WorkProgress& p : reports) {
        EXPECT_GE(p.fraction, last) << what << ": went back at " << p.step.toStdString();
        EXPECT_LE(p.fraction, 1.0) << what;
        last = p.fraction;
        toldTimeLeft = toldTimeLeft || (p.fraction < 1.0 && p.msLeft.has_value());
    }
    EXPECT_EQ(reports.last().fraction, 1.0) << what;
    EXPECT_TRUE(toldTimeLeft) << what << ": no time left before the end";
}

} // namespace

TEST(BackupProgress, ABackupAndItsRestoreReportTheirStepsInOrderRisingToTheWhole)
{
    BackupFixture fx;
    fx.database().helper().runSync([](QSqlDatabase& db) {
        Sql::exec(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES ('p', 'P', '2025-01-01T09:00:00.000', '2025-01-01T09:00:00.000')");
    });
    // Pictures that do not shrink, so that compressing takes a measurable while.
    for (int i = 0; i < 4; ++i) {
        QByteArray bytes(2 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        fx.writeDocument(QString("images/p%1.jpg").arg(i), bytes);
    }
    BackupService service(fx.environment());

    Heard backup;
    service.setProgress(backup.sink());
    const BackupResult made = service.createLocalBackup();
    ASSERT_TRUE(made.success) << made.error.value_or(QString()).toStdString();
    EXPECT_EQ(backup.steps(), (QStringList{"Copying the shop's file", "Checking", "Compressing", "Checking"}));
    expectRisingToTheWhole(backup.reports, "backup");

    Heard restore;
    service.setProgress(restore.sink());
    BackupRestore restoring(service);
    restoring.setFreeSpace([](const QString&) { return qint64(1) << 40; });
    const RestoreResult restored = restoring.restore(*made.path);
    ASSERT_TRUE(restored.success) << restored.error.toStdString();
    EXPECT_EQ(restore.steps(), (QStringList{"Unpacking", "Checking", "Preparing reports", "Copying the shop's file",
                                            "Compressing", "Putting the files in place"}));
    expectRisingToTheWhole(restore.reports, "restore");
}

TEST(BackupProgress, EachStepOfARestoreMovesWithinItsDeclaredShare)
{
    BackupFixture fx;
    // Documents over several pieces of the copy, and pictures that replace ones there.
    fx.database().helper().runSync([](QSqlDatabase& db) {
        Sql::exec(db, "INSERT INTO transactions (id, type, party_name, total_amount, paid_amount, status, created_at, updated_at) "
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 11999) "
                      "SELECT 't' || i, 'SALE', 'Walk-in', 10, 10, 'PAID', '2025-01-01T09:00:00.000', "
                      "'2025-01-01T09:00:00.000' FROM n");
    });
    for (int i = 0; i < 3; ++i) {
        QByteArray bytes(512 * 1024, Qt::Uninitialized);
        QRandomGenerator(i).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        fx.writeDocument(QString("images/p%1.jpg").arg(i), bytes);
    }
    BackupService service(fx.environment());
    const BackupResult made = service.createLocalBackup();
    ASSERT_TRUE(made.success) << made.error.value_or(QString()).toStdString();

    Heard restore;
    service.setProgress(restore.sink(), 0);
    BackupRestore restoring(service);
    restoring.setFreeSpace([](const QString&) { return qint64(1) << 40; });
    const RestoreResult restored = restoring.restore(*made.path);
    ASSERT_TRUE(restored.success) << restored.error.toStdString();
    expectRisingToTheWhole(restore.reports, "restore");

    // The fewest distinct fractions each step shows here: its beginning and its end at least, and
    // more where its work comes in several pieces (bytes, pieces of documents, pictures).
    const QMap<QString, int> fewest{{"Unpacking", 4}, {"Checking", 4}, {"Preparing reports", 2},
                                    {"Copying the shop's file", 2}, {"Compressing", 4},
                                    {"Putting the files in place", 4}};
    const QList<BackupRestore::StepShare> shares = BackupRestore::stepShares();
    QStringList declared;
    for (const BackupRestore::StepShare& share : shares)
        declared << share.step;
    ASSERT_EQ(restore.steps(), declared);
    ASSERT_EQ(QStringList(fewest.keys()).size(), declared.size());
    for (const BackupRestore::StepShare& share : shares) {
        SCOPED_TRACE(share.step);
        QList<double> seen;
        for (const WorkProgress& p : restore.reports) {
            if (p.step == QLatin1String(share.step) && (seen.isEmpty() || seen.last() != p.fraction))
                seen << p.fraction;
        }
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_DOUBLE_EQ(seen.first(), share.from) << "the step begins where its share does";
        EXPECT_LE(seen.last(), share.to + 1e-9) << "the step stays within its share";
        EXPECT_GE(seen.size(), fewest.value(share.step)) << "the bar moves within the step";
    }
}
