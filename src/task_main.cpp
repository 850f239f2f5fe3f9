// The background task program: runs one named task without a window. It uses the program's
// organisation and application names, so it finds the same database, pictures and preferences.
#include <QCoreApplication>
#include <QTextStream>

#include "services/backup/backup_lock.h"
#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "services/cloud/drive_auto_upload.h"
#include "services/cloud/google_credential_store.h"
#include "services/scheduler/nightly_backup_task.h"
#include "services/termination.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Kestova");
    QCoreApplication::setApplicationName("Kestova");
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: kestova-task <task name>\n";
        return 2;
    }
    // systemd stops a unit with SIGTERM: the backup stops at its next safe point and takes its
    // snapshot, its partial archive and the lock with it.
    Termination::install({});
    BackupEnvironment environment;
    environment.lockWait = BackupLock::taskWait;
    BackupService service(environment);
    // A backup must not take a database and pictures that a crashed restore left apart.
    BackupRestore::recoverInterrupted(service);
    KeychainCredentialStore keychain;
    const NightlyBackupTask::Upload upload = [&keychain](BackupService& backups) {
        return DriveAutoUpload::run(backups, keychain);
    };
    // A failed backup is a failed run in the timer's log.
    return NightlyBackupTask::run(arguments.at(1), service, upload) ? 0 : 1;
}
