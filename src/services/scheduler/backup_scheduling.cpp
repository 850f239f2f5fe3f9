/*
 * Chooses between a systemd user timer and a timer inside the program for the automatic backup,
 * and forwards each TaskScheduler call to the one in force. usesSystemd makes the choice lazily
 * under the mutex and keeps it in an atomic mode. A systemd failure in rearm or registerPeriodic
 * goes through fallBack, which switches the mode to in-process and deletes the unit files. The
 * in-process timer is built on first need; when it fires, it starts the task program detached
 * instead of running the backup itself. BackgroundTasks is built over this object, so its calls
 * come back through the overrides here.
 */
#include "services/scheduler/backup_scheduling.h"

#include "services/backup/backup_service.h"
#include "services/scheduler/in_process_scheduler.h"
#include "services/scheduler/nightly_backup_task.h"
#include "services/scheduler/systemd_timer_scheduler.h"
#include "data/database/database_helper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QProcess>

// Delegates with the real process runner, the task program beside the executable, and the default
// unit folder.
BackupScheduling::BackupScheduling(DatabaseHelper& database, Clock clock)
    : BackupScheduling(database, std::move(clock), processRunner(), defaultTaskProgram())
{
}

BackupScheduling::BackupScheduling(DatabaseHelper& database, Clock clock, CommandRunner runner, QString taskProgram,
                                   QString unitFolder)
    : database_(database)
    , clock_(std::move(clock))
    , runner_(std::move(runner))
    , taskProgram_(std::move(taskProgram))
    , systemd_(std::make_unique<SystemdTimerScheduler>(taskProgram_, runner_, std::move(unitFolder)))
{
}

BackupScheduling::~BackupScheduling() = default;

QString BackupScheduling::defaultTaskProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kestova-task"));
}

bool BackupScheduling::usesSystemd() const
{
    std::lock_guard lock(mutex_);
    // systemctl is asked only once; later calls reuse the stored mode, which fallBack may have
    // changed to inProcess.
    if (mode_ == Mode::unknown)
        mode_ = SystemdTimerScheduler::available(runner_) ? Mode::systemd : Mode::inProcess;
    return mode_ == Mode::systemd;
}

InProcessScheduler& BackupScheduling::inProcess()
{
    std::lock_guard lock(mutex_);
    if (!inProcess_) {
        // Copies are taken so the lambda does not capture this. The database is captured by
        // reference, so it must outlive the timer.
        const QString program = taskProgram_;
        DatabaseHelper& database = database_;
        const Clock clock = clock_;
        // The run itself is the task program, as under systemd: it takes the lock and posts
        // its notices without holding up the window.
        inProcess_ = std::make_unique<InProcessScheduler>(
            [program, &database, clock](const QString& taskName, BackupSchedule schedule) {
                BackupEnvironment env;
                env.databaseFilePath = database.filePath();
                BackupService service(env);
                // The in-process timer wakes every night, so weekly and monthly schedules are
                // filtered here against the last backup time read from the database.
                if (NightlyBackupTask::isDue(schedule, service.getLastBackupTime(), clock()))
                    QProcess::startDetached(program, {taskName});
            },
            clock_);
        // Moved to the application's thread so that its QTimer fires on the main event loop even
        // when it was first made from a worker thread.
        if (QCoreApplication::instance())
            inProcess_->moveToThread(QCoreApplication::instance()->thread());
    }
    return *inProcess_;
}

void BackupScheduling::fallBack(const QString& taskName, const char* step, const std::exception& error)
{
    qWarning().noquote() << "The systemd timer could not be" << step << "- the backup runs while the program is open:"
                         << error.what();
    mode_ = Mode::inProcess;
    // Whatever was written half-way must not start a second backup later.
    systemd_->removeUnitFiles(taskName);
}

void BackupScheduling::rearm()
{
    BackupEnvironment env;
    env.databaseFilePath = database_.filePath();
    const BackupSchedule schedule = BackupService(env).getSchedule();
    const QDateTime now = clock_();
    const QString taskName = QString::fromLatin1(BackgroundTasks::taskName);
    // If the systemd reconcile throws, control falls through to ensureScheduled. That call now
    // reaches the in-process timer, because fallBack has set the mode.
    if (usesSystemd()) {
        try {
            systemd_->reconcile(taskName, schedule, BackgroundTasks::nextNight(now));
            return;
        } catch (const std::exception& error) {
            fallBack(taskName, "brought up to date", error);
        }
    }
    tasks_.ensureScheduled(schedule, now);
}

void BackupScheduling::registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun)
{
    if (usesSystemd()) {
        try {
            systemd_->registerPeriodic(taskName, schedule, firstRun);
            return;
        } catch (const std::exception& error) {
            fallBack(taskName, "registered", error);
        }
    }
    // In in-process mode, unit files left from an earlier systemd setup are removed so they cannot
    // start a second backup.
    systemd_->removeUnitFiles(taskName);
    inProcess().registerPeriodic(taskName, schedule, firstRun);
}

void BackupScheduling::cancel(const QString& taskName)
{
    if (usesSystemd()) {
        // Under systemd a failed cancel propagates to the caller; there is no fall-back on this
        // path.
        systemd_->cancel(taskName);
        return;
    }
    inProcess().cancel(taskName);
    systemd_->removeUnitFiles(taskName);
}

QString BackupScheduling::runHint() const
{
    return usesSystemd() ? systemd_->runHint() : InProcessScheduler::hint();
}
