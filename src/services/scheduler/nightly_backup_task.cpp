#include "services/scheduler/nightly_backup_task.h"

#include "services/backup/backup_leftovers.h"
#include "services/backup/backup_service.h"
#include "services/notification_service.h"
#include "services/scheduler/background_tasks.h"
#include "services/termination.h"

#include <QDebug>
#include <exception>

bool NightlyBackupTask::run(const QString& taskName, BackupService& service, const Upload& upload)
{
    if (taskName != QLatin1String(BackgroundTasks::taskName))
        return true;
    // What an earlier run left when it was killed would stand in the way of this one's room.
    BackupLeftovers::remove(service);
    NotificationService::initialize();
    NotificationService::showBackupInProgress();
    const BackupResult result = service.createLocalBackup();
    if (!result.success) {
        // Stopped (the session ends, the unit is stopped): the program ends now, not after a
        // round trip to the desktop's notification server to say what the person asked for.
        if (Termination::requested())
            return false;
        NotificationService::showBackupFailed(result.error.value_or(QStringLiteral("Unknown error")));
        // The timer's log records the run as failed, where a person looking for the cause starts.
        return false;
    }
    const QString size = BackupService::formatSize(result.size.value_or(0));
    bool uploaded = false;
    if (upload && service.getDriveAutoBackup()) {
        try {
            uploaded = upload(service);
        } catch (const std::exception& error) {
            qInfo() << "Automatic upload failed:" << error.what();
        }
    }
    NotificationService::showBackupSuccess(size, uploaded, result.notice.value_or(QString()));
    return true;
}

bool NightlyBackupTask::isDue(BackupSchedule schedule, const std::optional<QDateTime>& lastBackup, const QDateTime& now)
{
    switch (schedule) {
    case BackupSchedule::off: return false;
    case BackupSchedule::daily: return true;
    case BackupSchedule::weekly: return !lastBackup || lastBackup->date().daysTo(now.date()) >= 7;
    case BackupSchedule::monthly: return !lastBackup || now.date() >= lastBackup->date().addMonths(1);
    }
    return false;
}
