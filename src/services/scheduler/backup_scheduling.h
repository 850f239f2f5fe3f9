#pragma once

#include "core/utils/clock.h"
#include "services/scheduler/background_tasks.h"
#include "services/scheduler/command_runner.h"

#include <atomic>
#include <memory>
#include <mutex>

class DatabaseHelper;
class InProcessScheduler;
class SystemdTimerScheduler;

// The program's automatic backup: a systemd user timer when the user has a manager, else the
// timer inside the program. Chosen on first use (asking systemctl); a refusal of systemd turns
// to the timer inside the program for the rest of the run, so the hint always names the mode
// in force.
class BackupScheduling : public TaskScheduler {
public:
    BackupScheduling(DatabaseHelper& database, Clock clock);
    // `unitFolder` empty: the user's systemd unit folder.
    BackupScheduling(DatabaseHelper& database, Clock clock, CommandRunner runner, QString taskProgram,
                     QString unitFolder = {});
    ~BackupScheduling() override;

    BackgroundTasks& tasks() { return tasks_; }

    // At start-up: makes what is in force agree with the stored schedule. Under systemd the
    // units are written, updated (the task program moved, the schedule was stored while no
    // manager ran) or removed; otherwise the timer inside the program is armed and units left
    // from a former manager are removed.
    void rearm();

    // Whether the automatic backup runs under systemd (else inside the program while it runs).
    bool usesSystemd() const;

    void registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun) override;
    void cancel(const QString& taskName) override;
    QString runHint() const override;

    // kestova-task beside the running program (the installed one when the program is installed).
    static QString defaultTaskProgram();

private:
    enum class Mode { unknown, systemd, inProcess };

    InProcessScheduler& inProcess();
    void fallBack(const QString& taskName, const char* step, const std::exception& error);

    DatabaseHelper& database_;
    Clock clock_;
    CommandRunner runner_;
    QString taskProgram_;
    std::unique_ptr<SystemdTimerScheduler> systemd_;
    mutable std::atomic<Mode> mode_{Mode::unknown};
    mutable std::mutex mutex_; // guards the choice and the making of the in-process timer
    std::unique_ptr<InProcessScheduler> inProcess_;
    BackgroundTasks tasks_{*this};
};
