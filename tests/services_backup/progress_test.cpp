// What a backup and a restore report while they run: the step, the share done, the time left.
#include "core/utils/work_progress.h"
#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "data/database/sql.h"
#include "support/backup_fixture.h"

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
