// A member's leave requests on a fixed clock (14 March 2025): the year's list, the filter, the
// add dialog with its day count and calendars, approving and rejecting.
#include "staff_fixture.h"

#include "ui/kit/async_view.h"
#include "ui/kit/calendar_date_dialog.h"
#include "ui/kit/chip.h"
#include "ui/kit/top_bar.h"
#include "data/repositories/staff_leave_repository.h"
#include "ui/kit/busy_button.h"
#include "screens/staff/leave_form_dialog.h"
#include "screens/staff/leave_tile.h"
#include "screens/staff/staff_leave_screen.h"
#include "support/control_checks.h"
#include "support/in_zone.h"
#include "support/scope_internals.h"
#include "support/wheel_input.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Each test starts with one stored member. store writes leave rows for that member directly
// through the repository, so a screen finds them on its first load without going through the
// dialog.
class StaffLeaveTest : public StaffFixture {
protected:
    void SetUp() override { member = addStaff("Asha"); }

    // The defaults give a pending casual leave with no reason. The stored leave comes back from
    // insertOn through runSync.
    StaffLeave store(const QDate& from, const QDate& to, LeaveStatus status = LeaveStatus::pending,
                     LeaveType type = LeaveType::casual, const QString& reason = {})
    {
        StaffLeave leave;
        leave.staffId = member.id;
        leave.staffName = member.name;
        leave.fromDate = from;
        leave.toDate = to;
        leave.status = status;
        leave.leaveType = type;
        leave.reason = reason;
        StaffLeaveRepository& repository = internals(staff()).staffLeaveRepository();
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertOn(db, leave); });
    }

    StaffLeaveScreen* open()
    {
        screen = new StaffLeaveScreen(*scope, member);
        push(screen);
        // The screen loads asynchronously, so checks wait for the "leavesArea" view to show
        // content. A timeout fails the test here, but the screen is still returned.
        EXPECT_TRUE(waitUntil([&] { return screen->findChild<AsyncView*>("leavesArea")->state() == AsyncView::State::Content; }));
        return screen;
    }

    // Collects the tiles' range texts in the order the screen lays them out, which the tests
    // compare as a whole.
    QStringList ranges()
    {
        QStringList found;
        for (LeaveTile* tile : screen->tiles())
            found << tile->rangeText();
        return found;
    }

    bool emptyShown()
    {
        return screen->findChild<QLabel*>("leavesEmptyText")->isVisible();
    }

    LeaveFormDialog* openDialog()
    {
        QTest::mouseClick(screen->findChild<QToolButton*>("addLeaveButton"), Qt::LeftButton);
        LeaveFormDialog* dialog = nullptr;
        // The dialog appears only after the click is handled, so addDialog is polled. On a timeout
        // the result stays null, which callers assert against.
        waitUntil([&] { return (dialog = screen->addDialog()) != nullptr; });
        return dialog;
    }

    Staff member;
    StaffLeaveScreen* screen = nullptr;
};

} // namespace

TEST_F(StaffLeaveTest, DaysAreCountedOnTheCalendarInAnyZone)
{
    // A null zone runs under the process's own zone, then under Berlin, whose spring clock change
    // falls inside the third case. The count must come from calendar dates, because a span
    // measured in hours would not divide into whole days there.
    for (const char* zone : { static_cast<const char*>(nullptr), "Europe/Berlin" }) {
        InZone inZone(zone);
        SCOPED_TRACE(zone ? zone : "own zone");
        const struct {
            QDate from, to;
            const char* range;
        } cases[] = {
            { { 2025, 3, 5 }, { 2025, 3, 5 }, "5 Mar – 5 Mar  (1 day)" },
            { { 2025, 3, 7 }, { 2025, 3, 9 }, "7 Mar – 9 Mar  (3 days)" },
            { { 2025, 3, 28 }, { 2025, 3, 31 }, "28 Mar – 31 Mar  (4 days)" }, // over the clock change
            { { 2024, 12, 28 }, { 2025, 1, 3 }, "28 Dec – 3 Jan  (7 days)" },
        };
        for (const auto& c : cases) {
            StaffLeave leave;
            leave.fromDate = c.from;
            leave.toDate = c.to;
            // The count includes both ends: 7 to 9 March is 3 days, and 28 December to 3 January,
            // across the new year, is 7.
            EXPECT_EQ(LeaveTile::rangeOf(leave), QString::fromUtf8(c.range));
        }
    }
}

