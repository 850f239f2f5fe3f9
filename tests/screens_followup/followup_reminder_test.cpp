// A follow-up saved with its reminder on, kept by the notification service on a private bus:
// the reminder fires at its time and clicking it opens the follow-up's detail screen.
#include "support/fake_notification_server.h"
#include "support/record_screens_fixture.h"

#include "services/notification_service.h"
#include "screens/followup/followup_detail_screen.h"
#include "screens/followup/followup_editor_screen.h"
#include "screens/followup/followup_screen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture that drives NotificationService over a private message bus with a fake notification host
// on it, so reminders reach the fake rather than the desktop.
class FollowupReminderTest : public RecordScreensFixture {
protected:
    // Stops the test early when no bus daemon could start. The service is rebuilt with a factory
    // that connects to the private bus under a fixed connection name, with the fixture's clock,
    // and given the navigator so a clicked reminder can push a screen.
    void SetUp() override
    {
        ASSERT_TRUE(bus.started()) << "dbus-daemon is needed for these tests";
        ASSERT_TRUE(host.registered());
        const QString address = bus.address();
        NotificationService::reset({[address] { return QDBusConnection::connectToBus(address, "followup-client"); },
                                    clock.clock(), 20});
        NotificationService::setNavigatorKey(&navigator);
    }
    // Undoes SetUp: clears the navigator, the service and the follow-up opener, then drops the
    // named connection so the next test can connect under the same name.
    void TearDown() override
    {
        NotificationService::setNavigatorKey(nullptr);
        NotificationService::reset({});
        NotificationService::setFollowupOpener({});
        QDBusConnection::disconnectFromBus("followup-client");
    }

    // The bus is declared before the host because the host's initializer takes the bus, and
    // members are constructed in declaration order.
    PrivateBus bus;
    FakeNotificationHost host{bus};
};

TEST_F(FollowupReminderTest, ClickedReminderOpensItsFollowup)
{
    auto* page = push(new FollowupScreen(*scope, navigator));
    page->openEditor();
    auto* editor = top<FollowupEditorScreen>();
    ASSERT_NE(editor, nullptr);
    editor->findChild<QLineEdit*>("titleField")->setText("Call Asha");
    editor->findChild<QCheckBox*>("reminderSwitch")->setChecked(true);
    const QString id = editor->entry().id;
    editor->findChild<QPushButton*>("saveButton")->click();
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == page; }));
    EXPECT_TRUE(NotificationService::hasPendingReminder(id));

    // Saving leaves the reminder an hour ahead on the fixture clock, so advancing it by 3,600,000
    // ms makes the reminder fire.
    clock.advance(3600 * 1000);
    ASSERT_TRUE(waitUntil([&] { return host.server().calls().size() == 1; }));
    EXPECT_EQ(host.server().calls().first().summary, "Call Asha");
    // Invoking the default action stands for a click on the reminder; it must push the detail
    // screen of the saved follow-up.
    host.invokeAction(100, "default");
    auto* detail = top<FollowupDetailScreen>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->followupId(), id);
}

} // namespace
