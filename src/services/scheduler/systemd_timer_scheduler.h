#pragma once

#include "services/scheduler/background_tasks.h"
#include "services/scheduler/command_runner.h"

#include <QDateTime>
#include <QString>

// The nightly backup as a systemd user timer that starts the task program, so that it also runs
// while the program is closed.
class SystemdTimerScheduler : public TaskScheduler {
public:
    // `unitFolder` empty: ~/.config/systemd/user (XDG_CONFIG_HOME respected).
    SystemdTimerScheduler(QString taskProgram, CommandRunner runner, QString unitFolder = {});

    // Whether this user has a running systemd manager ("offline" on machines without one).
    static bool available(const CommandRunner& runner);

    void registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun) override;
    void cancel(const QString& taskName) override;
    QString runHint() const override;

    // Brings the installed units in line with `schedule`: removed when it is off, else written
    // anew where they differ from what registerPeriodic writes (a weekly or monthly timer keeps
    // its day) and enabled unless the timer is enabled and active already.
    void reconcile(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun);
    // Removes the unit files without asking systemctl, for when no manager runs.
    void removeUnitFiles(const QString& taskName) const;

    static QString unitName(const QString& taskName);
    // The service that runs the task program with the task's name.
    static QString serviceText(const QString& taskProgram, const QString& taskName);
    static QString timerText(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun);
    static QString timerText(const QString& taskName, const QString& calendar);
    // 23:59 every day; weekly on the first run's weekday; monthly on its day (29 to 31 as 28,
    // which every month has).
    static QString onCalendar(BackupSchedule schedule, const QDateTime& firstRun);
    // Whether `calendar` is one that onCalendar gives for the schedule on some day.
    static bool calendarFits(BackupSchedule schedule, const QString& calendar);
    // One word of an ExecStart line: quoted, with the characters systemd would expand escaped.
    static QString quoteArgument(const QString& argument);

private:
    void systemctl(const QStringList& arguments, bool mustSucceed);
    // The first line systemctl answers ("enabled", "active", ...).
    QString unitState(const QString& query, const QString& unit);
    void install(const QString& taskName, const QString& timer);
    QString unitPath(const QString& taskName, const char* suffix) const;

    QString program_;
    CommandRunner runner_;
    QString folder_;
};
