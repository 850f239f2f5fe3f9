/*
 * Picks how automatic backups run and forwards register, cancel and hint calls to that pick. The
 * first call to chosen asks systemctl through the runner. When a user manager answers, it keeps a
 * SystemdTimerScheduler; otherwise it keeps an InProcessScheduler whose callback starts the task
 * program detached when a backup is due. The pick is lazy and cached in chosen_, so even the const
 * runHint may make it. rearm makes the pick first to learn whether an in-process timer needs
 * arming.
 */
#include "core/utils/scheduler/backup_scheduling.h"

#include "core/utils/backup/backup_service.h"
#include "core/utils/scheduler/in_process_scheduler.h"
#include "core/utils/scheduler/nightly_backup_task.h"
#include "core/utils/scheduler/systemd_timer_scheduler.h"
#include "data/database/database_helper.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

BackupScheduling::BackupScheduling(ProviderScope& scope)
    : BackupScheduling(scope, processRunner(), defaultTaskProgram())
{
}

BackupScheduling::BackupScheduling(ProviderScope& scope, CommandRunner runner, QString taskProgram)
    : scope_(scope)
    , runner_(std::move(runner))
    , taskProgram_(std::move(taskProgram))
{
}

BackupScheduling::~BackupScheduling() = default;

QString BackupScheduling::defaultTaskProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kestova-task"));
}

TaskScheduler& BackupScheduling::chosen() const
{
    if (!chosen_) {
        // systemctl is asked only here, once; the answer is kept for the object's life.
        if (SystemdTimerScheduler::available(runner_)) {
            chosen_ = std::make_unique<SystemdTimerScheduler>(taskProgram_, runner_);
        } else {
            inProcess_ = true;
            const QString program = taskProgram_;
            ProviderScope& scope = scope_;
            // The run itself is the task program, as under systemd: it takes the lock and posts
            // its notices without holding up the window.
            chosen_ = std::make_unique<InProcessScheduler>(
                [program, &scope](const QString& taskName, BackupSchedule schedule) {
                    // Each tick reads the last backup time afresh from the database's backups, so
                    // a backup taken since the last tick is seen.
                    BackupEnvironment env;
                    env.databaseFilePath = scope.database().filePath();
                    BackupService service(env);
                    // The task name is the program's only argument, as in the systemd service's
                    // ExecStart.
                    if (NightlyBackupTask::isDue(schedule, service.getLastBackupTime(), scope.clock()()))
                        QProcess::startDetached(program, {taskName});
                },
                scope_.clock());
            // Moved to the application's thread so its timer fires there even when chosen is first
            // called from another thread; skipped when no application object exists.
            if (auto* timer = dynamic_cast<QObject*>(chosen_.get()); timer && QCoreApplication::instance())
                timer->moveToThread(QCoreApplication::instance()->thread());
        }
    }
    return *chosen_;
}

void BackupScheduling::rearm()
{
    // inProcess_ is set only by the pick, so the pick must come first.
    chosen();
    // A systemd timer needs nothing at start-up.
    if (!inProcess_)
        return;
    BackupEnvironment env;
    env.databaseFilePath = scope_.database().filePath();
    BackupService service(env);
    const BackupSchedule schedule = service.getSchedule();
    // With the schedule off, nothing is armed.
    if (schedule != BackupSchedule::off)
        tasks_.ensureScheduled(schedule, scope_.clock()());
}

void BackupScheduling::registerPeriodic(const QString& taskName, BackupSchedule schedule, const QDateTime& firstRun)
{
    chosen().registerPeriodic(taskName, schedule, firstRun);
}

void BackupScheduling::cancel(const QString& taskName)
{
    chosen().cancel(taskName);
}

QString BackupScheduling::runHint() const
{
    return chosen().runHint();
}
