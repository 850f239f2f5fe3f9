// What a backup and a restore report while they run: the step, the share done, the time left.
#include "core/utils/work_progress.h"
#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "services/termination.h"
#include "data/database/sql.h"
#include "support/backup_fixture.h"

#include <QMap>
#include <QFile>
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

namespace {

// The bytes this process has read so far (Linux: rchar of /proc/self/io): the pages a copy or a
// check went through, whatever the time they took.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// What a step read: from its first report to the first of the next step, or to the end.
struct StepReads {
    QString step;
    qint64 atBegin = -1;
    qint64 atEnd = -1;

    ProgressSink watching(ProgressSink then)
    {
        return [this, then = std::move(then)](const WorkProgress& p) {
            if (p.step == step && atBegin < 0)
                atBegin = bytesReadSoFar();
            else if (p.step != step && atBegin >= 0 && atEnd < 0)
                atEnd = bytesReadSoFar();
            then(p);
        };
    }
    qint64 read()
    {
        if (atEnd < 0)
            atEnd = bytesReadSoFar();
        return atEnd - atBegin;
    }
};

} // namespace

TEST(BackupProgress, AnEndAskedForAtAStepsFirstReportStopsItLongBeforeItsWorkIsDone)
{
    ASSERT_GE(bytesReadSoFar(), 0);
    BackupFixture fx;
    // 300,000 rows of their own (some 80 MB), made in one statement: a file whose copy
    // and check read a lot.
    fx.database().helper().runSync([](QSqlDatabase& db) {
        Sql::exec(db, "CREATE TABLE bulk (id INTEGER PRIMARY KEY, note TEXT)");
        Sql::exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                      "INSERT INTO bulk SELECT i, hex(randomblob(120)) FROM n");
    });
    BackupService service(fx.environment());
    struct Forget {
        ~Forget() { Termination::reset(); }
    } forget;
    for (const QString& step : {QStringLiteral("Copying the shop's file"), QStringLiteral("Checking")}) {
        StepReads unstopped{step};
        service.setProgress(unstopped.watching([](const WorkProgress&) {}));
        ASSERT_TRUE(service.createLocalBackup().success);
        const qint64 whole = unstopped.read();
        EXPECT_GT(whole, qint64(60) << 20) << step.toStdString() << ": it read the file";

        StepReads stopped{step};
        service.setProgress(stopped.watching([step](const WorkProgress& p) {
            if (p.step == step)
                Termination::request();
        }));
        const BackupResult result = service.createLocalBackup();
        const qint64 part = stopped.read();
        Termination::reset();
        EXPECT_FALSE(result.success) << step.toStdString();
        EXPECT_EQ(result.error.value_or(""), Termination::stoppedMessage()) << step.toStdString();
        // Well under half: the check's walk over the b-trees, which no progress handler sees, is
        // half of what it reads.
        EXPECT_LT(part, whole / 3) << step.toStdString() << ": it read " << part << " of " << whole
                                   << " bytes after the end was asked for";
    }
}
