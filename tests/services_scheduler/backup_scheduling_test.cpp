/*
 * Checks how BackupScheduling chooses between systemd user timers and the timer inside the
 * program, and how it makes the unit files on disk agree with the schedule stored in the database.
 * FakeSystemctl answers argument lists the way systemctl --user would, records each call and
 * tracks enabled and active timers in two sets. Each test first leaves units in a temporary
 * directory as an earlier run would. It then stores a schedule, builds BackupScheduling over the
 * scope's database and clock, and calls rearm. Finally it inspects the recorded changes, the units
 * left behind and the run hint.
 */
#include "services/backup/backup_service.h"
#include "services/scheduler/backup_scheduling.h"
#include "services/scheduler/systemd_timer_scheduler.h"
#include "support/backup_fixture.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// This is the path BackupScheduling is given. builtProgram differs from it, so units naming
// builtProgram are out of date.
const QString installedProgram = "/opt/kestova/bin/kestova-task";
const QString builtProgram = "/home/shop/kestova/build/kestova-task";
const QString timerUnit = "kestova-nightly-backup.timer";
const QString systemdHint = "Runs at 11:59 PM in background (app can be closed). Keeps last 3 backups.";
const QString inProcessHint = "Runs at 11:59 PM while Kestova is open. Keeps last 3 backups.";

// systemctl --user as a user manager answers it, keeping which timers are enabled and active.
struct FakeSystemctl {
    QString managerState = "running";
    QString enableRefusal; // answered to "enable" when not empty
    QSet<QString> enabled;
    QSet<QString> active;
    QList<QStringList> calls;

    CommandRunner runner()
    {
        // arguments[0] is "--user", so value(1) is the verb and the last argument is the unit. For
        // is-system-running the last argument is the verb itself, which that branch ignores.
        return [this](const QString&, const QStringList& arguments) -> CommandResult {
            calls.append(arguments);
            const QString verb = arguments.value(1);
            const QString unit = arguments.constLast();
            if (verb == "is-system-running")
                return {true, managerState == "running" ? 0 : 1, managerState};
            if (verb == "is-enabled")
                return {true, enabled.contains(unit) ? 0 : 1, enabled.contains(unit) ? "enabled" : "disabled"};
            // An inactive timer is answered with exit code 3 and output "inactive".
            if (verb == "is-active")
                return {true, active.contains(unit) ? 0 : 3, active.contains(unit) ? "active" : "inactive"};
            // A refused enable leaves both sets untouched. A successful enable marks the timer
            // enabled and active, and disable clears both.
            if (verb == "enable") {
                if (!enableRefusal.isEmpty())
                    return {true, 1, enableRefusal};
                enabled << unit;
                active << unit;
            } else if (verb == "disable") {
                enabled.remove(unit);
                active.remove(unit);
            }
            return {true, 0, ""};
        };
    }

    // The calls that change something (queries left out).
    QStringList changes() const
    {
        QStringList verbs;
        for (const QStringList& call : calls)
            if (!call.value(1).startsWith("is-"))
                verbs << call.mid(1).join(' ');
        return verbs;
    }
};

class BackupSchedulingTest : public ScopeTest {
protected:
    // 2025-03-05 is a Wednesday and day 5, which is why the monthly case below wants "*-*-05
    // 23:59:00".
    BackupSchedulingTest() { clock.set(QDateTime(QDate(2025, 3, 5), QTime(10, 0))); }

    void storeSchedule(BackupSchedule schedule)
    {
        BackupEnvironment env;
        env.databaseFilePath = database_.filePath();
        // Writes the schedule through a BackupService pointed at the fixture's database file,
        // which rearm is then expected to read.
        BackupService(env).setSchedule(schedule);
    }

    // Units as an earlier run left them.
    void installUnits(const QString& program, const QString& calendar)
    {
        writeFile(unitPath(".service"), SystemdTimerScheduler::serviceText(program, "nightly_backup"));
        writeFile(unitPath(".timer"), SystemdTimerScheduler::timerText("nightly_backup", calendar));
        ASSERT_TRUE(QDir().mkpath(units.filePath("timers.target.wants")));
        // Adds the symlink that enabling a timer leaves in timers.target.wants, so left units look
        // fully installed.
        ASSERT_TRUE(QFile::link(unitPath(".timer"), units.filePath("timers.target.wants/" + timerUnit)));
    }

    static void writeFile(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QString unitPath(const char* suffix) const { return units.filePath(QStringLiteral("kestova-nightly-backup") + suffix); }
    QString installedCalendar() const
    {
        const QString timer = QString::fromUtf8(readWholeFile(unitPath(".timer")));
        const int at = timer.indexOf("OnCalendar=");
        // 11 is the length of "OnCalendar=". The value is the rest of that line, or an empty
        // string when there is no timer file or no such key.
        return at < 0 ? QString() : timer.mid(at + 11).section('\n', 0, 0);
    }
    bool anyUnitLeft() const
    {
        // Uses isSymLink rather than exists, so a dangling link whose timer file is already gone
        // still counts as left over.
        return QFile::exists(unitPath(".timer")) || QFile::exists(unitPath(".service"))
            || QFileInfo(units.filePath("timers.target.wants/" + timerUnit)).isSymLink();
    }

    QTemporaryDir units;
    FakeSystemctl systemctl;
};

} // namespace

