// The backup screen: its two modes, backups made, listed, shared and deleted, the schedule, and
// restores that end in the restart prompt.

#include "ui/kit/confirm_dialog.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "services/notification_service.h"
#include "platform/backup_file_picker.h"
#include "providers/provider_scope.h"
#include "screens/backup/backup_screen.h"
#include "screens/backup/backup_widgets.h"
#include "screens/backup/restart_prompt.h"
#include "services/backup/backup_lock.h"
#include "ui/kit/progress_panel.h"
#include "data/database/sql.h"
#include "support/backup_fixture.h"
#include "support/contrast_checks.h"
#include "support/fake_share_service.h"
#include "support/manual_clock.h"
#include "support/navigator_window.h"

#include <QAccessible>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "support/hostile_pictures.h"
#include "support/wait_until.h"

namespace {

// Stands in for the file dialogs: pickArchive returns whatever archive holds and counts the calls,
// so a test can tell whether the import ever got as far as asking for a file.
class FakeBackupPicker : public BackupFilePicker {
public:
    // An empty value is what the import treats as "No file selected.".
    QString archive;
    QString folder;
    int archivePicks = 0;
    QString pickArchive(QWidget*) override
    {
        ++archivePicks;
        return archive;
    }
    QString pickFolder(QWidget*, const QString&) override { return folder; }
};

template <typename T>
T* topLevel()
{
    return shownTopLevel<T>();
}

class BackupScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Notifications are pointed at a bus connection that is never connected, so choosing a
        // schedule finds no notification server and shows its message bar.
        NotificationService::reset({[] { return QDBusConnection("never-connected"); }});
    }
    void TearDown() override
    {
        // Restart prompts and confirm dialogs are top-level windows outside the screen; deleting
        // them keeps a later test's topLevel lookup from finding a leftover one.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<RestartPrompt*>(widget) || qobject_cast<ConfirmDialog*>(widget))
                delete widget;
        }
        NotificationService::reset({});
    }

    // Injects the fixture's environment, the recording share service, the fake picker and a
    // relaunch counter before pushing the screen, then waits until it has loaded its backups and
    // schedule.
    BackupScreen* open(bool restoreOnly)
    {
        screen = new BackupScreen(scope, *navigator, restoreOnly);
        screen->setBackupEnvironment(fx.environment());
        screen->setShareService(&share);
        screen->setFilePicker(&picker);
        screen->setRelaunch([this] { ++relaunches; });
        navigator->push(screen);
        EXPECT_TRUE(waitUntil([&] { return screen->isLoaded(); }));
        return screen;
    }

    template <typename T = QWidget>
    T* find(const char* name)
    {
        return screen->findChild<T*>(name);
    }

    void tap(const char* name)
    {
        auto* tile = find<ActionTile>(name);
        ASSERT_NE(tile, nullptr) << name;
        QTest::mouseClick(tile, Qt::LeftButton);
    }

    // Waits for the dialog because some actions open it later than the tap, then presses one of
    // its two buttons.
    void answerConfirm(bool yes)
    {
        ASSERT_TRUE(waitUntil([] { return topLevel<ConfirmDialog>() != nullptr; }));
        auto* dialog = topLevel<ConfirmDialog>();
        (yes ? dialog->confirmButton() : dialog->cancelButton())->click();
    }

    // A finished run is neither busy nor showing a status that ends in an ellipsis, as "Creating
    // backup…" and "Restoring…" do.
    bool settled() { return !screen->isBusy() && !screen->statusText().endsWith("…"); }

    // An archive made from another shop's data, with one product named "Restored".
    QString otherShopsArchive()
    {
        // Adds one product to the second fixture's database and writes that shop to an archive in
        // the work folder, so a restore of it is visible as that product.
        other.database().helper().runSync([](QSqlDatabase& db) {
            QSqlQuery(db).exec("INSERT INTO products (id, name, created_at, updated_at) VALUES ('r', 'Restored', '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')");
        });
        BackupService service(other.environment());
        service.writeArchive(work.filePath("other.zip"));
        return work.filePath("other.zip");
    }

    BackupFixture fx;
    BackupFixture other;
    QTemporaryDir work;
    // Built from fx's database helper, so it must stay declared after fx.
    ProviderScope scope{fx.database().helper()};
    NavigatorWindow host;
    QWidget& window = host.window;
    Navigator* navigator = host.navigator;
    BackupScreen* screen = nullptr;
    RecordingShareService share;
    FakeBackupPicker picker;
    int relaunches = 0;
};

