/*
 * Turns a backup schedule into register and cancel calls on a TaskScheduler under the fixed task
 * name, and works out the next 23:59 run and the label that describes it. reschedule always
 * cancels first; both reschedule and ensureScheduled leave nothing registered when the schedule is
 * off.
 */
#include "services/scheduler/background_tasks.h"

BackgroundTasks::BackgroundTasks(TaskScheduler& scheduler)
    : scheduler_(scheduler)
{
}

void BackgroundTasks::reschedule(BackupSchedule schedule, const QDateTime& now)
{
    cancel();
    if (schedule != BackupSchedule::off)
        ensureScheduled(schedule, now);
}

void BackgroundTasks::ensureScheduled(BackupSchedule schedule, const QDateTime& now)
{
    if (schedule == BackupSchedule::off) {
        cancel();
        return;
    }
    scheduler_.registerPeriodic(QString::fromLatin1(taskName), schedule, nextNight(now));
}

void BackgroundTasks::cancel()
{
    scheduler_.cancel(QString::fromLatin1(taskName));
}

QDateTime BackgroundTasks::nextNight(const QDateTime& now)
{
    QDateTime target(now.date(), QTime(23, 59, 0, 0), now.timeSpec());
    // secsTo is negative once 23:59 has passed, so those times roll to tomorrow too. Example: at
    // 23:55:30 the lead is 210 s, which is 3 minutes, so the run moves to tomorrow; at 23:54:00 it
    // is exactly 5, so today's run stays.
    if (now.secsTo(target) / 60 < minimumLeadMinutes)
        target = target.addSecs(86400);
    return target;
}

std::chrono::milliseconds BackgroundTasks::delayToNextNight(const QDateTime& now)
{
    return std::chrono::milliseconds(now.msecsTo(nextNight(now)));
}

QString BackgroundTasks::nextNightLabel(BackupSchedule schedule, const QDateTime& now)
{
    if (schedule == BackupSchedule::off)
        return QStringLiteral("Auto backup is off");
    const qint64 minutesTotal = now.msecsTo(nextNight(now)) / 60000;
    const qint64 hours = minutesTotal / 60;
    // Example: at 23:20 the 39 minutes give 0 hours, so minutes are shown. Only a target rolled to
    // tomorrow is 24 hours or more ahead (at 23:56 it is 24 h 3 min), which gives the "tomorrow"
    // wording.
    if (hours < 1)
        return QStringLiteral("Next backup: in %1m (11:59 PM)").arg(minutesTotal);
    if (hours >= 24)
        return QStringLiteral("Next backup: tomorrow at 11:59 PM");
    return QStringLiteral("Next backup: tonight at 11:59 PM (in %1h)").arg(hours);
}
