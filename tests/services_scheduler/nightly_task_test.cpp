/*
 * Runs NightlyBackupTask against a BackupFixture's service and checks both the backups it leaves
 * and the desktop notices it sends. SetUp points NotificationService at a private D-Bus, where
 * FakeNotificationHost records every notification. TearDown resets it so later tests get the
 * default connection. The cases cover the local and uploaded wording, a missing backup folder,
 * uploads through a stored Google credential, a held backup lock, a damaged database, unknown task
 * names, a missing notification server, and when weekly and monthly runs fall due.
 */
#include "services/backup/backup_service.h"
#include "services/cloud/drive_auto_upload.h"
#include "services/notification_service.h"
#include "services/scheduler/nightly_backup_task.h"
#include "support/backup_fixture.h"
#include "support/fake_notification_server.h"
#include "support/google_fixture.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

namespace {

class NightlyTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Bus and host are checked before the reset, so a failed bus stops the test instead of
        // silently losing every notice.
        ASSERT_TRUE(bus.started());
        ASSERT_TRUE(host.registered());
        const QString address = bus.address();
        // The factory captures the address by value. "task-client" is the connection name that
        // TearDown disconnects.
        NotificationService::reset({[address] { return QDBusConnection::connectToBus(address, "task-client"); }});
    }
    void TearDown() override
    {
        NotificationService::reset({});
        QDBusConnection::disconnectFromBus("task-client");
    }
    QStringList bodies()
    {
        QStringList texts;
        // Summary and body are joined with ": ", so an expectation reads like "Backup Complete ✓:
        // …".
        for (const auto& call : host.server().calls())
            texts << call.summary + ": " + call.body;
        return texts;
    }

    PrivateBus bus;
    FakeNotificationHost host{bus};
    BackupFixture fx;
    BackupService service{fx.environment()};
};

TEST_F(NightlyTaskTest, BacksUpAndTellsHowItWent)
{
    // Drive auto-backup is on, but this run has no upload callback, so the notice only mentions
    // the local save.
    service.setDriveAutoBackup(true);
    EXPECT_TRUE(NightlyBackupTask::run("nightly_backup", service));
    ASSERT_EQ(service.getLocalBackups().size(), 1);
    const QString size = BackupService::formatSize(service.getLocalBackups().first().size());
    EXPECT_EQ(bodies(), (QStringList{"Kestova Backup: Backup in progress…",
                                     "Backup Complete ✓: Kestova backup saved (" + size + "). Last 3 backups kept."}));

    // An upload callback that returns true switches the notice to the "uploaded to Google Drive"
    // wording.
    EXPECT_TRUE(NightlyBackupTask::run("nightly_backup", service, [](BackupService&) { return true; }));
    EXPECT_TRUE(bodies().last().startsWith("Backup Complete ✓: Saved locally ("));
    EXPECT_TRUE(bodies().last().endsWith(") & uploaded to Google Drive ✓"));

    // A chosen folder that is not there: saved in the default one, and the notice says where.
    service.setBackupPath(fx.documents() + "/unplugged-stick");
    // The chosen folder does not exist. The backup goes to getBackupDir() instead, and the notice
    // names both folders.
    EXPECT_TRUE(NightlyBackupTask::run("nightly_backup", service));
    EXPECT_TRUE(bodies().last().endsWith(
        QString(". Last 3 backups kept.\nThe backup folder %1 is not available, so the backup went to %2.")
            .arg(fx.documents() + "/unplugged-stick", service.getBackupDir())))
        << qPrintable(bodies().last());
}