TEST_F(BackupSchedulingTest, AtStartTheUnitsAreMadeToAgreeWithTheStoredSchedule)
{
    struct Case {
        const char* what;
        BackupSchedule stored;
        QString program;  // of the units left installed; empty: none
        QString calendar; // of those units
        bool running;     // their timer enabled and active
        QString wantedCalendar; // empty: no units afterwards
        QStringList changes;
    };
    const QString enable = "enable --now " + timerUnit;
    // In "the program moved" the weekly day stays Sat, even though the clock says Wednesday.
    // "Written but never enabled" has correct files, so it needs no daemon-reload. "Off" disables
    // before reloading and leaves no units.
    const QList<Case> cases{
        {"stored while no manager ran", BackupSchedule::daily, "", "", false, "*-*-* 23:59:00",
         {"daemon-reload", enable}},
        {"the program moved; the weekly day stays", BackupSchedule::weekly, builtProgram, "Sat *-*-* 23:59:00", true,
         "Sat *-*-* 23:59:00", {"daemon-reload", enable}},
        {"the schedule changed", BackupSchedule::monthly, installedProgram, "*-*-* 23:59:00", true, "*-*-05 23:59:00",
         {"daemon-reload", enable}},
        {"written but never enabled", BackupSchedule::daily, installedProgram, "*-*-* 23:59:00", false,
         "*-*-* 23:59:00", {enable}},
        {"off with units left", BackupSchedule::off, installedProgram, "*-*-* 23:59:00", true, "",
         {"disable --now " + timerUnit, "daemon-reload"}},
        {"in agreement", BackupSchedule::daily, installedProgram, "*-*-* 23:59:00", true, "*-*-* 23:59:00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty unit directory and a fresh fake, so files, calls and
        // enabled sets from the previous case do not carry over.
        QDir(units.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(units.path()));
        systemctl = {};
        if (!c.program.isEmpty())
            installUnits(c.program, c.calendar);
        if (c.running)
            systemctl.enabled = systemctl.active = {timerUnit};
        storeSchedule(c.stored);

        BackupScheduling scheduling(internals(scope).database(), scope.clock(), systemctl.runner(), installedProgram, units.path());
        scheduling.rearm();
        EXPECT_EQ(systemctl.changes(), c.changes);
        EXPECT_EQ(installedCalendar(), c.wantedCalendar);
        if (!c.wantedCalendar.isEmpty()) {
            EXPECT_EQ(readWholeFile(unitPath(".service")),
                      SystemdTimerScheduler::serviceText(installedProgram, "nightly_backup").toUtf8());
            EXPECT_TRUE(systemctl.enabled.contains(timerUnit) && systemctl.active.contains(timerUnit));
        } else {
            EXPECT_FALSE(anyUnitLeft());
        }
        // The manager answers "running" in every case, so systemd stays in use even when the
        // schedule is off.
        EXPECT_TRUE(scheduling.usesSystemd());
        EXPECT_EQ(scheduling.runHint(), systemdHint);
    }
}

TEST_F(BackupSchedulingTest, WithoutAManagerTheTimerInsideTheProgramRunsAndLeftUnitsGo)
{
    installUnits(builtProgram, "*-*-* 23:59:00");
    // With this state, is-system-running exits 1, so rearm falls back to the timer inside the
    // program. Only queries may be sent, yet the left units must still be deleted from disk.
    systemctl.managerState = "offline";
    storeSchedule(BackupSchedule::daily);

    BackupScheduling scheduling(internals(scope).database(), scope.clock(), systemctl.runner(), installedProgram, units.path());
    scheduling.rearm();
    EXPECT_FALSE(scheduling.usesSystemd());
    EXPECT_EQ(scheduling.runHint(), inProcessHint);
    EXPECT_FALSE(anyUnitLeft()) << "a later manager would run a second backup";
    EXPECT_TRUE(systemctl.changes().isEmpty());
}

TEST_F(BackupSchedulingTest, ARefusedTimerTurnsToTheTimerInsideTheProgramAndSaysSo)
{
    // Enable is refused after rearm has written the units. Rearm must then delete them and switch
    // to the timer inside the program.
    systemctl.enableRefusal = "Failed to enable unit: Access denied";
    storeSchedule(BackupSchedule::daily);

    BackupScheduling scheduling(internals(scope).database(), scope.clock(), systemctl.runner(), installedProgram, units.path());
    scheduling.rearm();
    EXPECT_FALSE(scheduling.usesSystemd());
    EXPECT_EQ(scheduling.runHint(), inProcessHint);
    EXPECT_FALSE(anyUnitLeft()) << "half-written units must not start a second backup later";

    // Later changes stay inside the program for this run.
    systemctl.calls.clear();
    // Rescheduling through tasks() after the fallback must not touch systemctl or the unit
    // directory again.
    scheduling.tasks().reschedule(BackupSchedule::weekly, clock.now());
    EXPECT_TRUE(systemctl.changes().isEmpty());
    EXPECT_FALSE(anyUnitLeft());
    EXPECT_EQ(scheduling.runHint(), inProcessHint);
}
