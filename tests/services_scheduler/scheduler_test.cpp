/*
 * Exercises both schedulers. For SystemdTimerScheduler it checks unit text, calendar strings, the
 * systemctl argument lists and the availability check. For InProcessScheduler it checks the
 * nightly run after a clock jump. RecordedCommands stores each program with its arguments and
 * gives every call the same configured answer. A test can therefore switch that answer to a
 * failure and see how the scheduler reacts.
 */
#include "core/state/operation_error.h"
#include "services/scheduler/in_process_scheduler.h"
#include "services/scheduler/systemd_timer_scheduler.h"
#include "support/backup_fixture.h"
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace {

struct RecordedCommands {
    QList<QStringList> calls;
    // The default answer is: started, exit code 0, empty output.
    CommandResult answer{true, 0, ""};
    CommandRunner runner()
    {
        return [this](const QString& program, const QStringList& arguments) {
            calls.append(QStringList{program} + arguments);
            return answer;
        };
    }
};

TEST(SystemdTimer, UnitTextQuotesTheProgramAndDoublesPercentSigns)
{
    // The path contains a space and a percent sign. It is quoted, and % is doubled because systemd
    // reads % as a specifier prefix.
    const QString service = SystemdTimerScheduler::serviceText("/opt/my apps/100%/kestova-task", "nightly_backup");
    EXPECT_TRUE(service.contains("ExecStart=\"/opt/my apps/100%%/kestova-task\" \"nightly_backup\"\n"))
        << service.toStdString();
    EXPECT_TRUE(service.contains("Type=oneshot"));
    // Quotes and backslashes are backslash-escaped and $ is doubled, so a"b\c$d becomes
    // "a\"b\\c$$d".
    EXPECT_EQ(SystemdTimerScheduler::quoteArgument("a\"b\\c$d"), "\"a\\\"b\\\\c$$d\"");

    // The weekly day comes from the date. A monthly run on the 31st is written as day 28, a day
    // every month has.
    const QList<std::tuple<BackupSchedule, QDate, QString>> calendars{
        {BackupSchedule::daily, QDate(2025, 3, 5), "*-*-* 23:59:00"},
        {BackupSchedule::weekly, QDate(2025, 3, 5), "Wed *-*-* 23:59:00"},
        {BackupSchedule::weekly, QDate(2025, 3, 9), "Sun *-*-* 23:59:00"},
        {BackupSchedule::monthly, QDate(2025, 3, 5), "*-*-05 23:59:00"},
        {BackupSchedule::monthly, QDate(2025, 1, 28), "*-*-28 23:59:00"},
        {BackupSchedule::monthly, QDate(2025, 1, 31), "*-*-28 23:59:00"},
    };
    for (const auto& [schedule, day, text] : calendars)
        EXPECT_EQ(SystemdTimerScheduler::onCalendar(schedule, QDateTime(day, QTime(23, 59))), text) << text.toStdString();
    // The date is empty here, since a daily calendar does not use it.
    const QString timer = SystemdTimerScheduler::timerText("nightly_backup", BackupSchedule::daily, {});
    EXPECT_TRUE(timer.contains("OnCalendar=*-*-* 23:59:00\n"));
    EXPECT_TRUE(timer.contains("Unit=kestova-nightly-backup.service\n"));
    EXPECT_TRUE(timer.contains("WantedBy=timers.target"));
}

TEST(SystemdTimer, RegistersAndCancelsThroughSystemctlArgumentLists)
{
    QTemporaryDir units;
    RecordedCommands commands;
    SystemdTimerScheduler scheduler("/usr/bin/kestova-task", commands.runner(), units.path());
    // Registration writes both unit files, then runs daemon-reload, then enable --now.
    scheduler.registerPeriodic("nightly_backup", BackupSchedule::weekly, QDateTime(QDate(2025, 3, 5), QTime(23, 59)));
    EXPECT_EQ(commands.calls, (QList<QStringList>{
                                  {"systemctl", "--user", "daemon-reload"},
                                  {"systemctl", "--user", "enable", "--now", "kestova-nightly-backup.timer"},
                              }));
    EXPECT_TRUE(readWholeFile(units.filePath("kestova-nightly-backup.timer")).contains("Wed *-*-* 23:59:00"));
    EXPECT_TRUE(QFile::exists(units.filePath("kestova-nightly-backup.service")));

    commands.calls.clear();
    // Cancel disables the timer before deleting its file. A second cancel finds nothing and sends
    // no command.
    scheduler.cancel("nightly_backup");
    EXPECT_EQ(commands.calls.first(),
              (QStringList{"systemctl", "--user", "disable", "--now", "kestova-nightly-backup.timer"}));
    EXPECT_FALSE(QFile::exists(units.filePath("kestova-nightly-backup.timer")));
    commands.calls.clear();
    scheduler.cancel("nightly_backup");
    EXPECT_TRUE(commands.calls.isEmpty()) << "nothing registered, nothing to cancel";

    // A nonzero exit makes registerPeriodic throw OperationError with systemctl's output as its
    // message.
    commands.answer = {true, 1, "Failed to connect to bus: No medium found"};
    try {
        scheduler.registerPeriodic("nightly_backup", BackupSchedule::daily, {});
        ADD_FAILURE() << "a refused registration must fail";
    } catch (const OperationError& error) {
        EXPECT_EQ(error.message(), "Failed to connect to bus: No medium found");
    }
}

TEST(SystemdTimer, AvailableOnlyWithARunningUserManager)
{
    RecordedCommands commands;
    // Each tuple holds started, output and expected availability. "degraded" still counts as
    // available, while "offline" and a command that never started do not.
    const QList<std::tuple<bool, QString, bool>> answers{
        {true, "running", true}, {true, "degraded", true}, {true, "offline", false}, {false, "", false}};
    for (const auto& [started, output, available] : answers) {
        commands.answer = {started, started ? 0 : -1, output};
        EXPECT_EQ(SystemdTimerScheduler::available(commands.runner()), available) << output.toStdString();
    }
    EXPECT_EQ(commands.calls.first(), (QStringList{"systemctl", "--user", "is-system-running"}));
}

TEST(InProcessTimer, RunsAtTheNightAfterAClockJumpAndArmsTheNextOne)
{
    // At 22:00 on June 10, a daily schedule arms the run for 23:59 the same night.
    ManualClock clock(QDateTime(QDate(2025, 6, 10), QTime(22, 0)));
    QStringList runs;
    InProcessScheduler scheduler([&](const QString& task, BackupSchedule) { runs << task; }, clock.clock(), 10);
    BackgroundTasks tasks(scheduler);
    tasks.reschedule(BackupSchedule::daily, clock.now());
    ASSERT_TRUE(scheduler.nextRun().has_value());
    EXPECT_EQ(*scheduler.nextRun(), QDateTime(QDate(2025, 6, 10), QTime(23, 59)));
    EXPECT_EQ(scheduler.runHint(), "Runs at 11:59 PM while Kestova is open. Keeps last 3 backups.");

    // Before the clock moves, check finds nothing due.
    scheduler.check();
    EXPECT_TRUE(runs.isEmpty());
    // The clock jumps past the 23:59 run. Events are pumped for up to 3 s until the run arrives,
    // after which the next run is armed for 23:59 on June 11.
    clock.set(QDateTime(QDate(2025, 6, 11), QTime(7, 30))); // woke up the next morning
    QDeadlineTimer deadline(3000);
    while (runs.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(runs, QStringList{"nightly_backup"});
    EXPECT_EQ(*scheduler.nextRun(), QDateTime(QDate(2025, 6, 11), QTime(23, 59)));

    // Rescheduling to off clears the armed run.
    tasks.reschedule(BackupSchedule::off, clock.now());
    EXPECT_FALSE(scheduler.nextRun().has_value());
}

} // namespace
