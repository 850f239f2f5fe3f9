/*
 * Checks NotificationService, a set of static calls that post desktop notices over D-Bus and keep
 * follow-up reminders. The tests run against a private bus with a fake notification server and a
 * clock moved by hand. Each test resets the service with a connection factory, a clock and a check
 * interval, then resets it to defaults, because the service's state outlives each call. Backup
 * notices must reuse one notice id, and reminders must fire only once the clock reaches them, keep
 * one entry per follow-up and open their follow-up from the default action. The last test rearms
 * reminders from follow-ups saved in a temporary database.
 */
#include "services/notification_service.h"
#include "ui/kit/navigator.h"
#include "support/fake_notification_server.h"
#include "support/manual_clock.h"
#include "support/qt_printers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <QTest>
#include <gtest/gtest.h>

#include "support/wait_until.h"

namespace {

// Fixture that starts a private D-Bus daemon, registers the fake notification host on it and
// points the service at that bus through a named connection.
class NotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.started()) << "dbus-daemon is needed for these tests";
        ASSERT_TRUE(host.registered());
        const QString address = bus.address();
        // The service calls the factory to get its connection; the third value is the check
        // interval in ms, here 20 so due reminders are found quickly.
        NotificationService::reset({[address] { return QDBusConnection::connectToBus(address, "kestova-client"); },
                                    clock.clock(), 20});
    }
    void TearDown() override
    {
        // Resetting with defaults and clearing the opener keeps one test's state out of the next;
        // the named connection is dropped only after the service has been reset.
        NotificationService::reset({});
        NotificationService::setFollowupOpener({});
        QDBusConnection::disconnectFromBus("kestova-client");
    }

    // Members are built in declaration order, so the bus must come before the host that registers
    // on it.
    PrivateBus bus;
    FakeNotificationHost host{bus};
    ManualClock clock{QDateTime(QDate(2025, 5, 2), QTime(9, 0))};
};

TEST_F(NotificationServiceTest, BackupNoticesReplaceOneAnother)
{
    EXPECT_TRUE(NotificationService::areNotificationsEnabled());
    NotificationService::showBackupInProgress();
    NotificationService::showBackupSuccess("2.5MB", false);
    NotificationService::showBackupFailed("disk full");
    NotificationService::showBackupSuccess("1.0KB", true);

    // Each notice after the first carries the first notice's id as the one it replaces, so a
    // single notice is updated in place.
    const auto calls = host.server().calls();
    ASSERT_EQ(calls.size(), 4);
    // The first asks for a new notice: another id could be another program's notice.
    EXPECT_EQ(calls[0].replacesId, 0u);
    for (int i = 1; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].replacesId, calls[0].id) << i;
    // The icon is a file that exists, whether or not the program was installed into a theme.
    for (const auto& call : calls)
        EXPECT_TRUE(QFileInfo(QUrl(call.icon).toLocalFile()).isFile()) << call.icon.toStdString();
    EXPECT_EQ(calls[0].summary, "Kestova Backup");
    EXPECT_EQ(calls[0].body, "Backup in progress…");
    // The in-progress notice asks to stay shown through the resident hint.
    EXPECT_TRUE(calls[0].hints.value("resident").toBool());
    EXPECT_EQ(calls[1].summary, "Backup Complete ✓");
    EXPECT_EQ(calls[1].body, "Kestova backup saved (2.5MB). Last 3 backups kept.");
    EXPECT_EQ(calls[2].summary, "Backup Failed");
    EXPECT_EQ(calls[2].body, "Kestova auto-backup failed: disk full");
    EXPECT_EQ(calls[3].body, "Saved locally (1.0KB) & uploaded to Google Drive ✓");
}