TEST_F(BackupScreenTest, RestoreOnlyModeShowsOnlyTheRestoreParts)
{
    struct Mode {
        bool restoreOnly;
        QString title;
    };
    // The same fixture opens the screen once in each mode and pops it before the next.
    for (const Mode& mode : {Mode{false, "Backup & Restore"}, Mode{true, "Restore Backup"}}) {
        open(mode.restoreOnly);
        EXPECT_EQ(screen->title(), mode.title);
        EXPECT_EQ(find("autoBackupCard") != nullptr, !mode.restoreOnly);
        EXPECT_EQ(find("backupNowTile") != nullptr, !mode.restoreOnly);
        EXPECT_EQ(find("exportTile") != nullptr, !mode.restoreOnly);
        EXPECT_TRUE(find("importTile")->isVisible());
        EXPECT_TRUE(find("includedCard")->isVisible());
        EXPECT_FALSE(find("statusCard")->isVisible());
        navigator->pop();
    }
}

TEST_F(BackupScreenTest, BackupNowListsTheBackupWhichCanBeSharedAndDeleted)
{
    open(false);
    EXPECT_FALSE(find("savedBackupsCard")->isVisible());
    tap("backupNowTile");
    ASSERT_TRUE(waitUntil([&] { return settled() && find("savedBackupsCard")->isVisible(); }));
    // The newest backup as the service lists it; value(0) gives an empty QFileInfo if the list
    // were empty, and the size check then fails.
    const QFileInfo made = BackupService(fx.environment()).getLocalBackups().value(0);
    EXPECT_EQ(screen->statusText(), QString("Backup saved ✓  (%1)").arg(BackupService::formatSize(made.size())));
    EXPECT_FALSE(screen->statusIsError());
    EXPECT_EQ(find<QLabel>("savedBackupsHeading")->text(), "Saved backups (1)");
    EXPECT_TRUE(find<QLabel>("backupEntrySubtitle")->text().endsWith("  ·  " + made.fileName()));

    auto* menu = find<QToolButton>("backupEntryMenu")->menu();
    menu->findChild<QAction*>("shareAction")->trigger();
    ASSERT_EQ(share.shares.size(), 1);
    EXPECT_EQ(share.shares[0].fileName, made.fileName());
    EXPECT_EQ(share.shares[0].bytes, readWholeFile(made.filePath()));

    // The confirm dialog is already up once the action returns, so it is looked up without
    // waiting.
    menu->findChild<QAction*>("deleteAction")->trigger();
    auto* dialog = topLevel<ConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(), QString("Delete \"%1\"? This cannot be undone.").arg(made.fileName()));
    answerConfirm(true);
    ASSERT_TRUE(waitUntil([&] { return !find("savedBackupsCard")->isVisible(); }));
    EXPECT_EQ(screen->statusText(), "Backup deleted.");
    EXPECT_FALSE(QFileInfo::exists(made.filePath()));
}

// The page's actions read as frames to a screen reader: each is a button under its own title, in
// the Tab order and pressed by Return and Space.
TEST_F(BackupScreenTest, TheActionsAreButtonsPressedByKeys)
{
    open(false);
    const struct {
        const char* tile;
        const char* name;
    } actions[] = {
        {"backupNowTile", "Backup Now"}, {"exportTile", "Export & Share"}, {"importTile", "Import from File"},
        {"driveBackupTile", "Backup to Google Drive"}, {"driveRestoreTile", "Restore from Google Drive"},
    };
    // Each tile must expose the Button role with its title as its name and take focus from Tab.
    for (const auto& action : actions) {
        auto* tile = find<ActionTile>(action.tile);
        ASSERT_NE(tile, nullptr) << action.tile;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tile);
        ASSERT_NE(face, nullptr) << action.tile;
        EXPECT_EQ(face->role(), QAccessible::Button) << action.tile;
        EXPECT_EQ(face->text(QAccessible::Name), action.name);
        EXPECT_TRUE(tile->focusPolicy() & Qt::TabFocus) << action.tile;
    }
    // Key clicks reach the tile only while the window is active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* exportTile = find<ActionTile>("exportTile");
    exportTile->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // Counted per key, so Return and Space must each produce exactly one more share.
        const qsizetype before = share.shares.size();
        QTest::keyClick(exportTile, key);
        EXPECT_TRUE(waitUntil([&] { return settled() && share.shares.size() == before + 1; })) << key;
    }
}

