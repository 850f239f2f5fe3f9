// The backup screen's Google Drive section: the account from the keychain, sign-in from the
// tiles, upload, restore from Drive with its choices and failures, and sign-out.

#include "ui/theme/app_theme.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/navigator.h"
#include "services/notification_service.h"
#include "platform/google_sign_in_wait_dialog.h"
#include "providers/provider_scope.h"
#include "screens/backup/backup_screen.h"
#include "screens/backup/backup_widgets.h"
#include "screens/backup/drive_file_chooser.h"
#include "screens/backup/drive_setup_dialog.h"
#include "screens/backup/restart_prompt.h"
#include "support/assistive_toggle.h"
#include "support/backup_fixture.h"
#include "support/google_fixture.h"
#include "support/navigator_window.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class DriveSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // NotificationService is reset with a factory that hands out a QDBusConnection named
        // "never-connected"; TearDown resets it again with an empty configuration.
        NotificationService::reset({[] { return QDBusConnection("never-connected"); }});
        GoogleSignIn::Environment env = google.environment();
        // The Google fixture's sign-in environment is kept except for its wait prompt. That prompt
        // becomes a DialogWaitPrompt, so tests can find a GoogleSignInWaitDialog among the
        // top-level widgets and press its cancel button.
        env.waitPrompt = [] { return std::make_unique<DialogWaitPrompt>(); };
        // signIn is owned by the fixture and outlives every screen; open() hands each screen only
        // the raw pointer.
        signIn = std::make_unique<GoogleSignIn>(env);
    }
    void TearDown() override
    {
        // Confirmations, choosers, setup help and restart prompts appear as top-level QDialogs,
        // and a failed assertion can leave one showing. Deleting every QDialog here keeps them
        // from outliving the fixture.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget))
                delete widget;
        }
        NotificationService::reset({});
    }

    void open(bool restoreOnly = false)
    {
        // The screen is built here rather than in SetUp, so a test can first fill the keychain,
        // change preferences or queue server answers.
        screen = new BackupScreen(scope, *navigator, restoreOnly);
        BackupEnvironment env = fx.environment();
        // The network idle timeout is cut to 3000 ms. RestoreFailuresAndTheirTexts expects its
        // stalled listing to end as "Network timeout" well inside its 10000 ms wait.
        env.networkIdleTimeout = std::chrono::milliseconds(3000);
        screen->setBackupEnvironment(env);
        screen->setGoogleSignIn(signIn.get());
        // A relaunch only increments the counter, so the restart prompt after a restore leaves the
        // test process running.
        screen->setRelaunch([this] { ++relaunches; });
        navigator->push(screen);
        // An ASSERT in a void helper returns only from the helper. A caller that goes on after a
        // failed load dereferences widgets of a screen that is not ready.
        ASSERT_TRUE(waitUntil([&] { return screen->isLoaded(); }));
    }
    // Puts a credential with the fixture's refresh token and email into the fake keychain; only
    // screens opened afterwards can find it.
    void remember() { google.store.entry = GoogleCredential{GoogleFixture::refreshToken, GoogleFixture::email}; }
    // Opens the screen with the remembered account signed in.
    void openSignedIn(bool restoreOnly = false)
    {
        remember();
        open(restoreOnly);
        // Having the keychain entry is not enough, because the account shows up on the screen
        // later. The helper waits until signedInAccount() reports it.
        ASSERT_TRUE(waitUntil([&] { return screen->signedInAccount().has_value(); }));
    }

    template <typename T = QWidget>
    T* find(const char* name)
    {
        // findChild searches every descendant by object name and returns null when no name or type
        // matches. Tests dereference the result directly, so a renamed widget crashes the test
        // rather than failing one expectation.
        return screen->findChild<T*>(name);
    }
    // The cast is to ActionTile, so naming a widget of another type passes null to mouseClick.
    void tap(const char* name) { QTest::mouseClick(find<ActionTile>(name), Qt::LeftButton); }
    void confirm(bool yes)
    {
        // The confirmation is its own top-level dialog, so the helper waits for it to be shown
        // before pressing confirm or cancel.
        ASSERT_TRUE(waitUntil([] { return shownTopLevel<ConfirmDialog>() != nullptr; }));
        auto* dialog = shownTopLevel<ConfirmDialog>();
        (yes ? dialog->confirmButton() : dialog->cancelButton())->click();
    }
    // A status that ends in an ellipsis, such as "Signing in to Google…", is progress. Settled
    // means the screen is not busy and the status is not progress.
    bool settled() { return !screen->isBusy() && !screen->statusText().endsWith("…"); }
    // Returns false when waitUntil runs out of time, so callers wrap it in ASSERT_TRUE.
    bool settledOn(const QString& status) { return waitUntil([&] { return settled() && screen->statusText() == status; }); }

    // An archive of another shop's data, its one product named "From Drive".
    QByteArray driveArchive()
    {
        // The row goes into the second fixture's database, not fx. A restore of the archive is
        // then recognisable by the product with id 'd'.
        other.database().helper().runSync([](QSqlDatabase& db) {
            QSqlQuery(db).exec("INSERT INTO products (id, name, created_at, updated_at) VALUES ('d', 'From Drive', '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')");
        });
        // The archive is written into the temporary work folder and read back whole. These bytes
        // are what the fake Drive serves.
        BackupService(other.environment()).writeArchive(work.filePath("drive.zip"));
        return readWholeFile(work.filePath("drive.zip"));
    }
    // The given text is pasted unescaped as the "files" member, so callers pass a JSON array
    // literal.
    void listing(const QByteArray& files) { google.server.answer("GET", "/drive/v3/files", {200, "{\"files\":" + files + "}"}); }

    BackupFixture fx;
    BackupFixture other;
    GoogleFixture google{fx.settingsFactory()};
    QTemporaryDir work;
    ProviderScope scope{fx.database().helper()};
    NavigatorWindow host;
    QWidget& window = host.window;
    Navigator* navigator = host.navigator;
    BackupScreen* screen = nullptr;
    std::unique_ptr<GoogleSignIn> signIn;
    int relaunches = 0;
};

