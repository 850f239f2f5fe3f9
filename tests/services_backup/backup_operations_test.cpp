// The backup screen's operations without the screen: what each shows while it runs and when it
// ends, the refusals while busy, and the prompts it asks for.

#include "services/backup/backup_operations.h"
#include "services/backup/backup_restore.h"
#include "services/backup/zip_archive.h"
#include "data/database/sql.h"
#include "services/notification_service.h"
#include "support/backup_fixture.h"
#include "support/google_fixture.h"
#include "support/wait_until.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Fixture that runs BackupOperations on a test shop, with notifications pointed at a bus that
// never connects. It records every status text the operations announce and answers their prompts
// from fields the tests set: the archive to pick, the share result and a restart counter.
class BackupOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NotificationService::reset({[] { return QDBusConnection("never-connected"); }});
        BackupEnvironment env = fx.environment();
        env.networkIdleTimeout = std::chrono::milliseconds(3000);
        ops = std::make_unique<BackupOperations>(env);
        // Each status text is recorded as it changes, so tests can compare the steps as a list.
        QObject::connect(ops.get(), &BackupOperations::statusChanged, [this] { statuses << ops->statusText(); });
        BackupPrompts& prompts = ops->prompts();
        prompts.pickArchive = [this] { return archive; };
        prompts.share = [this](const QString& path, const QString& fileName) {
            shared << fileName;
            // The file is read when it is handed over, so later checks can look at its contents.
            sharedBytes = readWholeFile(path);
            return shareAnswer;
        };
        prompts.restored = [this] { ++restarts; };
        // Loading is asynchronous; tests start only once the settings are loaded.
        ops->load();
        ASSERT_TRUE(waitUntil([&] { return ops->isLoaded(); }));
    }
    void TearDown() override { NotificationService::reset({}); }

    // Waits up to 10 s for the running operation to end.
    bool settled() { return waitUntil([&] { return !ops->isBusy(); }, 10000); }

    // An archive made from another shop's data.
    QString otherShopsArchive()
    {
        // A product row makes the other shop's data differ from this shop's, so a restore from its
        // archive can be told apart.
        other.database().helper().runSync([](QSqlDatabase& db) {
            QSqlQuery(db).exec("INSERT INTO products (id, name, created_at, updated_at) VALUES ('r', 'Restored', '2025-03-01T10:00:00.000', '2025-03-01T10:00:00.000')");
        });
        BackupService(other.environment()).writeArchive(work.filePath("other.zip"));
        return work.filePath("other.zip");
    }

    BackupFixture fx;
    // A second shop that serves as the source of archives to restore.
    BackupFixture other;
    QTemporaryDir work;
    std::unique_ptr<BackupOperations> ops;
    QStringList statuses;
    QString archive;
    QStringList shared;
    QByteArray sharedBytes;
    BackupShareAnswer shareAnswer{BackupShareAnswer::Kind::Shared, {}};
    int restarts = 0;
};

TEST_F(BackupOperationsTest, BackupNowShowsItsProgressRefusesASecondActionAndListsTheBackup)
{
    EXPECT_TRUE(ops->settings().backups.isEmpty());
    ops->backupNow();
    // The backup starts at once and stays busy, so the export and import that follow are refused
    // without adding a status.
    EXPECT_TRUE(ops->isBusy());
    EXPECT_EQ(ops->statusText(), "Creating backup…");
    ops->exportBackup(); // refused while the backup runs
    ops->importBackup();
    EXPECT_EQ(statuses, QStringList{"Creating backup…"});

    ASSERT_TRUE(settled());
    ASSERT_TRUE(waitUntil([&] { return ops->settings().backups.size() == 1; }));
    const QFileInfo made = ops->settings().backups.first();
    // The done text carries the size as BackupService formats it.
    EXPECT_EQ(ops->statusText(), QString("Backup saved ✓  (%1)").arg(BackupService::formatSize(made.size())));
    EXPECT_FALSE(ops->statusIsError());
    EXPECT_TRUE(shared.isEmpty());

    ops->deleteBackup(made.filePath());
    EXPECT_EQ(ops->statusText(), "Backup deleted.");
    ASSERT_TRUE(waitUntil([&] { return ops->settings().backups.isEmpty(); }));
    // Deleting the same file again fails and is shown as an error.
    ops->deleteBackup(made.filePath());
    EXPECT_TRUE(ops->statusText().startsWith("Delete failed: ")) << qPrintable(ops->statusText());
    EXPECT_TRUE(ops->statusIsError());
}

