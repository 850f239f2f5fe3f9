// The program itself, run as the desktop runs it: a second start that only knocks, a stop while
// it starts, and "Restart Now" while another start comes by hand.
#include "program_home.h"

#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "platform/single_instance.h"
#include "services/termination.h"
#include "support/wait_until.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

constexpr int startingPagePauseMs = 1500;

class StartingProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        env = programEnvironmentIn(home);
    }

    QString dataFolder() const { return home.filePath("data/Kestova/Kestova"); }

    // A shop whose setup is done: the start goes on to the main shell and its pages.
    void makeShop()
    {
        DatabaseHelper helper(QDir(dataFolder()).filePath("kestova.db"));
        helper.runSync([](QSqlDatabase& db) {
            Sql::exec(db, "INSERT INTO business_profile (id, name, onboarding_complete, created_at, updated_at) "
                          "VALUES (1, 'Shop', 1, '2025-01-01T09:00:00.000', '2025-01-01T09:00:00.000')");
        });
    }

    void start(QProcess& process, const QProcessEnvironment& with)
    {
        process.setProcessEnvironment(with);
        process.start(KESTOVA_PROGRAM, {});
        ASSERT_TRUE(process.waitForStarted());
    }

    // Reads what the program printed until `line` appears or the program ended.
    static bool waitForLine(QProcess& process, QByteArray& printed, const QByteArray& line, int ms = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!printed.contains(line) && clock.elapsed() < ms) {
            if (process.state() != QProcess::Running)
                break;
            process.waitForReadyRead(100);
            printed += process.readAllStandardError();
        }
        return printed.contains(line);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The process that holds the folder's lock now, 0 when none does.
    qint64 lockHolder() const
    {
        const QByteArray text = readFile(QDir(dataFolder()).filePath(SingleInstance::lockFileName()));
        const qint64 pid = text.split('\n').value(0).toLongLong();
        return pid > 0 && ::kill(pid_t(pid), 0) == 0 ? pid : 0;
    }

    QTemporaryDir home;
    QProcessEnvironment env;
};

TEST_F(StartingProgramTest, ASecondStartKnocksWithoutLoadingTheWindowsPlatform)
{
    QProcess first;
    start(first, env);
    QByteArray printed;
    ASSERT_TRUE(waitForLine(first, printed, "[SPLASH] build called"));

    // With no platform to load, a start that made its application object first would abort.
    QProcess second;
    QProcessEnvironment noPlatform = env;
    noPlatform.insert("QT_QPA_PLATFORM", "no-such-platform");
    start(second, noPlatform);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running) << "the knock ended the first program";

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(60000));
}

TEST_F(StartingProgramTest, AStopDuringTheStartEndsItBeforeTheRestIsBuilt)
{
    // Each page takes a pause to build, as on a busy machine: twelve of them keep a start that
    // ignores the stop going for at least 15 s after the latest moment below.
    makeShop();
    QProcessEnvironment slow = env;
    slow.insert("KESTOVA_TEST_PAGE_PAUSE_MS", QString::number(startingPagePauseMs));
    // At once, a signal may come before the program's own code runs: it ends it all the same.
    struct Moment { const char* name; QByteArray afterLine; int thenMs; bool byItsOwnHand; };
    for (const Moment& m : {Moment{"at once", {}, 0, false}, Moment{"on the splash", "[SPLASH] _init started", 0, true},
                            Moment{"while the pages are built", "navigating", startingPagePauseMs, true}}) {
        SCOPED_TRACE(m.name);
        QProcess program;
        start(program, slow);
        QByteArray printed;
        if (!m.afterLine.isEmpty()) {
            ASSERT_TRUE(waitForLine(program, printed, m.afterLine));
        }
        QTest::qWait(m.thenMs); // into the page building: the moment of the case, not a wait for it
        ASSERT_EQ(program.state(), QProcess::Running);
        printed += program.readAllStandardError();
        program.terminate();
        const bool ended = program.waitForFinished(60000);
        if (!ended)
            program.kill();
        ASSERT_TRUE(ended);
        if (!m.byItsOwnHand)
            continue;
        const int builtBeforeStop = int(printed.count("[SHELL] page built"));
        printed += program.readAllStandardError();
        // The page being built when the stop came may finish (and one said just before it may not
        // have been read yet); a start that ignored the stop would build the ten or so left.
        EXPECT_LE(int(printed.count("[SHELL] page built")) - builtBeforeStop, 2) << "built the pages before it ended";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(printed.contains(Termination::stoppedMessage().toUtf8())) << printed.toStdString();
    }
}

TEST_F(StartingProgramTest, RestartNowHandsTheFolderOnOnlyOnceTheOldProgramHasLetGo)
{
    // The old program takes a while to end after "Restart Now" (as at a load); a start by hand
    // meanwhile must not take the folder from it, nor wait on: it says so and ends. The new copy
    // starts once the folder is free.
    const QString restartingLog = home.filePath("restarting.log");
    QProcessEnvironment restarting = env;
    restarting.insert("KESTOVA_TEST_RESTART_AFTER_MS", "200");
    restarting.insert("KESTOVA_TEST_END_PAUSE_MS", "4000");
    QProcess old;
    old.setStandardErrorFile(restartingLog); // the new copy writes here too
    start(old, restarting);
    ASSERT_TRUE(waitUntil([&] { return readFile(restartingLog).contains("Restart Now"); }, 60000));
    const qint64 oldPid = old.processId();

    QProcess byHand;
    QProcessEnvironment shortWait = env;
    shortWait.insert("KESTOVA_INSTANCE_WAIT_MS", "1000");
    start(byHand, shortWait);
    ASSERT_TRUE(byHand.waitForFinished(60000));
    const QByteArray said = byHand.readAllStandardError();
    EXPECT_EQ(byHand.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(SingleInstance::closingMessage().toUtf8())) << said.toStdString();
    EXPECT_FALSE(said.contains("[SPLASH]")) << "opened a window beside the old one";
    EXPECT_EQ(old.state(), QProcess::Running) << "the case needs the old program still ending";

    ASSERT_TRUE(old.waitForFinished(60000));
    EXPECT_EQ(old.exitCode(), 0);
    // The new copy holds the folder and opened its window.
    qint64 newPid = 0;
    EXPECT_TRUE(waitUntil([&] {
        newPid = lockHolder();
        return newPid != 0 && readFile(restartingLog).count("[SPLASH] build called") == 2;
    }, 60000));
    EXPECT_NE(newPid, oldPid);
    if (newPid > 0) {
        ::kill(pid_t(newPid), SIGTERM);
        EXPECT_TRUE(waitUntil([&] { return ::kill(pid_t(newPid), 0) != 0; }, 60000));
    }
}

} // namespace