// The page's scroll area was the first Tab stop, with no ring to show it: every stop is a control.
TEST_F(BackupScreenTest, EveryTabStopOfThePageIsAControl)
{
    open(false);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    screen->setFocus(Qt::OtherFocusReason);
    QStringList stops;
    // Tabs up to 40 times, which is enough to cycle through the page. It records each distinct
    // stop inside the screen by object name and skips the focus once it lands outside the screen.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !screen->isAncestorOf(focused) || stops.contains(focused->objectName()))
            continue;
        stops << focused->objectName();
        EXPECT_EQ(qobject_cast<QAbstractScrollArea*>(focused), nullptr) << focused->objectName().toStdString();
    }
    EXPECT_TRUE(stops.contains("backupNowTile")) << stops.join(", ").toStdString();
}

// Backup Now disables the tiles while it runs: the focus went on down the chain to the top bar's
// Back, so that the next Return left the page. It stays on the tile pressed.
TEST_F(BackupScreenTest, TheFocusStaysOnBackupNowWhileAndAfterItRuns)
{
    open(false);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    BackupEnvironment slow = fx.environment();
    // A five-second lock wait lets the backup sit busy behind the lock taken below while the focus
    // is inspected.
    slow.lockWait = std::chrono::milliseconds(5000);
    screen->setBackupEnvironment(slow);
    // Holds the database file's backup lock without waiting, so the tapped backup must queue
    // behind it.
    auto other = std::make_unique<BackupLock>(fx.database().filePath(), std::chrono::milliseconds(0));
    ASSERT_TRUE(other->locked());
    auto* tile = find<ActionTile>("backupNowTile");
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return screen->isBusy(); }));
    QWidget* meanwhile = QApplication::focusWidget();
    EXPECT_TRUE(meanwhile == screen || screen->isAncestorOf(meanwhile))
        << (meanwhile ? meanwhile->metaObject()->className() : "nothing");
    // Releasing the lock lets the waiting backup finish within its five seconds; the poll allows
    // ten.
    other.reset();
    ASSERT_TRUE(waitUntil([&] { return settled(); }, 10000));
    EXPECT_TRUE(screen->statusText().startsWith("Backup saved")) << screen->statusText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), tile);
}

// While a backup runs its status card shows it working, not the success mark it ends with.
TEST_F(BackupScreenTest, ARunningBackupShowsItIsWorkingAndTheCheckMarkOnlyOnceItSucceeded)
{
    open(false);
    BackupEnvironment slow = fx.environment();
    slow.lockWait = std::chrono::milliseconds(5000);
    screen->setBackupEnvironment(slow);
    ASSERT_TRUE(waitUntil([&] { return screen->isLoaded(); }));
    // Another backup holds the file: this one waits for it, busy.
    auto other = std::make_unique<BackupLock>(fx.database().filePath(), std::chrono::milliseconds(0));
    ASSERT_TRUE(other->locked());
    tap("backupNowTile");
    ASSERT_TRUE(waitUntil([&] { return screen->isBusy() && screen->statusText() == "Creating backup…"; }));
    EXPECT_EQ(screen->statusText(), "Creating backup…");
    EXPECT_TRUE(find("statusCard")->isVisible());
    EXPECT_EQ(find("statusIcon")->property("iconName").toString(), "schedule");
    EXPECT_TRUE(find<ProgressPanel>("busyIndicator")->isVisible());

    other.reset();
    ASSERT_TRUE(waitUntil([&] { return settled(); }, 10000));
    EXPECT_TRUE(screen->statusText().startsWith("Backup saved ✓")) << screen->statusText().toStdString();
    EXPECT_EQ(find("statusIcon")->property("iconName").toString(), "check_circle");
    EXPECT_FALSE(find("busyIndicator")->isVisible());
}