TEST_F(NotificationServiceTest, ReminderFiresWhenTheClockReachesItAndOpensItsFollowup)
{
    // The opener is handed the navigator set here; it is cleared at the end because the navigator
    // is local to the test.
    Navigator navigator;
    NotificationService::setNavigatorKey(&navigator);
    QStringList opened;
    NotificationService::setFollowupOpener([&](Navigator&, const QString& id) { opened << id; });

    // A reminder already in the past is not kept, and scheduling f1 a second time moves its time
    // instead of adding an entry, so two remain.
    NotificationService::scheduleFollowupReminder({"f-past", "Call back", "", clock.now().addSecs(-60), ""});
    NotificationService::scheduleFollowupReminder({"f1", "Call back", "Asha", clock.now().addSecs(3600), "About the AMC"});
    NotificationService::scheduleFollowupReminder({"f1", "Call back", "Asha", clock.now().addSecs(7200), "About the AMC"});
    NotificationService::scheduleFollowupReminder({"f2", "Visit", "", clock.now().addSecs(86400), ""});
    EXPECT_FALSE(NotificationService::hasPendingReminder("f-past"));
    EXPECT_EQ(NotificationService::pendingReminderCount(), 2) << "the same follow-up keeps one reminder";

    QTest::qWait(60); // nothing may fire within a while: a fixed wait is the check
    EXPECT_TRUE(host.server().calls().isEmpty()) << "nothing is due yet";

    // Two hours forward passes f1, now due at two hours, but not f2 at one day; the service must
    // notice the jump on a later check.
    clock.advance(2 * 3600 * 1000); // a jump of the wall clock, as after a suspend
    ASSERT_TRUE(waitUntil([&] { return host.server().calls().size() == 1; }));
    const auto call = host.server().calls().first();
    EXPECT_EQ(call.summary, "Call back — Asha");
    EXPECT_EQ(call.body, "About the AMC");
    EXPECT_TRUE(call.actions.contains("default"));
    EXPECT_TRUE(NotificationService::hasPendingReminder("f2"));

    host.invokeAction(100, "default");
    // The action reaches the opener asynchronously, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{"f1"});

    NotificationService::cancelFollowupReminder("f2");
    EXPECT_FALSE(NotificationService::hasPendingReminder("f2"));
    NotificationService::setNavigatorKey(nullptr);
}

// A check that finds nothing due arms the timer for the time until the next reminder, or for
// the check interval when that comes first: never for 0 ms, which keeps a processor busy for as
// long as a reminder waits.
TEST(ReminderTimer, WaitsUntilTheNextReminderOrTheNextCheck)
{
    // With one reminder an hour away, a 60 s interval always wins; with a two-hour interval the
    // timer gets the time left, 1 h at first and 30 min after half an hour has passed.
    constexpr int hour = 3600 * 1000;
    const struct {
        int checkMs;
        int elapsedMs; // before the check
        int expectedMs;
    } cases[] = {
        {60000, 0, 60000},
        {60000, hour / 2, 60000},
        {2 * hour, 0, hour},
        {2 * hour, hour / 2, hour / 2},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.checkMs) + " ms between checks, " + std::to_string(c.elapsedMs)
            + " ms passed";
        ManualClock clock(QDateTime(QDate(2025, 5, 2), QTime(9, 0)));
        // A connection that never connects is enough, since only the timer arithmetic is checked.
        NotificationService::reset({[] { return QDBusConnection("never-connected"); }, clock.clock(), c.checkMs});
        // -1 means no timer is armed while no reminder waits.
        EXPECT_EQ(NotificationService::reminderTimerMs(), -1) << "nothing waits";
        NotificationService::scheduleFollowupReminder({"f1", "Call back", "", clock.now().addMSecs(hour), ""});
        EXPECT_EQ(NotificationService::reminderTimerMs(), std::min(c.checkMs, hour)) << what;
        clock.advance(c.elapsedMs);
        NotificationService::checkDueReminders();
        EXPECT_TRUE(NotificationService::hasPendingReminder("f1")) << what;
        EXPECT_EQ(NotificationService::reminderTimerMs(), c.expectedMs) << what;
    }
    NotificationService::reset({});
}

