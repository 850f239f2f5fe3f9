/*
 * Runs the kestova-task program's nightly_backup job as a child process inside a temporary home.
 * SetUp points HOME, the XDG data and config folders and TMPDIR below that home, and makeShop
 * seeds a database plus incompressible pictures so that archiving lasts long enough to interrupt.
 * The tests check three things: a run with no database exits with code 1; SIGTERM during a backup
 * makes the program end itself with code 1 and remove its work folder, partial archive and lock
 * file; and after a kill, the next run clears the leftovers and keeps exactly one finished zip.
 */
#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// kestova-task run as the timer runs it, in a home of its own: its data, documents and
// temporary folder all below `home`.
class TaskProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        // The work folder the program creates lands in tempDir, where the tests can list it.
        env.insert("TMPDIR", tempDir());
        // The socket path is never created, so any attempt to reach a session bus fails at once.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-bus"));
        process.setProcessEnvironment(env);
        // Only tmp and Documents are made here; the database's folder is created when makeShop
        // opens it.
        QDir().mkpath(tempDir());
        QDir().mkpath(documents());
    }

    QString tempDir() const { return home.filePath("tmp"); }
    QString documents() const { return home.filePath("Documents"); }
    // This must match the location the program derives from XDG_DATA_HOME, or the program would
    // not find the seeded data.
    QString databaseFile() const { return home.filePath("data/Kestova/Kestova/kestova.db"); }
    QString backups() const { return documents() + "/kestova_backups"; }

    void start() { process.start(KESTOVA_TASK_PROGRAM, {"nightly_backup"}); }

    QStringList entries(const QString& folder) const
    {
        // Hidden and system entries are listed too, so an empty result means the folder holds
        // nothing at all.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // A database and pictures that do not shrink, so that the archive takes a while to write.
    void makeShop()
    {
        {
            // The helper lives in its own block so that the database is closed before the child
            // program opens it.
            DatabaseHelper database(databaseFile());
            database.runSync([](QSqlDatabase& db) {
                Sql::exec(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES ('p', 'P', '', '')");
            });
        }
        QDir().mkpath(documents() + "/images");
        for (int i = 0; i < 6; ++i) {
            // Six buffers of 10 MiB of random bytes make 60 MiB that compression cannot shrink.
            // fillRange writes quint32 words, and bytes.size() / 4 = 2,621,440 words cover each
            // buffer exactly.
            QByteArray bytes(10 * 1024 * 1024, Qt::Uninitialized);
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
            QFile file(documents() + QString("/images/p%1.jpg").arg(i));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
    }

    // Waits while the run goes on until `folder` holds an entry whose name contains `part`.
    void waitForEntry(const QString& folder, const QString& part)
    {
        // The wait also ends when the process stops, so a quick run does not stall the test for 30
        // s. The result is ignored, and the state assertion that follows decides the outcome.
        waitUntil([&] { return !entries(folder).filter(part).isEmpty() || process.state() != QProcess::Running; }, 30000);
    }

    QTemporaryDir home;
    QProcess process;
};

TEST_F(TaskProgramTest, AFailedBackupIsAFailedRun)
{
    // No database: nothing to back up.
    start();
    // No makeShop here, so no database file exists.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1) << process.readAllStandardError().toStdString();
}

TEST_F(TaskProgramTest, SigtermStopsTheBackupAndLeavesNothingBehind)
{
    makeShop();
    start();
    ASSERT_TRUE(process.waitForStarted());
    // Under way once its work folder exists.
    waitForEntry(tempDir(), "kestova-");
    ASSERT_EQ(process.state(), QProcess::Running) << "the backup ended before it could be stopped";
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));

    // NormalExit shows that the program caught the signal and exited through its own code; a death
    // by SIGTERM would report CrashExit.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by its own hand, not by the signal";
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(entries(tempDir()), QStringList());
    EXPECT_EQ(entries(backups()), QStringList());
    // The lock file next to the database must also be gone after a stopped run.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(databaseFile()).dir().filePath("kestova.lock")));
}

TEST_F(TaskProgramTest, WhatAKilledRunLeftIsGoneAfterTheNextRun)
{
    makeShop();
    start();
    ASSERT_TRUE(process.waitForStarted());
    // Killed while libzip writes the archive: its snapshot and partial archive stay behind.
    waitForEntry(backups(), ".zip.part.");
    ASSERT_EQ(process.state(), QProcess::Running) << "the backup ended before it could be killed";
    // kill sends SIGKILL, so no cleanup can run; the two assertions below confirm that leftovers
    // exist before the second run.
    process.kill();
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_FALSE(entries(backups()).filter(".zip.part").isEmpty());
    ASSERT_FALSE(entries(tempDir()).filter("kestova-").isEmpty());

    start();
    // This run writes the whole archive, hence the longer timeout.
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList kept = entries(backups());
    // Exactly one entry means the partial archive was removed and the new archive was completed
    // under its final name.
    ASSERT_EQ(kept.size(), 1) << kept.join(", ").toStdString();
    EXPECT_TRUE(kept.first().endsWith(".zip") && !kept.first().contains(".part")) << kept.first().toStdString();
    EXPECT_EQ(entries(tempDir()), QStringList());
}

} // namespace