TEST_F(BackupOperationsTest, ABackupOfADamagedDatabaseEndsInAnError)
{
    fx.damageDatabase();
    ops->backupNow();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(ops->statusText().startsWith("Backup failed: The database is damaged (")) << qPrintable(ops->statusText());
    EXPECT_TRUE(ops->statusIsError());
}

TEST_F(BackupOperationsTest, ExportHandsTheCopyToTheShareDialogAndSaysHowItWent)
{
    struct Case {
        BackupShareAnswer answer;
        QString status;
        bool error;
    };
    // Each export first makes a backup and then shares it; a cancelled share ends with an empty
    // status and no error, and a failed one shows its reason as an error.
    for (const Case& c : {Case{{BackupShareAnswer::Kind::Shared, {}}, "Backup shared.", false},
                          Case{{BackupShareAnswer::Kind::Cancelled, {}}, "", false},
                          Case{{BackupShareAnswer::Kind::Failed, "disk full"}, "Export failed: disk full", true}}) {
        shareAnswer = c.answer;
        statuses.clear();
        ops->exportBackup();
        ASSERT_TRUE(settled());
        EXPECT_EQ(statuses, (QStringList{"Creating backup…", "Sharing backup…", c.status}));
        EXPECT_EQ(ops->statusIsError(), c.error);
    }
    // Every share offers the same file name, and the bytes start with the ZIP signature PK.
    EXPECT_EQ(shared, (QStringList{"kestova_backup.zip", "kestova_backup.zip", "kestova_backup.zip"}));
    EXPECT_TRUE(sharedBytes.startsWith("PK"));
}

TEST_F(BackupOperationsTest, ImportRestoresThePickedArchiveOrSaysNoneWasPicked)
{
    // With no archive set the picker returns an empty path, and the import ends at once without
    // becoming busy.
    ops->importBackup();
    EXPECT_EQ(statuses, (QStringList{"Picking backup file…", "No file selected."}));
    EXPECT_FALSE(ops->isBusy());

    statuses.clear();
    archive = work.filePath("notes.zip");
    QFile notes(archive);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not an archive");
    notes.close();
    ops->importBackup();
    ASSERT_TRUE(settled());
    EXPECT_EQ(statuses.mid(0, 2), (QStringList{"Picking backup file…", "Restoring…"}));
    EXPECT_TRUE(ops->statusText().startsWith("Import failed: Not a readable ZIP archive")) << qPrintable(ops->statusText());
    EXPECT_TRUE(ops->statusIsError());
    EXPECT_FALSE(ops->restored());

    archive = otherShopsArchive();
    ops->importBackup();
    ASSERT_TRUE(settled());
    EXPECT_EQ(ops->statusText(), "Restore complete!");
    EXPECT_FALSE(ops->statusIsError());
    EXPECT_TRUE(ops->restored());
    EXPECT_EQ(restarts, 1) << "only the restore that went through asks for the restart";
}

