/*
 * Manages two systemd user units: a oneshot service that runs the task program, and a timer that
 * starts that service at 23:59. It works through files in the unit folder and through systemctl
 * --user called via the CommandRunner. registerPeriodic always rewrites both files and enables the
 * timer. reconcile compares the files on disk and the timer's enabled and active states, and
 * touches only what differs. cancel disables the timer and deletes the files. Unit files are
 * written with QSaveFile, and a required systemctl call that fails throws an OperationError
 * carrying the command's output.
 */
#include "services/scheduler/systemd_timer_scheduler.h"

#include "core/state/operation_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString systemctlProgram = QStringLiteral("systemctl");

void writeUnit(const QString& path, const QString& text)
{
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves the
    // earlier unit file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw OperationError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

QString readUnit(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, which never equals a wanted text, so reconcile
    // rewrites the unit.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The value of the first "key=" line.
QString unitValue(const QString& text, const QString& key)
{
    const QString prefix = key + QLatin1Char('=');
    // Only the first matching line counts. A missing key gives an empty string, which calendarFits
    // rejects for every schedule.
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    return {};
}

} // namespace

SystemdTimerScheduler::SystemdTimerScheduler(QString taskProgram, CommandRunner runner, QString unitFolder)
    : program_(std::move(taskProgram))
    , runner_(std::move(runner))
    , folder_(std::move(unitFolder))
{
    // With no folder given, the units go under systemd/user in the generic config location.
    if (folder_.isEmpty()) {
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        folder_ = QDir(config).filePath(QStringLiteral("systemd/user"));
    }
}

bool SystemdTimerScheduler::available(const CommandRunner& runner)
{
    const CommandResult result = runner(systemctlProgram, {QStringLiteral("--user"), QStringLiteral("is-system-running")});
    // "degraded" and "starting" still run timers; a machine without a manager says "offline".
    const QString state = result.output.section(QLatin1Char('\n'), 0, 0).trimmed();
    return result.started
        && (state == QStringLiteral("running") || state == QStringLiteral("degraded")
            || state == QStringLiteral("starting"));
}

QString SystemdTimerScheduler::unitName(const QString& taskName)
{
    // Underscores become hyphens behind the fixed prefix; nightly_backup becomes the prefix
    // followed by nightly-backup.
    return QStringLiteral("kestova-%1").arg(QString(taskName).replace(QLatin1Char('_'), QLatin1Char('-')));
}

QString SystemdTimerScheduler::quoteArgument(const QString& argument)
{
    QString quoted = argument;
    // Backslashes are doubled first, so the escapes added after this step are not doubled again. %
    // and $ are doubled because systemd expands specifiers and variables in ExecStart. Example:
    // a"b%c becomes "a\"b%%c".
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    quoted.replace(QLatin1Char('$'), QStringLiteral("$$"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString SystemdTimerScheduler::serviceText(const QString& taskProgram, const QString& taskName)
{
    return QStringLiteral("[Unit]\nDescription=Kestova automatic backup\n\n"
                          "[Service]\nType=oneshot\nExecStart=%1 %2\n")
        .arg(quoteArgument(taskProgram), quoteArgument(taskName));
}

QString SystemdTimerScheduler::onCalendar(BackupSchedule schedule, const QDateTime& firstRun)
{
    static const char* const weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    switch (schedule) {
    case BackupSchedule::weekly:
        // dayOfWeek runs from 1 (Monday) to 7, hence the minus one into the Monday-first array.
        return QStringLiteral("%1 *-*-* 23:59:00").arg(QLatin1String(weekdays[firstRun.date().dayOfWeek() - 1]));
    case BackupSchedule::monthly:
        // The day is capped at 28 so the timer fires in every month, February included. Example: a
        // first run on the 31st gives *-*-28, and the 5th gives *-*-05.
        return QStringLiteral("*-*-%1 23:59:00").arg(std::min(firstRun.date().day(), 28), 2, 10, QLatin1Char('0'));
    case BackupSchedule::daily:
    case BackupSchedule::off:
        break;
    }
    return QStringLiteral("*-*-* 23:59:00");
}

bool SystemdTimerScheduler::calendarFits(BackupSchedule schedule, const QString& calendar)
{
    // An installed calendar is kept when it has the shape onCalendar produces for the schedule. A
    // weekly or monthly timer therefore keeps its day instead of moving to the day of the current
    // rearm.
    static const QRegularExpression weekly(QStringLiteral("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) \\*-\\*-\\* 23:59:00$"));
    static const QRegularExpression monthly(QStringLiteral("^\\*-\\*-(0[1-9]|1[0-9]|2[0-8]) 23:59:00$"));
    Q_ASSERT(weekly.isValid() && monthly.isValid());
    switch (schedule) {
    // Daily has only one form, so the empty QDateTime passed here is never read.
    case BackupSchedule::daily: return calendar == onCalendar(schedule, {});
    case BackupSchedule::weekly: return weekly.match(calendar).hasMatch();
    case BackupSchedule::monthly: return monthly.match(calendar).hasMatch();
    case BackupSchedule::off: break;
    }
    return false;
}

QString SystemdTimerScheduler::timerText(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun)
{
    return timerText(taskName, onCalendar(schedule, firstRun));
}

QString SystemdTimerScheduler::timerText(const QString& taskName, const QString& calendar)
{
    // Persistent=true makes systemd run a missed 23:59 as soon as the timer is active again.
    return QStringLiteral("[Unit]\nDescription=Kestova automatic backup\n\n"
                          "[Timer]\nOnCalendar=%1\nPersistent=true\nUnit=%2.service\n\n"
                          "[Install]\nWantedBy=timers.target\n")
        .arg(calendar, unitName(taskName));
}

void SystemdTimerScheduler::systemctl(const QStringList& arguments, bool mustSucceed)
{
    const CommandResult result = runner_(systemctlProgram, QStringList{QStringLiteral("--user")} + arguments);
    // With mustSucceed false, the result is ignored entirely.
    if (mustSucceed && !result.ok())
        throw OperationError(result.output.isEmpty() ? QStringLiteral("systemctl could not be run") : result.output);
}

QString SystemdTimerScheduler::unitPath(const QString& taskName, const char* suffix) const
{
    return QDir(folder_).filePath(unitName(taskName) + QLatin1String(suffix));
}

QString SystemdTimerScheduler::unitState(const QString& query, const QString& unit)
{
    const CommandResult result = runner_(systemctlProgram, {QStringLiteral("--user"), query, unit});
    // A runner that could not start gives an empty state, which matches neither enabled nor
    // active.
    return result.started ? result.output.section(QLatin1Char('\n'), 0, 0).trimmed() : QString();
}

void SystemdTimerScheduler::install(const QString& taskName, const QString& timer)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder_))
        throw OperationError(QStringLiteral("Cannot create %1").arg(folder_));
    writeUnit(unitPath(taskName, ".service"), serviceText(program_, taskName));
    writeUnit(unitPath(taskName, ".timer"), timer);
    // The reload makes the manager read the new files before they are enabled or started.
    systemctl({QStringLiteral("daemon-reload")}, true);
}

void SystemdTimerScheduler::registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun)
{
    install(taskName, timerText(taskName, schedule, firstRun));
    // --now starts the timer immediately, as well as linking it into timers.target.
    systemctl({QStringLiteral("enable"), QStringLiteral("--now"), unitName(taskName) + QStringLiteral(".timer")}, true);
}