TEST_F(StaffLeaveTest, ListsTheYearsLeavesAndFiltersThem)
{
    store({ 2025, 3, 7 }, { 2025, 3, 9 }, LeaveStatus::pending, LeaveType::sick, "Fever");
    store({ 2025, 1, 2 }, { 2025, 1, 2 }, LeaveStatus::rejected);
    store({ 2025, 6, 10 }, { 2025, 6, 11 }, LeaveStatus::pending, LeaveType::earned);
    store({ 2024, 12, 28 }, { 2025, 1, 3 }, LeaveStatus::approved); // begins last year: stored, not listed
    store({ 2026, 1, 5 }, { 2026, 1, 5 });
    open();
    EXPECT_EQ(screen->findChild<TopBar*>()->title(), "Asha — Leaves");
    // The list runs by start date, latest first. The 2026 row is left out too, so only leaves
    // starting within 2025 appear.
    EXPECT_EQ(ranges(), QStringList({ "10 Jun – 11 Jun  (2 days)", "7 Mar – 9 Mar  (3 days)", "2 Jan – 2 Jan  (1 day)" }));
    // The two unlisted rows are still in the table; the screen only leaves them out of what it
    // shows.
    EXPECT_EQ(rows("SELECT id FROM staff_leaves").size(), 5);

    // Index 1 is the 7–9 March sick leave. As a pending leave with a reason, it shows both its
    // reason and an approve button. The rejected 2 January leave, stored with no reason, shows
    // neither.
    LeaveTile* sick = screen->tiles()[1];
    EXPECT_EQ(sick->findChild<QLabel*>("leaveType")->text(), "Sick");
    EXPECT_EQ(sick->findChild<QLabel*>("leaveStatus")->text(), "Pending");
    EXPECT_NE(sick->findChild<QWidget*>("leaveReason"), nullptr);
    EXPECT_NE(sick->approveButton(), nullptr);
    LeaveTile* rejected = screen->tiles()[2];
    EXPECT_EQ(rejected->approveButton(), nullptr);
    EXPECT_EQ(rejected->findChild<QWidget*>("leaveReason"), nullptr);

    // The only approved leave starts in 2024 and is not listed, so the Approved filter leaves
    // nothing but the empty text.
    QTest::mouseClick(screen->findChild<Chip*>("approvedFilterChip"), Qt::LeftButton);
    EXPECT_TRUE(emptyShown());
    EXPECT_TRUE(screen->tiles().isEmpty());
    // The chosen chip stays chosen when pressed again.
    QTest::mouseClick(screen->findChild<Chip*>("approvedFilterChip"), Qt::LeftButton);
    EXPECT_TRUE(screen->findChild<Chip*>("approvedFilterChip")->isChecked());
    QTest::mouseClick(screen->findChild<Chip*>("rejectedFilterChip"), Qt::LeftButton);
    EXPECT_EQ(ranges(), QStringList({ "2 Jan – 2 Jan  (1 day)" }));

    // Approving under "Pending" takes the tile off the list.
    QTest::mouseClick(screen->findChild<Chip*>("pendingFilterChip"), Qt::LeftButton);
    ASSERT_EQ(screen->tiles().size(), 2);
    // Under Pending the list holds June and then March. Approving March removes its tile, and
    // rejecting June then empties the list.
    QTest::mouseClick(screen->tiles()[1]->approveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 1; }));
    EXPECT_EQ(ranges(), QStringList({ "10 Jun – 11 Jun  (2 days)" }));
    QTest::mouseClick(screen->tiles()[0]->rejectButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return emptyShown(); }));
    // The date bounds skip the 2 January and 2026 rows, leaving March then June to show what the
    // two clicks wrote.
    const auto stored = rows("SELECT status FROM staff_leaves WHERE from_date >= '2025-03-01' AND from_date < '2026-01-01' "
                             "ORDER BY from_date");
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0]["status"], "approved");
    EXPECT_EQ(stored[1]["status"], "rejected");
    // Approving writes no attendance.
    EXPECT_TRUE(rows("SELECT id FROM staff_attendance").isEmpty());
    QTest::mouseClick(screen->findChild<Chip*>("allFilterChip"), Qt::LeftButton);
    // All brings back the year's three leaves, now with their new statuses.
    EXPECT_EQ(screen->tiles().size(), 3);
    // Every control on the screen, the filters and tile buttons included, must carry an accessible
    // name; a failure lists the controls that lack one.
    EXPECT_TRUE(controlsWithoutAccessibleName(screen).isEmpty()) << controlsWithoutAccessibleName(screen).join("; ").toStdString();
}

