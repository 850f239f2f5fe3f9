#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QPushButton>
#include <QThread>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "app.h"
#include "core/utils/app_assets.h"
#include "platform/program_restart.h"
#include "platform/single_instance.h"
#include "screens/backup/restart_prompt.h"
#include "screens/main_shell/main_shell.h"
#include "services/backup/backup_leftovers.h"
#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "services/reminder_rearm.h"
#include "services/scheduler/backup_scheduling.h"
#include "services/termination.h"
#include "data/database/database_helper.h"
#include "data/repositories/followup_repository.h"
#include "providers/provider_scope.h"

namespace {

// How long the program may take to end once its loop is over before it ends without finishing
// (as a crash would): a restart must not wait on a program that never goes.
constexpr std::chrono::seconds endingBound{30};

// Pacing for the tests that run the program, from its environment; -1 when not set.
int pacingMs(const char* name)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue(name, &ok);
    return ok && ms >= 0 ? ms : -1;
}

// A start from the desktop has no terminal: the desktop's notifications say it too, when there are any.
void tellStillClosing(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusMessage notify = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("Notify"));
    notify << QStringLiteral("Kestova") << uint(0) << QStringLiteral(KESTOVA_DESKTOP_ID) << QStringLiteral("Kestova")
           << SingleInstance::closingMessage() << QStringList() << QVariantMap() << int(-1);
    QDBusConnection::sessionBus().call(notify, QDBus::Block, 2000);
}

struct Restart {
    QString program;
    QStringList arguments;
};

int runWindow(int argc, char** argv, SingleInstance& instance, Restart& restart)
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(KESTOVA_VERSION));
    QApplication::setWindowIcon(QIcon(AppAssets::filePath(QStringLiteral("images/app_icon.png"))));
    // Ties the window to the installed desktop entry (Wayland's app id), and so to its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTOVA_DESKTOP_ID));
    restart.program = QCoreApplication::applicationFilePath();
    restart.arguments = QCoreApplication::arguments().mid(1);
    // A session that ends sends SIGTERM: the program ends as when its window closes, so a backup
    // under way stops and removes what it wrote, and its temporary folder goes with it. What the
    // database runs is stopped once the database exists.
    std::function<void()> stopDatabase;
    Termination::install([&stopDatabase] {
        if (stopDatabase)
            stopDatabase();
        // Queued, so that a request seen before the main loop runs still ends it.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    });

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
    if (const int pauseMs = pacingMs("KESTOVA_TEST_PAGE_PAUSE_MS"); pauseMs >= 0)
        MainShell::setPageBuiltHook([pauseMs] {
            // Said before the pause: a test counts the pages built after its stop.
            std::fputs("[SHELL] page built\n", stderr);
            QThread::msleep(pauseMs);
        });
    ProviderScope scope(database);
    KestovaApp root(scope);
    root.start();
    QObject::connect(&instance, &SingleInstance::raiseRequested, &root, &KestovaApp::raiseWindow);
    instance.listen();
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
    if (const int restartMs = pacingMs("KESTOVA_TEST_RESTART_AFTER_MS"); restartMs >= 0) {
        // "Restart Now" pressed on the Restore Complete prompt, once; the new copy does not.
        QTimer::singleShot(restartMs, &root, [&root] {
            qunsetenv("KESTOVA_TEST_RESTART_AFTER_MS");
            RestartPrompt* prompt = RestartPrompt::open(root.window(), &RestartPrompt::relaunchProgram);
            qInfo("Restart Now");
            prompt->findChild<QPushButton*>(QStringLiteral("restartNowButton"))->click();
        });
    }
    // A request that came during the start ends the program before its loop begins.
    const int status = Termination::requested() ? 0 : app.exec();
    // Ending from here on: a later start is refused at once and waits for the folder, and the
    // window goes now, not after the work below.
    instance.stopListening();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QGuiApplication::sync();
    std::thread([status, restart] {
        std::this_thread::sleep_for(endingBound);
        qWarning("Kestova did not end in time; ending without finishing");
        // The folder's lock goes with the process: the new copy takes it over from the dead owner.
        if (ProgramRestart::requested())
            ProgramRestart::startAgain(restart.program, restart.arguments);
        std::_Exit(status);
    }).detach();
    if (Termination::requested())
        qInfo().noquote() << Termination::stoppedMessage();
    if (const int endMs = pacingMs("KESTOVA_TEST_END_PAUSE_MS"); endMs >= 0)
        QThread::msleep(endMs);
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

} // namespace

int main(int argc, char** argv)
{
    // From the first moment: a stop while the program starts ends it as a later one does.
    Termination::catchSignals();
    QCoreApplication::setOrganizationName("Kestova");
    QCoreApplication::setApplicationName("Kestova");

    // One window per data folder: two would each write what they read back over the other's
    // sales. A second start brings the running window to the front and ends here, before it
    // loads the window's platform, fonts and theme.
    SingleInstance::Waits waits;
    if (const int waitMs = pacingMs("KESTOVA_INSTANCE_WAIT_MS"); waitMs >= 0)
        waits.lock = std::chrono::milliseconds(waitMs);
    SingleInstance instance(QFileInfo(DatabaseHelper::defaultFilePath()).absolutePath(), waits);
    const SingleInstance::Claim claim = instance.claim();
    if (claim == SingleInstance::Claim::secondary)
        return 0;
    if (claim == SingleInstance::Claim::closing) {
        tellStillClosing(argc, argv);
        return 1;
    }
    if (claim == SingleInstance::Claim::unknown)
        qWarning() << "Starting without the one-window check:" << instance.error();

    Restart restart;
    const int status = runWindow(argc, argv, instance, restart);
    // "Restart Now": the new copy starts once the folder is free, so that it finds no one there.
    instance.release();
    if (ProgramRestart::requested() && !Termination::requested())
        ProgramRestart::startAgain(restart.program, restart.arguments);
    return status;
}
