#pragma once

#include "services/backup/backup_schedule.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class BackupService;

// The background run of "nightly_backup": the backup with its notices.
class NightlyBackupTask {
public:
    // Uploads the temporary copy to the cloud; true when it was taken. Not set: no upload.
    using Upload = std::function<bool(BackupService& service)>;

    // Runs the task named `taskName` (other names do nothing and answer true). Answers false when
    // the backup failed; a failed upload after a saved backup still answers true. The notices are
    // best-effort and never end the run.
    static bool run(const QString& taskName, BackupService& service, const Upload& upload = {});

    // For the timer inside the program, which wakes every night: whether a weekly or monthly
    // backup is due, counted from the last backup.
    static bool isDue(BackupSchedule schedule, const std::optional<QDateTime>& lastBackup, const QDateTime& now);
};