TEST_F(BackupOperationsTest, AnImportOfADatabaseThisProgramDidNotWriteIsRefusedAndChangesNothing)
{
    struct Case {
        const char* what;
        bool fromTheShop; // starts from a copy of a file the program made
        QStringList statements;
        QString status;
    };
    // Every case must be refused with its message and leave the live database unchanged, byte for
    // byte.
    const QString refused = "Import failed: " + BackupRestore::notABackupMessage();
    // The cases are the shop's tables under too low a user_version, a version with no tables,
    // another program's schema, and a version newer than the program knows.
    const QList<Case> cases{
        {"the shop's tables under user_version 1", true, {"PRAGMA user_version = 1"}, refused},
        {"user_version 11 without tables", false, {"PRAGMA user_version = 11"}, refused},
        {"another program's file", false,
         {"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)", "PRAGMA user_version = 5"}, refused},
        {"a newer version's file", true, {"PRAGMA user_version = 12"},
         "Import failed: " + BackupRestore::newerVersionMessage()},
    };
    other.checkpointedDatabase(); // the other shop's file whole without its write-ahead log, to copy
    // The live file's bytes before any import, compared after each refusal.
    const QByteArray liveDatabase = fx.checkpointedDatabase();
    int made = 0;
    for (const Case& c : cases) {
        const QString file = work.filePath(QString("db%1/kestova.db").arg(++made));
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (c.fromTheShop) {
            ASSERT_TRUE(QFile::copy(other.database().filePath(), file));
        }
        {
            // The connection edits the copy inside a block, so the database object is closed and
            // destroyed before removeDatabase, as Qt requires for removing a connection.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "made");
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            for (const QString& statement : c.statements)
                Sql::exec(db, statement);
            db.close();
        }
        QSqlDatabase::removeDatabase("made");
        archive = work.filePath(QString("made%1.zip").arg(made));
        // The file is zipped under the entry name a backup uses.
        ZipArchive::write(archive, {{"kestova.db", file}});

        ops->importBackup();
        ASSERT_TRUE(settled()) << c.what;
        EXPECT_EQ(ops->statusText(), c.status) << c.what;
        EXPECT_TRUE(ops->statusIsError()) << c.what;
        EXPECT_FALSE(ops->restored()) << c.what;
        EXPECT_EQ(restarts, 0) << c.what;
        EXPECT_EQ(readWholeFile(fx.database().filePath()), liveDatabase) << c.what;
    }
    EXPECT_NO_THROW(fx.database().helper().runSync([](QSqlDatabase& db) { Sql::exec(db, "SELECT COUNT(*) FROM products"); }))
        << "the program goes on with its own file";
}

// The operations object is destroyed while the restore runs; the restart prompt must still come
// through the window context set before.
TEST_F(BackupOperationsTest, TheRestartPromptComesWhenTheOperationsAreGoneBeforeTheRestoreEnds)
{
    QObject window;
    ops->setRestoreContext(&window);
    ops->restoreBackup(otherShopsArchive());
    EXPECT_EQ(ops->statusText(), "Restoring…");
    ops.reset();
    ASSERT_TRUE(waitUntil([&] { return restarts == 1; }, 10000));
}

TEST_F(BackupOperationsTest, AScheduleIsStoredAndAFailureClearsOnTheNextChange)
{
    int warnings = 0;
    QObject::connect(ops.get(), &BackupOperations::notificationsOff, [&] { ++warnings; });
    // Turning a schedule on warns once through notificationsOff, since no notification server
    // answers here.
    ops->setSchedule(BackupSchedule::daily);
    EXPECT_EQ(warnings, 1) << "no notification server here";
    ASSERT_TRUE(waitUntil([&] { return ops->settings().schedule == BackupSchedule::daily; }));
    EXPECT_EQ(ops->settings().hint, "test hint");
    EXPECT_TRUE(ops->settings().nextRunLabel.startsWith("Next backup: "));

    // The fake scheduler refuses the next change with this text, which is shown as an error.
    fx.scheduler.refusal = "timer refused";
    ops->setSchedule(BackupSchedule::off);
    EXPECT_EQ(warnings, 1) << "Off asks nothing of notifications";
    ASSERT_TRUE(waitUntil([&] { return ops->statusText() == "Schedule failed: timer refused"; }));
    EXPECT_TRUE(ops->statusIsError());

    fx.scheduler.refusal.clear();
    ops->setSchedule(BackupSchedule::weekly);
    ASSERT_TRUE(waitUntil([&] { return ops->settings().schedule == BackupSchedule::weekly; }));
    // The next successful change clears the earlier error.
    EXPECT_TRUE(ops->statusText().isEmpty());
}

// Adds Google sign-in over the fixture's fake server; the Drive file chooser records the files it
// is offered and always answers with no choice, and the setup prompt records the file it names.
class BackupOperationsDriveTest : public BackupOperationsTest {
protected:
    void SetUp() override
    {
        BackupOperationsTest::SetUp();
        GoogleSignIn::Environment env = google.environment();
        env.waitPrompt = [this] { return std::make_unique<RecordingWaitPrompt>(waiting); };
        signIn = std::make_unique<GoogleSignIn>(env);
        ops->setGoogleSignIn(signIn.get());
        ops->prompts().chooseDriveFile = [this](const QList<DriveFile>& files, std::function<void(std::optional<int>)> chosen) {
            offered = files;
            chosen(std::nullopt);
        };
        ops->prompts().driveSetup = [this](const QString& file) { setupFile = file; };
    }
    void rememberAccount()
    {
        // A stored credential lets restoreSignIn find the account without opening a browser.
        google.store.entry = GoogleCredential{GoogleFixture::refreshToken, GoogleFixture::email};
        ops->restoreSignIn();
        ASSERT_TRUE(waitUntil([&] { return ops->account().has_value(); }));
    }

