#pragma once

#include "core/utils/scheduler/background_tasks.h"
#include "core/utils/scheduler/command_runner.h"

#include <memory>

class InProcessScheduler;
class ProviderScope;

// The program's automatic backup: a systemd user timer when the user has a manager, else the
// timer inside the program. Chosen on first use (asking systemctl), then kept.
class BackupScheduling : public TaskScheduler {
public:
    explicit BackupScheduling(ProviderScope& scope);
    BackupScheduling(ProviderScope& scope, CommandRunner runner, QString taskProgram);
    ~BackupScheduling() override;

    BackgroundTasks& tasks() { return tasks_; }

    // At start-up: the timer inside the program is armed again for the stored schedule (a systemd
    // timer stays registered between runs).
    void rearm();

    void registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun) override;
    void cancel(const QString& taskName) override;
    QString runHint() const override;

    // kestova-task beside the running program.
    static QString defaultTaskProgram();

private:
    TaskScheduler& chosen() const;

    ProviderScope& scope_;
    CommandRunner runner_;
    QString taskProgram_;
    mutable std::unique_ptr<TaskScheduler> chosen_;
    mutable bool inProcess_ = false;
    BackgroundTasks tasks_{*this};
};