void SystemdTimerScheduler::reconcile(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun)
{
    if (schedule == BackupSchedule::off) {
        cancel(taskName);
        return;
    }
    const QString timer = unitName(taskName) + QStringLiteral(".timer");
    const QString installedTimer = readUnit(unitPath(taskName, ".timer"));
    const QString installedCalendar = unitValue(installedTimer, QStringLiteral("OnCalendar"));
    const QString calendar
        = calendarFits(schedule, installedCalendar) ? installedCalendar : onCalendar(schedule, firstRun);
    const QString wantedTimer = timerText(taskName, calendar);
    // Example: after the task program has moved, the service text differs, so both units are
    // rewritten and enabled again. When the files and both states all match, no systemctl change
    // is made.
    const bool written = installedTimer == wantedTimer
        && readUnit(unitPath(taskName, ".service")) == serviceText(program_, taskName);
    if (written && unitState(QStringLiteral("is-enabled"), timer) == QLatin1String("enabled")
        && unitState(QStringLiteral("is-active"), timer) == QLatin1String("active"))
        return;
    // When the files match but the timer is disabled or inactive, only the enable step runs.
    if (!written)
        install(taskName, wantedTimer);
    systemctl({QStringLiteral("enable"), QStringLiteral("--now"), timer}, true);
}

void SystemdTimerScheduler::cancel(const QString& taskName)
{
    const QString timer = unitPath(taskName, ".timer");
    // A timer file means the timer may be enabled, so it is disabled first and that step must
    // succeed. A lone service file is simply deleted, and with neither file present nothing is
    // done.
    if (QFile::exists(timer))
        systemctl({QStringLiteral("disable"), QStringLiteral("--now"), unitName(taskName) + QStringLiteral(".timer")}, true);
    else if (!QFile::exists(unitPath(taskName, ".service")))
        return; // nothing registered
    removeUnitFiles(taskName);
    // This reload is best-effort, because the files are already gone.
    systemctl({QStringLiteral("daemon-reload")}, false);
}

void SystemdTimerScheduler::removeUnitFiles(const QString& taskName) const
{
    // The link that "enable" made, then the units themselves.
    QFile::remove(QDir(folder_).filePath(QStringLiteral("timers.target.wants/%1.timer").arg(unitName(taskName))));
    // The return values are not checked; a file that is already missing counts as done.
    QFile::remove(unitPath(taskName, ".timer"));
    QFile::remove(unitPath(taskName, ".service"));
}

QString SystemdTimerScheduler::runHint() const
{
    return QStringLiteral("Runs at 11:59 PM in background (app can be closed). Keeps last 3 backups.");
}