TEST_F(NightlyTaskTest, UploadsThroughTheRememberedGoogleAccount)
{
    GoogleFixture google(fx.settingsFactory());
    google.server.answer("POST", "/upload/drive/v3/files", {200, R"({"id":"new"})"});
    // Wraps DriveAutoUpload::run around the fixture's credential store, so the test decides
    // whether a keychain entry exists.
    const NightlyBackupTask::Upload upload = [&google](BackupService& s) { return DriveAutoUpload::run(s, google.store); };
    service.setDriveAutoBackup(true);

    EXPECT_TRUE(NightlyBackupTask::run("nightly_backup", service, upload));
    // With no stored credential, no request reaches the server, yet the run still succeeds with
    // the local-only notice.
    EXPECT_TRUE(bodies().last().endsWith("). Last 3 backups kept.")) << "no keychain entry: saved locally";
    EXPECT_TRUE(google.server.requests().isEmpty());

    google.store.entry = GoogleCredential{GoogleFixture::refreshToken, GoogleFixture::email};
    EXPECT_TRUE(NightlyBackupTask::run("nightly_backup", service, upload));
    EXPECT_TRUE(bodies().last().startsWith("Backup Complete ✓: Saved locally ("));
    EXPECT_TRUE(bodies().last().endsWith(") & uploaded to Google Drive ✓"));
    const auto uploads = google.server.requestsTo("/upload/drive/v3/files");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads.first().header("Authorization"), QByteArray("Bearer ") + GoogleFixture::accessToken);
    EXPECT_TRUE(uploads.first().body.contains("PK\x03\x04")) << "the archive travels in the body";

    // A server error on upload still leaves the run successful, and the notice falls back to the
    // local-only text.
    google.server.answer("POST", "/upload/drive/v3/files", {500, "backend error"});
    EXPECT_TRUE(NightlyBackupTask::run("nightly_backup", service, upload));
    EXPECT_TRUE(bodies().last().endsWith("). Last 3 backups kept."));
}

TEST_F(NightlyTaskTest, FailuresAreToldAndOtherTaskNamesIgnored)
{
    {
        // This lock is held for the scope with a zero wait, so the task fails at once and leaves
        // no backup.
        BackupLock other(fx.database().filePath(), std::chrono::milliseconds(0));
        EXPECT_FALSE(NightlyBackupTask::run("nightly_backup", service));
    }
    EXPECT_EQ(bodies().last(), "Backup Failed: Kestova auto-backup failed: Another backup or restore is running.");
    EXPECT_TRUE(service.getLocalBackups().isEmpty());

    // A damaged database also fails the run, with a notice that starts with its own reason.
    fx.damageDatabase();
    EXPECT_FALSE(NightlyBackupTask::run("nightly_backup", service));
    EXPECT_TRUE(bodies().last().startsWith("Backup Failed: Kestova auto-backup failed: The database is damaged ("))
        << qPrintable(bodies().last());
    EXPECT_TRUE(service.getLocalBackups().isEmpty());

    const int before = int(host.server().calls().size());
    // An unrecognised task name returns true without sending any notice.
    EXPECT_TRUE(NightlyBackupTask::run("weekly_cleanup", service));
    EXPECT_EQ(host.server().calls().size(), before);
}

TEST(NightlyTask, WithoutANotificationServerTheBackupStillRuns)
{
    // The factory returns a connection that was never opened. The backup must still be written
    // even though no notice can be sent.
    NotificationService::reset({[] { return QDBusConnection("never-connected"); }});
    BackupFixture fx;
    BackupService service(fx.environment());
    EXPECT_TRUE(NightlyBackupTask::run("nightly_backup", service));
    EXPECT_EQ(service.getLocalBackups().size(), 1);
    NotificationService::reset({});
}

TEST(NightlyTask, WeeklyAndMonthlyRunsAreDueFromTheLastBackup)
{
    // Now is 2025-03-31 at 23:59. Weekly is due at exactly 7 days back but not at 6. Monthly is
    // not due after March 1 but is due after February 28. With no last backup, weekly is due.
    const QDateTime now(QDate(2025, 3, 31), QTime(23, 59));
    const QList<std::tuple<BackupSchedule, std::optional<QDateTime>, bool>> cases{
        {BackupSchedule::off, std::nullopt, false},
        {BackupSchedule::daily, now, true},
        {BackupSchedule::weekly, std::nullopt, true},
        {BackupSchedule::weekly, now.addDays(-6), false},
        {BackupSchedule::weekly, now.addDays(-7), true},
        {BackupSchedule::monthly, QDateTime(QDate(2025, 3, 1), QTime(12, 0)), false},
        {BackupSchedule::monthly, QDateTime(QDate(2025, 2, 28), QTime(12, 0)), true},
    };
    for (const auto& [schedule, last, due] : cases)
        EXPECT_EQ(NightlyBackupTask::isDue(schedule, last, now), due) << BackupScheduleText::value(schedule).toStdString();
}

} // namespace
