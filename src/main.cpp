#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <functional>

#include "app.h"
#include "core/utils/app_assets.h"
#include "platform/single_instance.h"
#include "services/backup/backup_leftovers.h"
#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "services/reminder_rearm.h"
#include "services/scheduler/backup_scheduling.h"
#include "services/termination.h"
#include "data/database/database_helper.h"
#include "data/repositories/followup_repository.h"
#include "providers/provider_scope.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Kestova");
    QApplication::setApplicationName("Kestova");
    QApplication::setApplicationVersion(QStringLiteral(KESTOVA_VERSION));
    QApplication::setWindowIcon(QIcon(AppAssets::filePath(QStringLiteral("images/app_icon.png"))));
    // Ties the window to the installed desktop entry (Wayland's app id), and so to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTOVA_DESKTOP_ID));
    // A session that ends sends SIGTERM: the program ends as when its window closes, so a backup
    // under way stops and removes what it wrote, and its temporary folder goes with it. Caught from
    // here on; what the database runs is stopped once the database exists.
    std::function<void()> stopDatabase;
    Termination::install([&stopDatabase] {
        if (stopDatabase)
            stopDatabase();
        // Queued, so that a request seen before the main loop runs still ends it.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });

    // One window per data folder: two would each write what they read back over the other's
    // sales. A second start brings the running window to the front and ends here.
    SingleInstance instance(QFileInfo(DatabaseHelper::defaultFilePath()).absolutePath());
    const SingleInstance::Claim claim = instance.claim();
    if (claim == SingleInstance::Claim::secondary)
        return 0;
    if (claim == SingleInstance::Claim::unknown)
        qWarning() << "Starting without the one-window check:" << instance.error();

    // A restore that a crash cut short is finished or undone before anything opens the file.
    BackupRestore::recoverInterrupted(BackupService(BackupEnvironment{}));
    // The Qt SQLite driver is built in; the helper opens the file lazily on its own thread.
    DatabaseHelper database;
    // The copy of a backup, the filling of the kept sums, an upgrade: stopped at once, not waited for.
    stopDatabase = [&database] {
        database.stopPreparingReports();
        database.interrupt();
    };
    if (Termination::requested())
        stopDatabase();
    ProviderScope scope(database);
    KestovaApp root(scope);
    root.start();
    QObject::connect(&instance, &SingleInstance::raiseRequested, &root, &KestovaApp::raiseWindow);
    // Neither the desktop nor a missing user manager keeps what this program armed last time.
    QTimer::singleShot(0, &root, [&scope, &root, &database] {
        scope.extension<BackupScheduling>().rearm();
        rearmFollowupReminders(&root, scope.extension<FollowupRepository>());
        // What a killed backup or restore left, off the window's thread: it can be gigabytes.
        BackupEnvironment environment;
        environment.databaseFilePath = database.filePath();
        (void)QtConcurrent::run([environment] {
            BackupService service(environment);
            BackupLeftovers::remove(service);
        });
    });
    // A request that came during the start ends the program before its loop begins.
    const int status = Termination::requested() ? 0 : app.exec();
    // The window is gone: a file still being prepared for reports is left as it was (the next
    // start prepares it again) instead of keeping the process, and the file, busy until the end.
    database.stopPreparingReports();
    if (Termination::requested())
        database.interrupt();
    // Work still running off the window's thread (a backup, a restore) ends before the database
    // it uses is closed.
    QThreadPool::globalInstance()->waitForDone();
    return status;
}