TEST_F(StaffLeaveTest, AddDialogCountsDaysAndNeverEndsBeforeItBegins)
{
    open();
    EXPECT_TRUE(emptyShown());
    LeaveFormDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Add Leave Request");
    EXPECT_EQ(dialog->typeBox()->currentText(), "Casual");
    // A new request starts on the clock's date, with one day counted.
    EXPECT_EQ(dialog->fromButton()->text(), "14 Mar 2025");
    EXPECT_EQ(dialog->daysLabel()->text(), "1 day(s)");

    // From's calendar: last year to next year.
    QTest::mouseClick(dialog->fromButton(), Qt::LeftButton);
    auto* calendar = modal<CalendarDateDialog>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->calendar()->minimumDate(), QDate(2024, 1, 1));
    EXPECT_EQ(calendar->calendar()->maximumDate(), QDate(2026, 12, 31));
    calendar->calendar()->setSelectedDate(QDate(2025, 3, 20));
    QTest::mouseClick(calendar->okButton(), Qt::LeftButton);
    // The calendar is its own modal, so the dialog's values are read only once the dialog is the
    // active modal again.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == dialog; }));
    // To followed the later From.
    EXPECT_EQ(dialog->toDate(), QDate(2025, 3, 20));
    EXPECT_EQ(dialog->daysLabel()->text(), "1 day(s)");

    QTest::mouseClick(dialog->toButton(), Qt::LeftButton);
    calendar = modal<CalendarDateDialog>();
    ASSERT_NE(calendar, nullptr);
    // To's calendar starts at the From date, so an end date before the start cannot be chosen.
    EXPECT_EQ(calendar->calendar()->minimumDate(), QDate(2025, 3, 20));
    calendar->calendar()->setSelectedDate(QDate(2025, 3, 22));
    QTest::mouseClick(calendar->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeModalWidget() == dialog; }));
    // 20 to 22 March, counted inclusively, gives 3.
    EXPECT_EQ(dialog->daysLabel()->text(), "3 day(s)");
    // An earlier From keeps To.
    dialog->setFrom(QDate(2025, 3, 18));
    EXPECT_EQ(dialog->toDate(), QDate(2025, 3, 22));
    EXPECT_EQ(dialog->daysLabel()->text(), "5 day(s)");

    // Entry 1 is stored as "sick", and a reason made only of spaces is stored as an empty string.
    dialog->typeBox()->setCurrentIndex(1);
    dialog->reasonField()->setPlainText("   ");
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    // First the dialog must close, then the list must reload with the new leave.
    ASSERT_TRUE(waitUntil([&] { return screen->addDialog() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return screen->tiles().size() == 1; }));
    EXPECT_EQ(ranges(), QStringList({ "18 Mar – 22 Mar  (5 days)" }));
    const auto stored = rows("SELECT staff_name, leave_type, status, reason, from_date, to_date FROM staff_leaves");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["staff_name"], "Asha");
    EXPECT_EQ(stored[0]["leave_type"], "sick");
    EXPECT_EQ(stored[0]["status"], "pending");
    EXPECT_EQ(stored[0]["reason"], "");
    EXPECT_EQ(stored[0]["from_date"], "2025-03-18");
    EXPECT_EQ(stored[0]["to_date"], "2025-03-22");
}

TEST_F(StaffLeaveTest, FailuresAreShownAndTheDialogKeepsItsValues)
{
    // One stored leave gives a tile whose approve button is clicked at the end of this test.
    store({ 2025, 3, 7 }, { 2025, 3, 9 });
    open();
    LeaveFormDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reasonField()->setPlainText("Wedding");
    // With the table gone, both the submit and the later approve fail in the database.
    rows("DROP TABLE staff_leaves");
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    // The error goes to the screen's message with a "Submit failed: " prefix. The dialog stays
    // open with its busy state cleared, its cancel button usable and its reason kept, so the
    // request can be sent again.
    ASSERT_TRUE(waitUntil([&] { return messageText(screen).startsWith("Submit failed: "); }));
    EXPECT_EQ(screen->addDialog(), dialog);
    EXPECT_FALSE(dialog->submitButton()->isBusy());
    EXPECT_TRUE(dialog->cancelButton()->isEnabled());
    EXPECT_EQ(dialog->reasonField()->toPlainText(), "Wedding");
    // The dialog is modal, so it is closed before the tile underneath is clicked.
    dialog->reject();

    QTest::mouseClick(screen->tiles()[0]->approveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return messageText(screen).startsWith("Approve failed: "); }));
    // After the failed approve, the tile still has its approve button.
    EXPECT_NE(screen->tiles()[0]->approveButton(), nullptr);
}

TEST_F(StaffLeaveTest, TheLeaveTypeIsWhatWasChosenNotWhatAWheelTurned)
{
    open();
    LeaveFormDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The focus checks below need the dialog to be the active window.
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The dialog opens where typing belongs, not on the drop-down.
    EXPECT_EQ(dialog->focusWidget(), dialog->reasonField());
    EXPECT_TRUE(dialog->reasonField()->hasFocus());
    // Reads the drop-down's accessible name, which joins its label and its current entry.
    const auto name = [&] { return QAccessible::queryAccessibleInterface(dialog->typeBox())->text(QAccessible::Name); };
    EXPECT_EQ(name(), "Leave Type: Casual");

    // A wheel over the drop-down, never clicked, changes nothing; nor does it once chosen by Tab.
    EXPECT_FALSE(rollWheel(dialog->typeBox(), -2));
    dialog->typeBox()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(rollWheel(dialog->typeBox(), -2));
    EXPECT_EQ(dialog->typeBox()->currentText(), "Casual");

    // The name follows the entry, once.
    dialog->typeBox()->setCurrentIndex(dialog->typeBox()->findText("Earned"));
    EXPECT_EQ(name(), "Leave Type: Earned");

    // Entry 0 is Casual, which is stored as "casual".
    dialog->typeBox()->setCurrentIndex(0);
    QTest::mouseClick(dialog->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->addDialog() == nullptr; }));
    const auto stored = rows("SELECT leave_type FROM staff_leaves");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["leave_type"], "casual");
}
