#pragma once

#include "services/backup/backup_lock.h"
#include "services/backup/backup_schedule.h"
#include "core/utils/clock.h"
#include "core/utils/work_progress.h"
#include "services/cloud/google_config.h"

#include <QDateTime>
#include <QFileInfoList>
#include <QSet>
#include <QSettings>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class BackgroundTasks;
class QSqlDatabase;
class DatabaseHelper;
class QSqlDatabase;
class WorkFolder;
class DriveToken;
struct DriveUpload;

// Where new archives go: the chosen folder, or the default one with the reason.
struct BackupTarget {
    QString folder;
    QString notice; // empty when the folder is the one the person expects
};

// What a backup works on. The defaults are the program's own places; tests point them at
// temporary folders.
struct BackupEnvironment {
    // The open database, which a restore closes (its last job the safety copy). Backups copy the
    // file through a connection of their own.
    DatabaseHelper* database = nullptr;
    // The database file (empty: the helper's file).
    QString databaseFilePath;
    // Holds "images" and "kestova_backups" (empty: the user's documents folder).
    QString documentsDir;
    // Where snapshots and temporary copies go (empty: the system's temporary folder).
    QString tempDir;
    // The preferences (empty: the application's QSettings).
    std::function<std::unique_ptr<QSettings>()> settings;
    Clock clock = systemClock();
    // Registers the automatic backup; setSchedule only stores the value without it.
    BackgroundTasks* tasks = nullptr;
    // How long a backup waits for a running backup or restore.
    std::chrono::milliseconds lockWait = BackupLock::screenWait;
    // How long a Drive request may go without a byte moving.
    std::chrono::milliseconds networkIdleTimeout{60000};
    // Called on the backup's own connection every few steps of its copy of the file: tests hold
    // the copy open with it.
    std::function<void(QSqlDatabase&)> duringCopy;
};

// Archives of the database and the pictures, the local backups kept of them, and the backup
// preferences. Every operation is synchronous: screens run them off the UI thread.
class BackupService {
public:
    static constexpr int keptBackups = 3;
    // Safety archives written before a restore, kept beside the backups.
    static constexpr int keptSafetyArchives = 3;

    explicit BackupService(BackupEnvironment environment);
    ~BackupService();

    // Where the next long operation (a backup, a temporary copy, a restore, an upload) reports its
    // steps; empty: it reports nothing. Called on the worker that runs it.
    void setProgress(ProgressSink sink) { progress_ = std::make_unique<ProgressTracker>(std::move(sink)); }
    // The same, reporting at most every `intervalMs` (0: every change, for tests of the steps).
    void setProgress(ProgressSink sink, int intervalMs)
    {
        progress_ = std::make_unique<ProgressTracker>(std::move(sink), intervalMs);
    }
    ProgressTracker& progress() { return *progress_; }

    // A dated archive in the backup target, verified, recorded, then the old ones there pruned.
    // Never throws: a failure comes back with its error.
    BackupResult createLocalBackup();
    // "kestova_backup.zip" in a folder only this process can read; replaced by each call. Throws.
    QString buildTempZip();
    // Sends an archive to the signed-in account's Drive: taken, or why not. Never throws.
    DriveUpload uploadFileToDrive(const QString& file, const QString& accessToken) const;
    // The same; a token Drive refuses is renewed once and the upload sent again.
    DriveUpload uploadFileToDrive(const QString& file, DriveToken& token) const;
    // The sign-in and Drive addresses and the OAuth client, from the preferences.
    GoogleConfig googleConfig() const;
    // The file the preferences live in.
    QString settingsFile() const;
    // The temporary copy, built while holding the backup lock. Throws.
    QString buildLockedTempZip();
    // An archive at `targetPath` (same content), its steps reported up to `progressEnd` of the
    // whole. Throws.
    void writeArchive(const QString& targetPath, double progressEnd = 1.0);
    // The same archive from a database snapshot already taken (deflated at the fastest level); with
    // `onlyPictures`, of the pictures only those (paths below images/), deflated at `pictureLevel`.
    void writeArchiveFromSnapshot(const QString& snapshotPath, const QString& targetPath,
                                  const std::optional<QSet<QString>>& onlyPictures = std::nullopt,
                                  int pictureLevel = 6) const;
    // The copy on a connection's own thread, from inside its job (the restore's safety copy, the
    // open connection's last work), page by page: the share of pages copied goes to progress(), an
    // end asked for stops it (and the part copied is removed). Throws.
    void copyOpenDatabase(QSqlDatabase& db, const QString& snapshotPath);
    // Takes a consistent, self-contained copy of the database into `snapshotPath` while the program
    // goes on writing. Throws.
    void snapshotDatabase(const QString& snapshotPath);
    // Throws when SQLite's quick_check finds the copy damaged: such a copy is no backup.
    static void checkSnapshot(const QString& snapshotPath);
    // The archive of the data as it was before a restore: the snapshot and, of the pictures, those
    // the restore replaces; written (deflated) into `folder`, where only the newest three are kept.
    // Gives its path. Throws.
    QString writeSafetyArchive(const QString& snapshotPath, const QSet<QString>& replacedPictures,
                               const QString& folder);

    // "kestova_backups" in the documents folder, created when missing.
    QString getBackupDir() const;
    // The chosen backup folder while it exists and can be written to, else the default folder
    // with a notice saying why (a removed USB stick is not created anew on the internal disk).
    BackupTarget backupTarget() const;
    // Plain files ending in ".zip" in the default and the chosen backup folder, newest first.
    QFileInfoList getLocalBackups() const;
    // In `folder`, keeps the three newest dated backups and the three newest safety archives;
    // other archives are never touched.
    void cleanOldBackups(const QString& folder) const;
    // Whether the name is that of a dated backup: kestova_backup_<yyyy-MM-ddTHH-mm-ss>.zip.
    static bool isDatedBackupName(const QString& fileName);
    // Whether the name is that of a safety archive: kestova_before_restore_<stamp>.zip.
    static bool isSafetyArchiveName(const QString& fileName);
    // "kestova_backup_" + the time as yyyy-MM-ddTHH-mm-ss + ".zip".
    static QString datedBackupName(const QDateTime& localTime);

    // 512B, 1.0KB, 2.5MB.
    static QString formatSize(qint64 bytes);

    BackupSchedule getSchedule() const;
    // Stores the value, then reschedules; a failed rescheduling propagates, the value stays stored.
    void setSchedule(BackupSchedule schedule);
    std::optional<QDateTime> getLastBackupTime() const;
    void setLastBackupTime(const QDateTime& time) const;
    bool getDriveAutoBackup() const;
    void setDriveAutoBackup(bool on) const;
    // The folder the person chose on the backup screen (see backupTarget).
    QString getBackupPath() const;
    void setBackupPath(const QString& path) const;
    QString nextBackupLabel() const;

    QString databaseFilePath() const { return databaseFile_; }
    QString documentsDir() const { return documents_; }
    QString tempDir() const;
    QString imagesDir() const;
    const BackupEnvironment& environment() const { return env_; }

private:
    std::unique_ptr<QSettings> settings() const;
    WorkFolder& privateTemp();

    BackupEnvironment env_;
    QString databaseFile_;
    QString documents_;
    std::unique_ptr<WorkFolder> temp_;
    std::unique_ptr<ProgressTracker> progress_ = std::make_unique<ProgressTracker>(ProgressSink());
};
