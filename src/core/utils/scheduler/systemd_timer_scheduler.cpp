/*
 * Schedules a task as a systemd user timer. registerPeriodic writes a oneshot .service that runs
 * the task program with the task name, and a .timer whose OnCalendar follows the schedule, into
 * the user's systemd/user folder. It then reloads the manager and enables the timer. cancel
 * disables the timer and deletes both files. Every systemctl call goes through the injected
 * CommandRunner with --user, and a required call that fails throws OperationError carrying
 * systemctl's output.
 */
#include "core/utils/scheduler/systemd_timer_scheduler.h"

#include "core/state/operation_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString systemctlProgram = QStringLiteral("systemctl");

void writeUnit(const QString& path, const QString& text)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the unit only on commit, so a failed write
    // leaves the earlier unit as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw OperationError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace

SystemdTimerScheduler::SystemdTimerScheduler(QString taskProgram, CommandRunner runner, QString unitFolder)
    : program_(std::move(taskProgram))
    , runner_(std::move(runner))
    , folder_(std::move(unitFolder))
{
    // An empty folder means systemd/user under the user's config location.
    if (folder_.isEmpty()) {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        folder_ = QDir(config).filePath(QStringLiteral("systemd/user"));
    }
}

bool SystemdTimerScheduler::available(const CommandRunner& runner)
{
    // The exit status is not checked, since is-system-running exits non-zero for "degraded" too;
    // the state word on the first line decides, and a runner that could not start systemctl means
    // no manager.
    const CommandResult result = runner(systemctlProgram, {QStringLiteral("--user"), QStringLiteral("is-system-running")});
    // "degraded" and "starting" still run timers; a machine without a manager says "offline".
    const QString state = result.output.section(QLatin1Char('\n'), 0, 0).trimmed();
    return result.started
        && (state == QStringLiteral("running") || state == QStringLiteral("degraded")
            || state == QStringLiteral("starting"));
}

QString SystemdTimerScheduler::unitName(const QString& taskName)
{
    // Example: task "nightly_backup" gives unit "kestova-nightly-backup".
    return QStringLiteral("kestova-%1").arg(QString(taskName).replace(QLatin1Char('_'), QLatin1Char('-')));
}

QString SystemdTimerScheduler::quoteArgument(const QString& argument)
{
    // Backslashes are doubled first so the escapes added afterwards are not doubled again; % and $
    // are doubled because systemd expands specifiers and variables in ExecStart.
    QString quoted = argument;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    quoted.replace(QLatin1Char('$'), QStringLiteral("$$"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString SystemdTimerScheduler::serviceText(const QString& taskProgram, const QString& taskName)
{
    // Type=oneshot: each trigger runs the program once and the service ends with it.
    return QStringLiteral("[Unit]\nDescription=Kestova automatic backup\n\n"
                          "[Service]\nType=oneshot\nExecStart=%1 %2\n")
        .arg(quoteArgument(taskProgram), quoteArgument(taskName));
}

QString SystemdTimerScheduler::onCalendar(BackupSchedule schedule, const QDateTime& firstRun)
{
    static const char* const weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    switch (schedule) {
    case BackupSchedule::weekly:
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the -1. Example: a first run on
        // a Wednesday gives "Wed *-*-* 23:59:00".
        return QStringLiteral("%1 *-*-* 23:59:00").arg(QLatin1String(weekdays[firstRun.date().dayOfWeek() - 1]));
    case BackupSchedule::monthly:
        // Capped at 28 so every month has the day. Example: a first run on the 31st gives "*-*-28
        // 23:59:00", one on the 5th "*-*-05 23:59:00".
        return QStringLiteral("*-*-%1 23:59:00").arg(std::min(firstRun.date().day(), 28), 2, 10, QLatin1Char('0'));
    case BackupSchedule::daily:
    case BackupSchedule::off:
        break;
    }
    // Daily, and off if it is ever passed, run every day at 23:59.
    return QStringLiteral("*-*-* 23:59:00");
}

QString SystemdTimerScheduler::timerText(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun)
{
    // Persistent=true makes systemd run a missed trigger once the machine is up again after being
    // off at 23:59.
    return QStringLiteral("[Unit]\nDescription=Kestova automatic backup\n\n"
                          "[Timer]\nOnCalendar=%1\nPersistent=true\nUnit=%2.service\n\n"
                          "[Install]\nWantedBy=timers.target\n")
        .arg(onCalendar(schedule, firstRun), unitName(taskName));
}

void SystemdTimerScheduler::systemctl(const QStringList& arguments, bool mustSucceed)
{
    // With mustSucceed false a failing call, such as clean-up, is ignored.
    const CommandResult result = runner_(systemctlProgram, QStringList{QStringLiteral("--user")} + arguments);
    if (mustSucceed && !result.ok())
        throw OperationError(result.output.isEmpty() ? QStringLiteral("systemctl could not be run") : result.output);
}

void SystemdTimerScheduler::registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun)
{
    // The folder may not exist yet on a fresh account.
    if (!QDir().mkpath(folder_))
        throw OperationError(QStringLiteral("Cannot create %1").arg(folder_));
    const QString name = unitName(taskName);
    writeUnit(QDir(folder_).filePath(name + QStringLiteral(".service")), serviceText(program_, taskName));
    writeUnit(QDir(folder_).filePath(name + QStringLiteral(".timer")), timerText(taskName, schedule, firstRun));
    // daemon-reload must come before enable so the manager reads the rewritten units before --now
    // starts the timer.
    systemctl({QStringLiteral("daemon-reload")}, true);
    systemctl({QStringLiteral("enable"), QStringLiteral("--now"), name + QStringLiteral(".timer")}, true);
}

void SystemdTimerScheduler::cancel(const QString& taskName)
{
    const QString name = unitName(taskName);
    const QString timer = QDir(folder_).filePath(name + QStringLiteral(".timer"));
    // The timer file marks a registration; without it, cancel does nothing and runs no systemctl.
    if (!QFile::exists(timer))
        return; // nothing registered
    // A failure to disable throws before any file is removed, so the registration stays whole.
    systemctl({QStringLiteral("disable"), QStringLiteral("--now"), name + QStringLiteral(".timer")}, true);
    QFile::remove(timer);
    QFile::remove(QDir(folder_).filePath(name + QStringLiteral(".service")));
    // The reload after removal may fail without harm to the result: the timer is already stopped
    // and disabled.
    systemctl({QStringLiteral("daemon-reload")}, false);
}

QString SystemdTimerScheduler::runHint() const
{
    // The time named here matches the 23:59 in every OnCalendar line.
    return QStringLiteral("Runs at 11:59 PM in background (app can be closed). Keeps last 3 backups.");
}
