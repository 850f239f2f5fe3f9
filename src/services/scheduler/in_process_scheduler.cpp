/*
 * Keeps one pending run time and a single-shot QTimer that wakes at that time or after
 * checkIntervalMs, whichever is sooner. registerPeriodic stores the task and its first run. check
 * runs the task once the clock reaches that time and moves the next run to a following night. arm
 * restarts the timer after each step. Calls made from another thread are forwarded to the object's
 * thread and block until they finish.
 */
#include "services/scheduler/in_process_scheduler.h"

#include <QMetaObject>
#include <QThread>
#include <algorithm>

InProcessScheduler::InProcessScheduler(Run run, Clock clock, int checkIntervalMs, QObject* parent)
    : QObject(parent)
    , run_(std::move(run))
    , clock_(std::move(clock))
    , checkIntervalMs_(checkIntervalMs)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &InProcessScheduler::check);
}

void InProcessScheduler::registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun)
{
    if (QThread::currentThread() != thread()) {
        // The screen stores the schedule off the UI thread; the timer lives on its own thread.
        QMetaObject::invokeMethod(
            this, [&] { registerPeriodic(taskName, schedule, firstRun); }, Qt::BlockingQueuedConnection);
        return;
    }
    taskName_ = taskName;
    schedule_ = schedule;
    next_ = firstRun;
    arm();
}

void InProcessScheduler::cancel(const QString& taskName)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [&] { cancel(taskName); }, Qt::BlockingQueuedConnection);
        return;
    }
    next_.reset();
    timer_.stop();
}

QString InProcessScheduler::hint()
{
    return QStringLiteral("Runs at 11:59 PM while Kestova is open. Keeps last 3 backups.");
}

void InProcessScheduler::check()
{
    if (!next_)
        return;
    const QDateTime now = clock_();
    if (now >= *next_) {
        // The task itself decides whether a weekly or monthly run is due tonight.
        next_ = BackgroundTasks::nextNight(now.addSecs(60));
        if (run_)
            run_(taskName_, schedule_);
    }
    arm();
}

void InProcessScheduler::arm()
{
    if (!next_) {
        timer_.stop();
        return;
    }
    // The wait is capped at checkIntervalMs, so a change of the wall clock is noticed within one
    // interval. A next_ already in the past gives 0, which fires at once.
    const qint64 remaining = std::max<qint64>(0, clock_().msecsTo(*next_));
    timer_.start(static_cast<int>(std::min<qint64>(remaining, checkIntervalMs_)));
}
