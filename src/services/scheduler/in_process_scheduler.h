#pragma once

#include "core/utils/clock.h"
#include "services/scheduler/background_tasks.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

// The nightly backup while the program runs, for users without a systemd manager: a timer
// checked against the wall clock at least once a minute, armed again at every start.
class InProcessScheduler : public QObject, public TaskScheduler {
    Q_OBJECT
public:
    using Run = std::function<void(const QString& taskName, BackupSchedule schedule)>;

    InProcessScheduler(Run run, Clock clock = systemClock(), int checkIntervalMs = 60 * 1000, QObject* parent = nullptr);

    void registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun) override;
    void cancel(const QString& taskName) override;
    QString runHint() const override { return hint(); }
    static QString hint();

    std::optional<QDateTime> nextRun() const { return next_; }
    // Runs the task when its time has come (the timer calls it; so may a test).
    void check();

private:
    void arm();

    Run run_;
    Clock clock_;
    int checkIntervalMs_;
    QTimer timer_{this}; // a child, so that it moves to the scheduler's thread with it
    QString taskName_;
    BackupSchedule schedule_ = BackupSchedule::off;
    std::optional<QDateTime> next_;
};