// With no notification server, and then with no bus at all, the service reports notifications off
// and its show calls return without failing; initialize still marks it initialized.
TEST(NotificationServiceWithoutServer, FailsSoftly)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.started());
    const QString address = bus.address();
    NotificationService::reset({[address] { return QDBusConnection::connectToBus(address, "no-server"); }});
    EXPECT_FALSE(NotificationService::areNotificationsEnabled());
    NotificationService::showBackupInProgress();
    NotificationService::initialize();
    EXPECT_TRUE(NotificationService::isInitialized());
    NotificationService::reset({[] { return QDBusConnection("never-connected"); }});
    EXPECT_FALSE(NotificationService::areNotificationsEnabled());
    NotificationService::showBackupFailed("x");
    NotificationService::reset({});
    QDBusConnection::disconnectFromBus("no-server");
}

TEST(NotificationIds, FollowAStableHashAndTitlesJoinTheCustomer)
{
    // The ids are pinned to fixed values so they stay the same from run to run; the empty id gives
    // 1 and a long id stays below 100000.
    EXPECT_EQ(NotificationService::idFromFollowupId("abc"), 27931u);
    EXPECT_EQ(NotificationService::idFromFollowupId(""), 1u);
    EXPECT_LT(NotificationService::idFromFollowupId("3f2b8c1e-9d4a-4e7b-b8a1-2c6d5e7f9a0b"), 100000u);
    // The title is the follow-up's title alone when there is no customer, otherwise the title, an
    // em dash and the customer.
    EXPECT_EQ(NotificationService::reminderTitle({"1", "Demo", "", {}, ""}), "Demo");
    EXPECT_EQ(NotificationService::reminderTitle({"1", "Demo", "Ravi", {}, ""}), "Demo — Ravi");
}

} // namespace

#include "services/reminder_rearm.h"
#include "data/models/followup.h"
#include "data/repositories/followup_repository.h"
#include "support/queued_work.h"
#include "support/temp_database.h"

namespace {

// Only the first follow-up qualifies: the others have no reminder, lie in the past or are
// complete.
TEST(ReminderRearm, PendingFollowupsWithARemindersAheadAreKeptAgain)
{
    ManualClock clock(QDateTime(QDate(2025, 5, 2), QTime(9, 0)));
    NotificationService::reset({[] { return QDBusConnection("never-connected"); }, clock.clock(), 60000});
    TempDatabase database;
    FollowupRepository repository(database.helper(), clock.clock());
    // Each save is waited on, so all four rows exist before the rearm reads them.
    auto make = [&](const QString& title, qint64 secs, bool reminder) {
        Followup f = Followup::create("Asha", clock.now().addSecs(secs), title, clock.clock());
        f.reminderEnabled = reminder;
        repository.save(f).waitForFinished();
        return f;
    };
    const Followup ahead = make("ahead", 3600, true);
    make("no reminder", 3600, false);
    make("past", -3600, true);
    Followup done = make("done", 7200, true);
    repository.markComplete(done.id).waitForFinished();

    // The rearm runs asynchronously in this context object.
    QObject context;
    rearmFollowupReminders(&context, repository);
    ASSERT_TRUE(waitUntil([] { return NotificationService::pendingReminderCount() > 0; }));
    // Whatever else the rearm read has been read and armed.
    ASSERT_TRUE(settleQueuedWork(database.helper()));
    EXPECT_EQ(NotificationService::pendingReminderCount(), 1);
    EXPECT_TRUE(NotificationService::hasPendingReminder(ahead.id));
    // With a 60 s interval and the reminder an hour away, the timer is set to the interval.
    EXPECT_EQ(NotificationService::reminderTimerMs(), 60000) << "the next check, an hour before the reminder";
    NotificationService::reset({});
}

} // namespace