TEST_F(BackupScreenTest, ChoosingAScheduleRegistersItAndShowsWhenItRuns)
{
    open(false);
    EXPECT_FALSE(find("scheduleDetails")->isVisible());
    auto* combo = find<QComboBox>("scheduleCombo");
    // setCurrentIndex does not emit activated, which is the user-choice signal the screen listens
    // to, so it is emitted by hand. Index 1 registers the daily schedule.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // With no notification server, choosing a schedule warns about notifications for five seconds.
    ASSERT_NE(MessageBar::current(screen), nullptr) << "no notification server here";
    EXPECT_EQ(MessageBar::current(screen)->text(),
              "Allow notifications in your device Settings so backup alerts can be delivered.");
    EXPECT_EQ(MessageBar::current(screen)->durationMs(), 5000);
    ASSERT_TRUE(waitUntil([&] { return find("scheduleDetails")->isVisible(); }));
    ASSERT_EQ(fx.scheduler.registrations.size(), 1);
    EXPECT_EQ(fx.scheduler.registrations[0].schedule, BackupSchedule::daily);
    EXPECT_TRUE(find<InfoRow>("nextRunRow")->value().startsWith("Next backup: "));
    EXPECT_EQ(find<QLabel>("scheduleHint")->text(), "test hint");
    EXPECT_FALSE(find("lastBackupRow")->isVisible());
    EXPECT_EQ(find<QLabel>("backupFolderText")->accessibleName(), "Default (app storage)");

    picker.folder = work.filePath("chosen");
    QTest::mouseClick(find<QPushButton>("changeFolderButton"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>("backupFolderText")->accessibleName(), picker.folder);
    EXPECT_EQ(BackupService(fx.environment()).getBackupPath(), picker.folder);

    // The refusal makes the next registration fail. The bar is dismissed so the null check after
    // choosing Off shows that Off raised no new one.
    fx.scheduler.refusal = "timer refused";
    MessageBar::current(screen)->dismiss();
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_EQ(MessageBar::current(screen), nullptr) << "Off asks nothing of notifications";
    ASSERT_TRUE(waitUntil([&] { return screen->statusText() == "Schedule failed: timer refused"; }));
    EXPECT_TRUE(screen->statusIsError());

    // The next change that goes through clears the stale failure.
    fx.scheduler.refusal.clear();
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    ASSERT_TRUE(waitUntil([&] { return fx.scheduler.registrations.size() == 2 && screen->statusText().isEmpty(); }));
    EXPECT_FALSE(find("statusCard")->isVisible());
}

TEST_F(BackupScreenTest, BackupNowWritesToTheChosenFolderOrSaysWhereItWent)
{
    picker.folder = work.filePath("stick");
    ASSERT_TRUE(QDir().mkpath(picker.folder));
    BackupService(fx.environment()).setBackupPath(picker.folder);
    open(false);
    tap("backupNowTile");
    ASSERT_TRUE(waitUntil([&] { return settled() && find("savedBackupsCard")->isVisible(); }));
    EXPECT_TRUE(screen->statusText().startsWith("Backup saved ✓  (")) << qPrintable(screen->statusText());
    EXPECT_FALSE(screen->statusText().contains("not available"));
    // Exactly one archive matching the backup name pattern lands in the chosen folder.
    EXPECT_EQ(QDir(picker.folder).entryList({"kestova_backup_*.zip"}, QDir::Files).size(), 1);

    // The stick is unplugged: the default folder, said in the status; the list shows both.
    ASSERT_TRUE(QDir(picker.folder).removeRecursively());
    tap("backupNowTile");
    ASSERT_TRUE(waitUntil([&] { return settled() && screen->statusText().contains("not available"); }));
    // With the chosen folder gone, the backup falls back to the default folder. The status keeps
    // the success line and appends a second line naming both folders, and it is not an error.
    const QString local = BackupService(fx.environment()).getBackupDir();
    EXPECT_TRUE(screen->statusText().endsWith(
        QString("\nThe backup folder %1 is not available, so the backup went to %2.").arg(picker.folder, local)))
        << qPrintable(screen->statusText());
    EXPECT_FALSE(screen->statusIsError());
    EXPECT_EQ(QDir(local).entryList({"kestova_backup_*.zip"}, QDir::Files).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(picker.folder));
}

TEST_F(BackupScreenTest, ADamagedDatabaseIsReportedAsAFailedBackup)
{
    // The database file is spoiled before the screen opens, so the backup's check reports it
    // damaged and no saved backup is listed.
    fx.damageDatabase();
    open(false);
    tap("backupNowTile");
    ASSERT_TRUE(waitUntil([&] { return settled() && !screen->statusText().isEmpty(); }));
    EXPECT_TRUE(screen->statusText().startsWith("Backup failed: The database is damaged (")) << qPrintable(screen->statusText());
    EXPECT_TRUE(screen->statusIsError());
    EXPECT_TRUE(find("statusCard")->isVisible());
    EXPECT_FALSE(find("savedBackupsCard")->isVisible());
}

TEST_F(BackupScreenTest, ExportSharesTheTemporaryCopy)
{
    // A document under images gives the export some content besides the database.
    fx.writeDocument("images/a.jpg", "picture");
    open(false);
    tap("exportTile");
    ASSERT_TRUE(waitUntil([&] { return screen->statusText() == "Backup shared."; }));
    ASSERT_EQ(share.shares.size(), 1);
    EXPECT_EQ(share.shares[0].fileName, "kestova_backup.zip");
    // "PK" opens every ZIP file, so the shared bytes are an archive.
    EXPECT_TRUE(share.shares[0].bytes.startsWith("PK"));

    // A Failed answer from the share service ends the export with the status checked below and
    // leaves the screen idle.
    share.answer = ShareOutcome::Kind::Failed;
    tap("exportTile");
    ASSERT_TRUE(waitUntil([&] { return screen->statusText() == "Export failed: disk full"; }));
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(BackupScreenTest, ImportAsksFirstAndReportsEachOutcome)
{
    open(false);
    // Cancelling the confirmation must stop before any file is asked for.
    tap("importTile");
    answerConfirm(false);
    EXPECT_EQ(picker.archivePicks, 0);

    tap("importTile");
    answerConfirm(true);
    EXPECT_EQ(screen->statusText(), "No file selected.");

    // A file with a .zip name but plain text inside is refused as unreadable, and no restart
    // prompt follows.
    picker.archive = work.filePath("notes.zip");
    QFile notes(picker.archive);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not an archive");
    notes.close();
    tap("importTile");
    answerConfirm(true);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_TRUE(screen->statusText().startsWith("Import failed: Not a readable ZIP archive")) << screen->statusText().toStdString();
    EXPECT_TRUE(screen->statusIsError());
    EXPECT_EQ(topLevel<RestartPrompt>(), nullptr);
}

TEST_F(BackupScreenTest, ASuccessfulRestoreEndsInTheRestartPrompt)
{
    picker.archive = otherShopsArchive();
    open(true);
    tap("importTile");
    answerConfirm(true);
    // Only a restore that succeeded shows the restart prompt.
    ASSERT_TRUE(waitUntil([&] { return topLevel<RestartPrompt>() != nullptr; }));
    EXPECT_EQ(screen->statusText(), "Restore complete!");
    EXPECT_TRUE(find("continueToAppButton")->isVisible());
    EXPECT_FALSE(screen->isBusy());

    auto* prompt = topLevel<RestartPrompt>();
    // Escape leaves the prompt up; only its restart button acts, calling the injected relaunch
    // once.
    QTest::keyClick(prompt, Qt::Key_Escape);
    EXPECT_TRUE(prompt->isVisible()) << "the prompt cannot be dismissed";
    QTest::mouseClick(prompt->findChild<QPushButton*>("restartNowButton"), Qt::LeftButton);
    EXPECT_EQ(relaunches, 1);
}

// A shop kept in UTF-16 by another tool is a Kestova backup all the same; a picture larger than a
// photo is left out of it, the one that fits restored.
TEST_F(BackupScreenTest, AShopKeptInUtf16RestoresWithoutThePictureTooLargeToShow)
{
    picker.archive = work.filePath("utf16.zip");
    // A real 40×30 picture next to a file that is only a PNG header claiming 30000×30000 pixels.
    const QByteArray photo = greyPng(40, 30);
    ASSERT_TRUE(writeZipArchive(picker.archive, {{"kestova.db", utf16ShopDatabase({"Restored"})},
                                                 {"images/bomb.png", pngHeaderOnly(30000, 30000)},
                                                 {"images/photo.png", photo}}));
    open(true);
    tap("importTile");
    answerConfirm(true);
    // A restore's checks take their time on a loaded machine.
    ASSERT_TRUE(waitUntil([&] { return topLevel<RestartPrompt>() != nullptr || (settled() && screen->statusIsError()); },
                          60000));
    EXPECT_EQ(screen->statusText(), "Restore complete!");
    // The restored database is stored as UTF-8 even though the archive held UTF-16.
    EXPECT_EQ(textEncodingOf(fx.database().filePath()), "UTF-8");
    DatabaseHelper live(fx.database().filePath());
    EXPECT_EQ(live.runSync([](QSqlDatabase& db) {
        QSqlQuery q = Sql::exec(db, "SELECT name FROM products");
        return q.next() ? q.value(0).toString() : QString();
    }), "Restored");
    // The oversized picture is not extracted, while the real one comes back byte for byte.
    EXPECT_FALSE(QFileInfo::exists(fx.images() + "/bomb.png"));
    EXPECT_EQ(fx.readDocument("images/photo.png"), photo);
}

TEST_F(BackupScreenTest, ARestoreThatFailsAfterClosingTheDatabaseShowsItsErrorAndGoesOn)
{
    picker.archive = otherShopsArchive();
    open(false);
    ManualClock clock(QDateTime(QDate(2025, 5, 2), QTime(8, 0, 0)));
    BackupEnvironment env = fx.environment();
    // A fixed clock makes the name of the safety archive predictable.
    env.clock = clock.clock();
    screen->setBackupEnvironment(env);
    ASSERT_TRUE(waitUntil([&] { return screen->isLoaded(); }));
    // The safety archive cannot be written (as on a full disk): by then the connection is closed.
    ASSERT_TRUE(QDir().mkpath(QDir(BackupService(env).getBackupDir()).filePath("kestova_before_restore_2025-05-02T08-00-00.zip")));
    // The database bytes are captured so the test can check that the failed restore left the file
    // as it was.
    const QByteArray before = fx.checkpointedDatabase();

    tap("importTile");
    answerConfirm(true);
    ASSERT_TRUE(waitUntil([&] { return settled() && screen->statusText().startsWith("Import failed: "); }))
        << qPrintable(screen->statusText());
    EXPECT_TRUE(screen->statusIsError());
    QTest::qWait(50); // no prompt comes within a while: a fixed wait is the check
    EXPECT_EQ(topLevel<RestartPrompt>(), nullptr) << "no \"Restore Complete\" for a failed restore";
    EXPECT_EQ(readWholeFile(fx.database().filePath()), before);
    int products = -1;
    // The query runs only if the connection was reopened after the failure. Zero products means
    // the other shop's product never arrived.
    EXPECT_NO_THROW(products = fx.database().helper().runSync([](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec("SELECT COUNT(*) FROM products");
        return q.next() ? q.value(0).toInt() : -1;
    })) << "the database is open again";
    EXPECT_EQ(products, 0);
}

TEST_F(BackupScreenTest, ThePromptComesEvenWhenTheScreenClosedDuringTheRestore)
{
    open(false);
    tap("backupNowTile");
    ASSERT_TRUE(waitUntil([&] { return settled() && find("savedBackupsCard")->isVisible(); }));
    auto* menu = find<QToolButton>("backupEntryMenu")->menu();
    // Restores the backup just made, so the restore runs while the screen can still be closed
    // under it.
    menu->findChild<QAction*>("restoreAction")->trigger();
    answerConfirm(true);
    EXPECT_EQ(screen->statusText(), "Restoring…");
    EXPECT_TRUE(screen->isBusy());
    navigator->pop(); // closed before the restore finished
    // The prompt and the relaunch it calls must outlive the popped screen.
    ASSERT_TRUE(waitUntil([] { return topLevel<RestartPrompt>() != nullptr; }));
    QTest::mouseClick(topLevel<RestartPrompt>()->findChild<QPushButton*>("restartNowButton"), Qt::LeftButton);
    EXPECT_EQ(relaunches, 1);
}

} // namespace

#include "ui/theme/app_theme.h"

namespace {

// Writes PNGs of the screen when KESTOVA_SCREENSHOTS names a folder (for looking at by hand).
// The blue and red tile titles sank into the dark cards ("Import from File" at about 2:1).
TEST_F(BackupScreenTest, TileTitlesAndHeadersReadInBothThemes)
{
    // Each theme is applied before the screen opens, so the tiles are built in it. The light theme
    // is restored at the end for later tests.
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        open(false);
        const QList<ActionTile*> tiles = screen->findChildren<ActionTile*>();
        ASSERT_GE(tiles.size(), 3);
        for (ActionTile* tile : tiles) {
            // The tile's title is its second label, and its text must equal the tile's accessible
            // name.
            auto* title = tile->findChildren<QLabel*>().value(1);
            ASSERT_NE(title, nullptr);
            ASSERT_EQ(title->text(), tile->accessibleName());
            // Polishing applies the style, so the palette read next is the one the label is drawn
            // with.
            title->ensurePolished();
            // 4.5:1 is the usual minimum contrast for normal-size text, measured here against the
            // card fill.
            EXPECT_GE(AppTheme::contrastRatio(title->palette().color(QPalette::WindowText), theme.cardFill), 4.5)
                << tile->objectName().toStdString() << (theme.dark ? " dark" : " light");
        }
        // Section headers sit on the page background, not on a card, so they are measured against
        // that.
        for (SectionHeader* header : screen->findChildren<SectionHeader*>()) {
            header->ensurePolished();
            EXPECT_GE(AppTheme::contrastRatio(header->palette().color(QPalette::WindowText), theme.pageBackground), 4.5)
                << header->accessibleName().toStdString() << (theme.dark ? " dark" : " light");
        }
        navigator->pop();
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// Every text and icon of the screen, its saved backups and its status card among them, reads in
// either theme, as opened in it and after a switch to it while open.
TEST_F(BackupScreenTest, ReadsInBothThemesAndAfterASwitch)
{
    // A weekly schedule and one existing backup make the schedule details and the saved backups
    // list show.
    BackupService(fx.environment()).setSchedule(BackupSchedule::weekly);
    ASSERT_TRUE(BackupService(fx.environment()).createLocalBackup().success);
    for (bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), nullptr, 0);
        open(false);
        // The tap brings up the status card, so it is checked as well.
        tap("backupNowTile");
        ASSERT_TRUE(waitUntil([&] { return settled() && find("statusCard")->isVisible(); }));
        // Tall enough that nothing waits below the fold.
        window.resize(1024, 2000);
        QCoreApplication::processEvents();
        // The helper checks the texts and icons in the current theme and again after switching
        // themes while the screen is open.
        EXPECT_TRUE(readsAcrossASwitch(screen, &window));
        navigator->pop();
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

TEST_F(BackupScreenTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
    // The test fails unless the environment variable names a folder, so it is meant to run only on
    // request.
    ASSERT_FALSE(folder.isEmpty()) << "set KESTOVA_SCREENSHOTS to a folder to write them";
    BackupService(fx.environment()).setSchedule(BackupSchedule::weekly);
    ASSERT_TRUE(BackupService(fx.environment()).createLocalBackup().success);
    for (bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        for (QSize size : {QSize(1024, 600), QSize(1920, 1200)}) {
            for (bool restoreOnly : {false, true}) {
                open(restoreOnly);
                window.resize(size);
                // Dropping the scroll area's minimum height lets the 600-pixel-tall window size
                // hold.
                screen->findChild<QWidget*>("backupScroll")->setMinimumHeight(0);
                QCoreApplication::processEvents();
                QImage image(size, QImage::Format_ARGB32);
                window.render(&image);
                // Names each image by theme, size and mode, for example
                // backup_dark_1024x600_restore.png for the dark theme, the small size and
                // restore-only mode.
                EXPECT_TRUE(image.save(QString("%1/backup_%2_%3x%4%5.png")
                               .arg(folder, dark ? "dark" : "light")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(restoreOnly ? "_restore" : "")));
                navigator->pop();
            }
        }
    }
    AppTheme::apply(AppTheme::lightTheme());
}

} // namespace
