// A job of the backup screen goes on after the owner leaves it: shown as it runs when the screen
// is opened again, and its outcome told in the window's message bar wherever the owner is then.

#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/ui/progress_panel.h"
#include "providers/provider_scope.h"
#include "screens/backup/backup_screen.h"
#include "screens/backup/backup_widgets.h"
#include "screens/main_shell/main_shell.h"
#include "services/notification_service.h"
#include "support/backup_fixture.h"
#include "support/case_names.h"
#include "support/fake_share_service.h"
#include "support/google_fixture.h"
#include "support/navigator_window.h"
#include "support/wait_until.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Holds a backup's copy of the file open until released, as a large shop's copy takes minutes.
// Released when it goes, and the workers waited for, before the database they read goes.
struct HeldBackupCopy {
    std::atomic<bool> reading{false};
    std::atomic<bool> released{false};

    void hold()
    {
        reading = true;
        // A broken test ends the hold on its own.
        const QDeadlineTimer giveUp(60000);
        while (!released && !giveUp.hasExpired())
            QThread::msleep(5);
    }

    ~HeldBackupCopy()
    {
        released = true;
        QThreadPool::globalInstance()->waitForDone();
    }
};

// Records over which widget the share was offered: the screen that started the export is gone.
class WindowShareService : public RecordingShareService {
public:
    QPointer<QWidget> askedOver;

    ShareOutcome shareFile(QWidget* parent, const QString& sourcePath, const QString& fileName) override
    {
        askedOver = parent;
        return RecordingShareService::shareFile(parent, sourcePath, fileName);
    }
};

struct LeftJob {
    const char* label;
    const char* tile;
    bool damaged;
    QString outcomeStart;
};

class LeavingABackupJobTest : public ::testing::TestWithParam<LeftJob> {
protected:
    void SetUp() override
    {
        NotificationService::reset({[] { return QDBusConnection("never-connected"); }});
        if (GetParam().damaged)
            fx.damageDatabase();
        env = fx.environment();
        env.duringCopy = [held = &held](QSqlDatabase&) { held->hold(); };
        // A remembered Google account and a Drive that takes every upload.
        google.store.entry = GoogleCredential{GoogleFixture::refreshToken, GoogleFixture::email};
        google.server.answer("POST", "/upload/drive/v3/files", {201, R"({"id":"x"})"});
        signIn = std::make_unique<GoogleSignIn>(google.environment());
        shell = new MainShell(scope, *navigator);
        navigator->push(shell);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { NotificationService::reset({}); }

    // Settings, then its "Backup & Restore" row by keyboard.
    BackupScreen* openFromSettings()
    {
        shell->setCurrentIndex(MainShell::SettingsPage);
        auto* row = shell->page(MainShell::SettingsPage)->findChild<QAbstractButton*>("backupRow");
        EXPECT_NE(row, nullptr);
        if (!row)
            return nullptr;
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row, Qt::Key_Space);
        auto* screen = qobject_cast<BackupScreen*>(navigator->currentRoute());
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        screen->setBackupEnvironment(env);
        screen->setShareService(&share);
        screen->setGoogleSignIn(signIn.get());
        EXPECT_TRUE(waitUntil([&] { return screen->isLoaded(); }));
        return screen;
    }

    // Back to the shell, on another page.
    void leaveFor(MainShell::Page page)
    {
        ASSERT_TRUE(navigator->pop());
        shell->setCurrentIndex(page);
    }

    static QList<ActionTile*> jobTiles(BackupScreen* screen)
    {
        QList<ActionTile*> tiles;
        for (const char* name : {"backupNowTile", "exportTile", "importTile", "driveBackupTile", "driveRestoreTile"})
            tiles << screen->findChild<ActionTile*>(name);
        return tiles;
    }

    BackupFixture fx;
    GoogleFixture google{fx.settingsFactory()};
    std::unique_ptr<GoogleSignIn> signIn;
    ProviderScope scope{fx.database().helper()};
    NavigatorWindow host;
    QWidget& window = host.window;
    Navigator* navigator = host.navigator;
    MainShell* shell = nullptr;
    BackupEnvironment env;
    WindowShareService share;
    HeldBackupCopy held; // last: released first
};

TEST_P(LeavingABackupJobTest, ShowsTheRunningJobOnReturnAndTellsItsOutcomeOnAnotherPage)
{
    const LeftJob& job = GetParam();
    BackupScreen* screen = openFromSettings();
    ASSERT_NE(screen, nullptr);
    auto* tile = screen->findChild<ActionTile*>(job.tile);
    ASSERT_NE(tile, nullptr);
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Space);
    auto* bar = screen->findChild<ProgressPanel*>("busyIndicator");
    ASSERT_TRUE(waitUntil([&] { return held.reading && !bar->stepText().isEmpty(); }, 20000));
    const QString step = bar->stepText();
    const int filled = bar->filledPermille();

    leaveFor(MainShell::InventoryPage);
    shell->setCurrentIndex(MainShell::ReportsPage);
    shell->setCurrentIndex(MainShell::HomePage);
    screen = openFromSettings();
    ASSERT_NE(screen, nullptr);
    bar = screen->findChild<ProgressPanel*>("busyIndicator");
    EXPECT_TRUE(screen->isBusy());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->stepText(), step);
    EXPECT_EQ(bar->filledPermille(), filled);
    EXPECT_EQ(screen->statusText(), "Creating backup…");
    EXPECT_TRUE(screen->findChild<QWidget*>("statusCard")->isVisible());
    for (ActionTile* each : jobTiles(screen)) {
        ASSERT_NE(each, nullptr);
        EXPECT_FALSE(each->isEnabled()) << each->objectName().toStdString();
    }

    leaveFor(MainShell::InventoryPage);
    held.released = true;
    ASSERT_TRUE(waitUntil([&] { return MessageBar::current(&window) != nullptr; }, 60000)) << "nothing told";
    MessageBar* told = MessageBar::current(&window);
    EXPECT_TRUE(told->text().startsWith(job.outcomeStart)) << qPrintable(told->text());
    if (!share.shares.isEmpty()) {
        EXPECT_EQ(share.askedOver ? share.askedOver->window() : nullptr, &window);
    }
    told->dismiss();

    // Opened afresh the screen holds no old outcome; a job that ends on it is told by the screen
    // alone.
    screen = openFromSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->findChild<QWidget*>("statusCard")->isVisible());
    for (ActionTile* each : jobTiles(screen))
        EXPECT_TRUE(each->isEnabled()) << each->objectName().toStdString();
    QTest::mouseClick(screen->findChild<ActionTile*>(job.tile), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !screen->isBusy(); }, 60000));
    EXPECT_TRUE(screen->statusText().startsWith(job.outcomeStart)) << qPrintable(screen->statusText());
    EXPECT_EQ(MessageBar::current(&window), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, LeavingABackupJobTest,
    ::testing::Values(LeftJob{"backup saved", "backupNowTile", false, QStringLiteral("Backup saved ✓  (")},
                      LeftJob{"backup failed", "backupNowTile", true,
                              QStringLiteral("Backup failed: The database is damaged (")},
                      LeftJob{"export shared", "exportTile", false, QStringLiteral("Backup shared.")},
                      LeftJob{"drive backup uploaded", "driveBackupTile", false,
                              QStringLiteral("Uploaded to Google Drive ✓")}),
    CaseNameFromLabel());

} // namespace