TEST_F(DriveSectionTest, TheRememberedAccountShowsWithItsSwitchAndSignsOut)
{
    // The auto-upload row and its note are checked with a daily schedule stored, as in the
    // no-keychain test below.
    BackupService(fx.environment()).setSchedule(BackupSchedule::daily);
    openSignedIn();
    EXPECT_TRUE(find("googleAccountCard")->isVisible());
    // No account name is shown, and the avatar letter "S" is the email's first letter in capitals.
    EXPECT_EQ(find<QLabel>("googleAvatar")->text(), "S");
    EXPECT_EQ(find<QLabel>("googleAccountEmail")->text(), "shop@example.com");
    EXPECT_FALSE(find("googleAccountName")->isVisible());
    EXPECT_FALSE(find("googleAccountNotice")->isVisible());
    EXPECT_TRUE(find("driveAutoRow")->isVisible());
    EXPECT_EQ(find<QLabel>("driveAutoEmail")->text(), "shop@example.com");
    EXPECT_FALSE(find("driveAutoNote")->isVisible()) << "the keychain keeps the sign-in for the nightly task";

    auto* toggle = find<QCheckBox>("driveAutoSwitch");
    // The option starts off, and one mouse click stores it at once. A fresh BackupService on the
    // same environment reads it back as on.
    EXPECT_FALSE(toggle->isChecked());
    toggle->click();
    EXPECT_TRUE(BackupService(fx.environment()).getDriveAutoBackup());
    // A screen reader's toggle clicks nothing; it changes the stored choice all the same.
    ASSERT_TRUE(toggleAsAScreenReader(toggle));
    // Each screen-reader toggle flips the current state: on becomes off, then off becomes on
    // again.
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(BackupService(fx.environment()).getDriveAutoBackup());
    ASSERT_TRUE(toggleAsAScreenReader(toggle));
    EXPECT_TRUE(BackupService(fx.environment()).getDriveAutoBackup());

    // Signing out must clear three things: the keychain entry, the stored auto-upload choice, and
    // both the account card and the auto-upload row.
    QTest::mouseClick(find<QPushButton>("signOutButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->statusText() == "Signed out from Google."; }));
    EXPECT_FALSE(screen->statusIsError());
    EXPECT_FALSE(BackupService(fx.environment()).getDriveAutoBackup()) << "signing out turns the option off";
    EXPECT_FALSE(google.store.entry) << "the keychain entry is gone";
    EXPECT_FALSE(find("googleAccountCard")->isVisible());
    EXPECT_FALSE(find("driveAutoRow")->isVisible());
}

TEST_F(DriveSectionTest, RestoreOnlyModeKeepsTheDriveSection)
{
    // In restore-only mode the auto-backup card is absent (null, not merely hidden), while the
    // account card and both Drive tiles stay visible.
    openSignedIn(true);
    EXPECT_EQ(find("autoBackupCard"), nullptr);
    EXPECT_TRUE(find("googleAccountCard")->isVisible());
    EXPECT_TRUE(find("driveBackupTile")->isVisible());
    EXPECT_TRUE(find("driveRestoreTile")->isVisible());
}

TEST_F(DriveSectionTest, BackupToDriveUploadsTheTemporaryCopy)
{
    openSignedIn();
    // The upload is judged by its status text and by its one recorded request. That request's
    // bearer header carries the fixture's access token for the remembered account.
    google.server.answer("POST", "/upload/drive/v3/files", {201, R"({"id":"x"})"});
    tap("driveBackupTile");
    ASSERT_TRUE(settledOn("Uploaded to Google Drive ✓"));
    const auto uploads = google.server.requestsTo("/upload/drive/v3/files");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads.first().header("Authorization"), QByteArray("Bearer ") + GoogleFixture::accessToken);

    // A new answer for the same method and path replaces the earlier one. The second tap gets a
    // 500, which the screen words as "having trouble (error 500)" and marks as an error.
    google.server.answer("POST", "/upload/drive/v3/files", {500, "backend error"});
    tap("driveBackupTile");
    ASSERT_TRUE(settledOn("Drive upload failed: Google Drive is having trouble (error 500). Try again later."));
    EXPECT_TRUE(screen->statusIsError());

    // A plain-http Drive address is refused before anything is sent. The upload count stays at the
    // 2 from the earlier taps, and the wording changes from "Drive upload failed" to "Drive backup
    // failed".
    google.setPreference(GoogleConfig::driveBaseUrlKey, "http://www.googleapis.com/");
    tap("driveBackupTile");
    ASSERT_TRUE(settledOn("Drive backup failed: Drive address must use https"));
    EXPECT_EQ(google.server.requestsTo("/upload/drive/v3/files").size(), 2) << "nothing sent";
}

TEST_F(DriveSectionTest, BackupSignsInInTheBrowserWhenNothingIsRemembered)
{
    // With no credential remembered, tapping the backup tile starts a browser sign-in instead of
    // an upload.
    open();
    google.server.answer("POST", "/upload/drive/v3/files", {200, "{}"});
    tap("driveBackupTile");
    ASSERT_TRUE(waitUntil([&] { return google.browserOpened(); }));
    EXPECT_EQ(screen->statusText(), "Signing in to Google…");
    // While the browser sign-in is pending, the status shows progress and the wait dialog is on
    // screen with its waiting text.
    ASSERT_NE(shownTopLevel<GoogleSignInWaitDialog>(), nullptr);
    EXPECT_EQ(shownTopLevel<GoogleSignInWaitDialog>()->findChild<QLabel*>("signInWaitText")->text(),
              "Waiting for Google sign-in in your browser…");
    // After approval the upload follows without a second tap. The wait dialog closes and the new
    // credential lands in the keychain.
    google.approve();
    ASSERT_TRUE(settledOn("Uploaded to Google Drive ✓"));
    EXPECT_EQ(shownTopLevel<GoogleSignInWaitDialog>(), nullptr);
    EXPECT_TRUE(find("googleAccountCard")->isVisible());
    ASSERT_TRUE(google.store.entry);

    // Signed out, then cancelled in the waiting dialog.
    QTest::mouseClick(find<QPushButton>("signOutButton"), Qt::LeftButton);
    // Sign-out is waited for before the next tap, so the tap starts a new sign-in rather than an
    // upload.
    ASSERT_TRUE(waitUntil([&] { return !screen->signedInAccount(); }));
    // browserOpened() would still be true from the first sign-in, so clearing the recorded URL
    // makes the next wait look for a new browser launch.
    google.browserUrl = QUrl();
    tap("driveBackupTile");
    ASSERT_TRUE(waitUntil([&] { return google.browserOpened(); }));
    // Cancelling in the wait dialog ends with "Sign-in cancelled.", which is not marked as an
    // error.
    QTest::mouseClick(shownTopLevel<GoogleSignInWaitDialog>()->findChild<QPushButton*>("signInCancelButton"), Qt::LeftButton);
    ASSERT_TRUE(settledOn("Sign-in cancelled."));
    EXPECT_FALSE(screen->statusIsError());
}

TEST_F(DriveSectionTest, NoKeychainSignInLastsAndSaysSo)
{
    // The fake keychain reports itself unavailable. Sign-in still works, but only for the running
    // session.
    google.store.available = false;
    BackupService(fx.environment()).setSchedule(BackupSchedule::daily);
    open();
    google.server.answer("POST", "/upload/drive/v3/files", {200, "{}"});
    tap("driveBackupTile");
    ASSERT_TRUE(waitUntil([&] { return google.browserOpened(); }));
    google.approve();
    ASSERT_TRUE(settledOn("Uploaded to Google Drive ✓"));
    // Without a keychain, the account card says the sign-in cannot be remembered.
    EXPECT_TRUE(find("googleAccountNotice")->isVisible());
    EXPECT_EQ(find<QLabel>("googleAccountNotice")->text(),
              "Google sign-in cannot be remembered on this computer (no keychain).");
    // Beside the auto-upload switch: the nightly task will not have the sign-in.
    EXPECT_TRUE(find("driveAutoRow")->isVisible());
    EXPECT_TRUE(find("driveAutoNote")->isVisible());
    EXPECT_EQ(find<QLabel>("driveAutoNote")->text(),
              "The nightly backup cannot upload: without a keychain, the Google sign-in lasts only while Kestova runs.");
}

TEST_F(DriveSectionTest, DeniedConsentReadsAsCancelled)
{
    open();
    tap("driveBackupTile");
    ASSERT_TRUE(waitUntil([&] { return google.browserOpened(); }));
    // The redirect carries the same state value that the sign-in put in the browser URL. The
    // screen reads access_denied as a cancellation, not an error, and no upload is attempted.
    google.redirect("error=access_denied&state=" + google.browserQuery().queryItemValue("state"));
    ASSERT_TRUE(settledOn("Sign-in cancelled."));
    EXPECT_FALSE(screen->statusIsError());
    EXPECT_TRUE(google.server.requestsTo("/upload/drive/v3/files").isEmpty());
}

TEST_F(DriveSectionTest, ARefusedTokenIsRenewedOnceAndTheUploadSentAgain)
{
    openSignedIn();
    google.server.answer("POST", "/token", {200, R"({"access_token":"acc-renewed","expires_in":3600})"});
    // answerInTurn serves a 401 and then a 200. The refused first upload must lead to one token
    // renewal and one resend with the new token.
    google.server.answerInTurn("POST", "/upload/drive/v3/files", {{401, R"({"error":{"code":401}})"}, {200, "{}"}});
    tap("driveBackupTile");
    ASSERT_TRUE(settledOn("Uploaded to Google Drive ✓"));
    auto uploads = google.server.requestsTo("/upload/drive/v3/files");
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_EQ(uploads[0].header("Authorization"), QByteArray("Bearer ") + GoogleFixture::accessToken);
    EXPECT_EQ(uploads[1].header("Authorization"), "Bearer acc-renewed");

    // The renewed token is kept for the next action.
    const qsizetype renewals = google.server.requestsTo("/token").size();
    tap("driveBackupTile");
    ASSERT_TRUE(settledOn("Uploaded to Google Drive ✓"));
    uploads = google.server.requestsTo("/upload/drive/v3/files");
    ASSERT_EQ(uploads.size(), 3);
    EXPECT_EQ(uploads[2].header("Authorization"), "Bearer acc-renewed");
    EXPECT_EQ(google.server.requestsTo("/token").size(), renewals);
}

TEST_F(DriveSectionTest, ARevokedSignInShowsSignedOutAndSaysToSignInAgain)
{
    openSignedIn();
    // The token endpoint answers invalid_grant while the upload gets a 401, so renewal fails and
    // the sign-in counts as revoked.
    google.server.answer("POST", "/token", {400, R"({"error":"invalid_grant"})"});
    google.server.answer("POST", "/upload/drive/v3/files", {401, R"({"error":{"code":401}})"});
    tap("driveBackupTile");
    ASSERT_TRUE(settledOn("Google sign-in expired. Please sign in again."));
    EXPECT_TRUE(screen->statusIsError());
    EXPECT_FALSE(screen->signedInAccount());
    // The account card stays visible. It shows the expired text in place of the email and the
    // sign-out button.
    EXPECT_TRUE(find("googleAccountCard")->isVisible());
    EXPECT_TRUE(find("googleAccountExpired")->isVisible());
    EXPECT_EQ(find<QLabel>("googleAccountExpired")->text(), "Google sign-in expired. Please sign in again.");
    EXPECT_FALSE(find("signOutButton")->isVisible());
    EXPECT_FALSE(find("googleAccountEmail")->isVisible());
    // The keychain removal is waited for separately; the test does not require it to be done by
    // the time the status is shown.
    EXPECT_TRUE(waitUntil([&] { return !google.store.entry.has_value(); })) << "the dead sign-in is forgotten";

    // A screen opened later shows the same, and signing in again clears it.
    navigator->pop();
    open();
    ASSERT_TRUE(waitUntil([&] { return find("googleAccountExpired")->isVisible(); }));
    // This token answer includes a new refresh token. After browser approval the expired text goes
    // away and sign-out returns.
    google.server.answer("POST", "/token", {200, R"({"access_token":"acc-new","expires_in":3600,"refresh_token":"ref-new"})"});
    google.server.answer("POST", "/upload/drive/v3/files", {200, "{}"});
    tap("driveBackupTile");
    ASSERT_TRUE(waitUntil([&] { return google.browserOpened(); }));
    google.approve();
    ASSERT_TRUE(settledOn("Uploaded to Google Drive ✓"));
    EXPECT_FALSE(find("googleAccountExpired")->isVisible());
    EXPECT_TRUE(find("signOutButton")->isVisible());
}

TEST_F(DriveSectionTest, TheUploadsProgressAndResultAreInSightOnSmallScreens)
{
    BackupService(fx.environment()).setSchedule(BackupSchedule::daily);
    ASSERT_TRUE(BackupService(fx.environment()).createLocalBackup().success);
    openSignedIn();
    google.server.answer("POST", "/upload/drive/v3/files", {201, "{}"});
    auto inSight = [this](const char* name) {
        QWidget* widget = find(name);
        // A widget is in sight only when its whole height lies in its visible region, so a tile
        // half clipped by the scroll area fails.
        return widget->isVisible() && widget->visibleRegion().boundingRect().height() == widget->height();
    };
    // Each window size is scrolled to the bottom, where the Drive tiles are, before tapping.
    for (QSize size : {QSize(1024, 600), QSize(1366, 768)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        auto* scroll = find<QScrollArea>("backupScroll");
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        ASSERT_TRUE(inSight("driveBackupTile"));
        tap("driveBackupTile");
        // This is checked right after the click with no wait, so the busy indicator must appear
        // from the click itself and be unclipped.
        EXPECT_TRUE(inSight("busyIndicator")) << size.width();
        ASSERT_TRUE(settledOn("Uploaded to Google Drive ✓"));
        // Pending events run so the layout settles before the status card is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(inSight("statusCard")) << size.width();
    }
}

TEST_F(DriveSectionTest, SetupHelpOpensForAMissingOrRefusedClient)
{
    // An empty client id opens the setup help at once. The screen stays idle, shows no status and
    // opens no browser.
    google.setPreference(GoogleConfig::clientIdKey, "");
    open();
    tap("driveBackupTile");
    ASSERT_TRUE(waitUntil([] { return shownTopLevel<DriveSetupDialog>() != nullptr; }));
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(screen->statusText().isEmpty());
    EXPECT_FALSE(google.browserOpened());
    auto* dialog = shownTopLevel<DriveSetupDialog>();
    // The setup help names the settings file the factory produces and lists the keys to add,
    // google_client_secret among them.
    EXPECT_EQ(dialog->findChild<QLabel*>("driveSetupSettingsFile")->text(), fx.settingsFactory()()->fileName());
    EXPECT_TRUE(dialog->findChild<QLabel*>("driveSetupKeys")->text().contains("google_client_secret="));
    QTest::mouseClick(dialog->findChild<QPushButton*>("driveSetupGotIt"), Qt::LeftButton);
    EXPECT_EQ(shownTopLevel<DriveSetupDialog>(), nullptr);

    // Google refusing the client at the token step.
    google.setPreference(GoogleConfig::clientIdKey, "deleted-client");
    google.server.answer("POST", "/token", {401, R"({"error":"invalid_client","error_description":"The OAuth client was deleted."})"});
    tap("driveRestoreTile");
    confirm(true);
    ASSERT_TRUE(waitUntil([&] { return google.browserOpened(); }));
    google.approve();
    ASSERT_TRUE(waitUntil([] { return shownTopLevel<DriveSetupDialog>() != nullptr; }));
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(DriveSectionTest, OneDriveBackupRestoresWithoutAsking)
{
    listing(R"([{"id":"only","name":"kestova_backup.zip","createdTime":"2025-06-01T09:30:00.000Z"}])");
    // One listed backup, served as the archive built from the other shop's data.
    google.server.answer("GET", "/drive/v3/files/only", {200, driveArchive(), "application/zip"});
    openSignedIn();
    tap("driveRestoreTile");
    confirm(true);
    // With a single backup no chooser appears: the restart prompt follows the confirmation
    // directly.
    ASSERT_TRUE(waitUntil([] { return shownTopLevel<RestartPrompt>() != nullptr; }));
    EXPECT_EQ(shownTopLevel<DriveFileChooser>(), nullptr);
    EXPECT_EQ(screen->statusText(), "Restore complete!");
    // The download asks for the file's content with alt=media on the file id.
    EXPECT_EQ(google.server.requests().last().target, "/drive/v3/files/only?alt=media");
    // A separate connection name keeps this check apart from the connections the fixtures open on
    // the restored database file. The connection is closed at the end.
    QSqlDatabase restored = QSqlDatabase::addDatabase("QSQLITE", "drive-restored");
    restored.setDatabaseName(fx.database().filePath());
    ASSERT_TRUE(restored.open());
    QSqlQuery names(restored);
    names.exec("SELECT name FROM products WHERE id = 'd'");
    EXPECT_TRUE(names.next() && names.value(0).toString() == "From Drive");
    restored.close();
}

TEST_F(DriveSectionTest, SeveralBackupsAreChosenFrom)
{
    // The second entry's createdTime is garbled. The chooser labels it "Backup 2" by its position,
    // while the first entry shows its UTC time converted to local time.
    listing(R"([{"id":"new","createdTime":"2025-06-02T10:00:00Z"},{"id":"old","createdTime":"garbled"}])");
    openSignedIn();
    tap("driveRestoreTile");
    confirm(true);
    ASSERT_TRUE(waitUntil([] { return shownTopLevel<DriveFileChooser>() != nullptr; }));
    auto* chooser = shownTopLevel<DriveFileChooser>();
    ASSERT_EQ(chooser->list()->count(), 2);
    EXPECT_EQ(chooser->list()->item(0)->text(),
              QDateTime(QDate(2025, 6, 2), QTime(10, 0), Qt::UTC).toLocalTime().toString("yyyy-MM-dd HH:mm"));
    EXPECT_EQ(chooser->list()->item(1)->text(), "Backup 2");
    // Cancelling the chooser ends with "Restore cancelled." and downloads nothing.
    QTest::mouseClick(chooser->findChild<QPushButton*>("chooseBackupCancel"), Qt::LeftButton);
    ASSERT_TRUE(settledOn("Restore cancelled."));
    EXPECT_TRUE(google.server.requestsTo("/drive/v3/files/new").isEmpty());

    // The old file answers 404. A single click at the centre of item 1 picks it, and the screen
    // reports that the backup is no longer on Drive, with no restart prompt.
    google.server.answer("GET", "/drive/v3/files/old", {404, "File not found: old."});
    tap("driveRestoreTile");
    confirm(true);
    ASSERT_TRUE(waitUntil([] { return shownTopLevel<DriveFileChooser>() != nullptr; }));
    chooser = shownTopLevel<DriveFileChooser>();
    QListWidget* list = chooser->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_TRUE(settledOn("Download failed: The backup is no longer on Google Drive."));
    EXPECT_TRUE(screen->statusIsError());
    EXPECT_EQ(shownTopLevel<RestartPrompt>(), nullptr);
}

TEST_F(DriveSectionTest, RestoreFailuresAndTheirTexts)
{
    // Each case pairs the listing answer with the status the restore must end on.
    struct Case {
        FakeHttpServer::Answer listing;
        QString status;
    };
    openSignedIn();
    // The cases are: an object without files means no backups; a 403 quotes its body; an array
    // instead of an object is unreadable; the last answer sets Answer's fourth field to true and
    // must end as a timeout.
    for (const Case& c : {Case{{200, "{}"}, "No backups found on Google Drive."},
                          Case{{403, "Insufficient permissions"},
                               "Failed to list Drive files: Google Drive refused the request (error 403): Insufficient permissions."},
                          Case{{200, "[1,2]"}, "Drive restore failed: Unreadable Drive listing"},
                          Case{{200, {}, "application/json", true}, "Drive restore failed: Network timeout"}}) {
        google.server.answer("GET", "/drive/v3/files", c.listing);
        tap("driveRestoreTile");
        confirm(true);
        // 10000 ms leaves room for the 3000 ms network idle timeout set in open().
        ASSERT_TRUE(waitUntil([&] { return settled() && !screen->statusText().isEmpty(); }, 10000));
        EXPECT_EQ(screen->statusText(), c.status);
    }
    EXPECT_EQ(shownTopLevel<RestartPrompt>(), nullptr);

    // A download that is no backup is refused by the restore and changes nothing.
    const QByteArray before = fx.checkpointedDatabase();
    listing(R"([{"id":"junk"}])");
    google.server.answer("GET", "/drive/v3/files/junk", {200, "<html>not a backup</html>", "text/html"});
    tap("driveRestoreTile");
    confirm(true);
    ASSERT_TRUE(waitUntil([&] { return settled() && !screen->statusText().isEmpty(); }, 10000));
    EXPECT_TRUE(screen->statusText().startsWith("Drive restore failed: Not a readable ZIP archive"))
        << qPrintable(screen->statusText());
    EXPECT_EQ(readWholeFile(fx.database().filePath()), before);
    EXPECT_EQ(shownTopLevel<RestartPrompt>(), nullptr);

    // A download cut short is a network failure, not a bad archive.
    listing(R"([{"id":"cut"}])");
    FakeHttpServer::Answer cut{200, driveArchive(), "application/zip"};
    // The body stops halfway. The restore must report a network error rather than a bad archive,
    // and keep the database unchanged.
    cut.cutAfter = cut.body.size() / 2;
    google.server.answer("GET", "/drive/v3/files/cut", cut);
    tap("driveRestoreTile");
    confirm(true);
    ASSERT_TRUE(waitUntil([&] { return settled() && !screen->statusText().isEmpty(); }, 10000));
    EXPECT_TRUE(screen->statusText().startsWith("Drive restore failed: Network error: ")) << qPrintable(screen->statusText());
    EXPECT_EQ(readWholeFile(fx.database().filePath()), before);

    tap("driveRestoreTile");
    // Declining the confirmation leaves the screen idle, with nothing started.
    confirm(false);
    EXPECT_FALSE(screen->isBusy());
}

// Writes PNGs of the Drive section when KESTOVA_SCREENSHOTS names a folder (for looking at by hand).
TEST_F(DriveSectionTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
    // Without the variable the test fails here rather than skipping.
    ASSERT_FALSE(folder.isEmpty()) << "set KESTOVA_SCREENSHOTS to a folder to write them";
    BackupService(fx.environment()).setSchedule(BackupSchedule::daily);
    for (bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        // The keychain entry is put back for each theme, because the revoked sign-in at the end of
        // the loop removes it.
        remember();
        for (QSize size : {QSize(1024, 600), QSize(1920, 1200)}) {
            open();
            ASSERT_TRUE(waitUntil([&] { return screen->signedInAccount().has_value(); }));
            window.resize(size);
            QCoreApplication::processEvents();
            auto* scroll = screen->findChild<QWidget*>("backupScroll");
            // backupContent is the scroll area's whole content, so the image covers the full
            // screen height, not just the visible part.
            QImage image(scroll->findChild<QWidget*>("backupContent")->size(), QImage::Format_ARGB32);
            scroll->findChild<QWidget*>("backupContent")->render(&image);
            EXPECT_TRUE(image.save(QString("%1/drive_%2_%3x%4.png").arg(folder, dark ? "dark" : "light").arg(size.width()).arg(size.height())));
            // Each size gets its own screen, popped before the next one opens.
            navigator->pop();
        }
        const QString theme = dark ? "dark" : "light";
        auto shoot = [&](QWidget& dialog, const QString& name) {
            dialog.show();
            QCoreApplication::processEvents();
            QImage image(dialog.size(), QImage::Format_ARGB32);
            dialog.render(&image);
            EXPECT_TRUE(image.save(QString("%1/%2_%3.png").arg(folder, name, theme)));
        };
        // The dialogs are built directly with sample data rather than reached through the screen.
        DriveSetupDialog setup(fx.settingsFactory()()->fileName(), &window);
        shoot(setup, "drive_setup");
        // The second entry has an empty createdTime, so the picture shows the chooser's fallback
        // label.
        DriveFileChooser chooser({{"a", "kestova_backup.zip", "2025-06-02T10:00:00Z"}, {"b", "kestova_backup.zip", ""}}, &window);
        shoot(chooser, "drive_choose");
        GoogleSignInWaitDialog waiting(&window);
        shoot(waiting, "drive_waiting");

        // At 1024x600, scrolled down to the Drive tiles: the upload's result, then a revoked sign-in.
        auto shootWindow = [&](const QString& name) {
            QCoreApplication::processEvents();
            QImage image(window.size(), QImage::Format_ARGB32);
            window.render(&image);
            EXPECT_TRUE(image.save(QString("%1/%2_%3.png").arg(folder, name, theme)));
        };
        // A new screen with the account remembered is scrolled to the bottom at 1024x600, so the
        // status card and tiles are in the captured window.
        remember();
        open();
        ASSERT_TRUE(waitUntil([&] { return screen->signedInAccount().has_value(); }));
        window.resize(1024, 600);
        QCoreApplication::processEvents();
        auto* scroll = find<QScrollArea>("backupScroll");
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        google.server.answer("POST", "/upload/drive/v3/files", {201, "{}"});
        tap("driveBackupTile");
        ASSERT_TRUE(settledOn("Uploaded to Google Drive ✓"));
        shootWindow("drive_uploaded_1024x600");
        google.server.answer("POST", "/upload/drive/v3/files", {401, "{}"});
        google.server.answer("POST", "/token", {400, R"({"error":"invalid_grant"})"});
        tap("driveBackupTile");
        ASSERT_TRUE(settledOn("Google sign-in expired. Please sign in again."));
        shootWindow("drive_expired_1024x600");
        navigator->pop();
        // The token answer is reset to a success after the invalid_grant, so the next theme's
        // remembered account signs in again.
        google.server.answer("POST", "/token", {200, R"({"access_token":"acc-token-7f3a","expires_in":3600})"});
    }
    // The light theme is applied again after both passes.
    AppTheme::apply(AppTheme::lightTheme());
}

} // namespace
