#pragma once

#include "services/backup/backup_schedule.h"

#include <QDateTime>
#include <QString>
#include <chrono>

// Where the nightly backup gets registered: a systemd user timer, or a timer inside the program
// when the user has no systemd manager. Both throw OperationError when refused.
class TaskScheduler {
public:
    virtual ~TaskScheduler() = default;
    // `firstRun` is the first run's local time; the schedule decides the repeats.
    virtual void registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun) = 0;
    virtual void cancel(const QString& taskName) = 0;
    // The hint the backup screen shows under the schedule.
    virtual QString runHint() const = 0;
};

// Registers, cancels and words the automatic backup.
class BackgroundTasks {
public:
    static constexpr auto taskName = "nightly_backup";
    static constexpr int minimumLeadMinutes = 5;

    explicit BackgroundTasks(TaskScheduler& scheduler);

    // Cancels, then registers anew unless the schedule is off. Failures propagate.
    void reschedule(BackupSchedule schedule, const QDateTime& now);
    void ensureScheduled(BackupSchedule schedule, const QDateTime& now);
    void cancel();

    TaskScheduler& scheduler() { return scheduler_; }

    // Today's 23:59:00, or the same moment a fixed day later when fewer than 5 whole minutes remain.
    static QDateTime nextNight(const QDateTime& now);
    static std::chrono::milliseconds delayToNextNight(const QDateTime& now);
    // "Auto backup is off", "Next backup: in <m>m (11:59 PM)", "Next backup: tomorrow at 11:59 PM"
    // or "Next backup: tonight at 11:59 PM (in <h>h)".
    static QString nextNightLabel(BackupSchedule schedule, const QDateTime& now);

private:
    TaskScheduler& scheduler_;
};