    GoogleFixture google{fx.settingsFactory()};
    std::unique_ptr<GoogleSignIn> signIn;
    std::shared_ptr<RecordingWaitPrompt::Record> waiting = std::make_shared<RecordingWaitPrompt::Record>();
    QList<DriveFile> offered;
    QString setupFile;
};

TEST_F(BackupOperationsDriveTest, UploadAndRestoreShowEachStepAndAChooserCancelEndsTheRestore)
{
    rememberAccount();
    google.server.answer("POST", "/upload/drive/v3/files", {201, R"({"id":"x"})"});
    statuses.clear();
    ops->driveBackup();
    ASSERT_TRUE(settled());
    // Each Drive action first clears the status to empty before its steps.
    EXPECT_EQ(statuses, (QStringList{"", "Creating backup…", "Uploading to Drive…", "Uploaded to Google Drive ✓"}));
    EXPECT_EQ(google.server.requestsTo("/upload/drive/v3/files").size(), 1);

    google.server.answer("GET", "/drive/v3/files", {200, R"({"files":[{"id":"new"},{"id":"old"}]})"});
    statuses.clear();
    ops->driveRestore();
    ASSERT_TRUE(settled());
    // The chooser is offered both files in the server's order; choosing none ends the restore
    // without an error and without downloading.
    EXPECT_EQ(statuses, (QStringList{"", "Looking for backups on Drive…", "Restore cancelled."}));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[1].id, "old");
    EXPECT_FALSE(ops->statusIsError());
    EXPECT_TRUE(google.server.requestsTo("/drive/v3/files/new").isEmpty());
    EXPECT_EQ(restarts, 0);

    // Server errors become readable messages: a 500 as a passing Drive problem, a 403 quota error
    // as a full Drive.
    for (const auto& [answer, status] :
         {std::pair{FakeHttpServer::Answer{500, "backend error"},
                    QString("Drive upload failed: Google Drive is having trouble (error 500). Try again later.")},
          {FakeHttpServer::Answer{403, R"({"error":{"code":403,"message":"The user's Drive storage quota has been )"
                                       R"(exceeded.","errors":[{"reason":"storageQuotaExceeded"}]}})"},
           QString("Drive upload failed: Your Google Drive is full. Free up space on it, then try again.")}}) {
        google.server.answer("POST", "/upload/drive/v3/files", answer);
        ops->driveBackup();
        ASSERT_TRUE(settled());
        EXPECT_EQ(ops->statusText(), status);
        EXPECT_TRUE(ops->statusIsError());
    }
}

TEST_F(BackupOperationsDriveTest, ASignInThatGivesNoAccountEndsTheActionWithoutAnError)
{
    // Denied consent in the browser reads as a cancel.
    ops->driveBackup();
    EXPECT_EQ(ops->statusText(), "Signing in to Google…");
    ASSERT_TRUE(waitUntil([&] { return google.browserOpened(); }));
    // The redirect carries the state from the browser's query, so the sign-in takes it as its own
    // answer and reads the access_denied.
    google.redirect("error=access_denied&state=" + google.browserQuery().queryItemValue("state"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(ops->statusText(), "Sign-in cancelled.");
    EXPECT_FALSE(ops->statusIsError());
    EXPECT_FALSE(ops->account());
    EXPECT_TRUE(setupFile.isEmpty());

    // No client set up: the setup help, naming the preferences file, and no status.
    google.setPreference(GoogleConfig::clientIdKey, "");
    ops->driveRestore();
    ASSERT_TRUE(settled());
    // The setup help names the settings file the client id is read from.
    EXPECT_EQ(setupFile, fx.settingsFactory()()->fileName());
    EXPECT_TRUE(ops->statusText().isEmpty());
    EXPECT_TRUE(google.server.requestsTo("/upload/drive/v3/files").isEmpty());
}

} // namespace
