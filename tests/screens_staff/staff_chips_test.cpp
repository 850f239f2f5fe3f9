// The staff screens' chips hold the choice they show however they were ticked: by the mouse, or
// by an assistive technology's "Toggle" action, which calls toggle() and never clicks.
#include "staff_fixture.h"

#include "ui/kit/async_view.h"
#include "ui/kit/chip.h"
#include "data/repositories/staff_leave_repository.h"
#include "screens/staff/attendance_mark_dialog.h"
#include "screens/staff/leave_tile.h"
#include "screens/staff/staff_leave_screen.h"
#include "screens/staff/task_form_dialog.h"
#include "support/scope_internals.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Adds one helper to the staff fixture, so that each test can assert that exactly one chip in a
// group ends up ticked after a toggle().
class StaffChipsTest : public StaffFixture {
protected:
    // Templated on the button type so that it takes both the dialog's AttendanceStatusChip list
    // and plain Chip lists. It returns the objectNames of the checked chips in list order, and an
    // empty list when none is checked.
    template <typename Button>
    static QStringList checkedNames(const QList<Button*>& chips)
    {
        QStringList names;
        for (Button* chip : chips)
            if (chip->isChecked())
                names << chip->objectName();
        return names;
    }
};

} // namespace

TEST_F(StaffChipsTest, AToggledAttendanceChipIsTheStatusSaved)
{
    StaffAttendance present;
    present.staffId = "asha";
    present.date = QDate(2025, 3, 14);
    present.status = AttendanceStatus::present;
    // Filled only by the save callback, so it stays empty if the dialog never writes; the ASSERT
    // after save() catches that.
    std::optional<AttendanceEntry> saved;
    AttendanceMarkDialog dialog("asha", present.date, std::nullopt, present,
                                [&](const AttendanceEntry& row, auto done) {
                                    saved = row;
                                    // Answering with no error is what lets the dialog treat the
                                    // write as finished.
                                    done(std::nullopt);
                                },
                                &navigator);
    dialog.show();
    // Found by its status rather than by object name, so the test does not depend on how the
    // dialog names its chips.
    AttendanceStatusChip* absent = nullptr;
    for (AttendanceStatusChip* chip : dialog.chips())
        if (chip->status() == AttendanceStatus::absent)
            absent = chip;
    ASSERT_NE(absent, nullptr);
    // toggle() is the path an assistive "Toggle" action takes. No mouse event is sent, so the
    // chip's state and the dialog's status must follow from toggle alone.
    absent->toggle();
    // A single name in the list means the present chip the dialog opened with was unticked when
    // absent was ticked.
    EXPECT_EQ(checkedNames(dialog.chips()), QStringList{absent->objectName()});
    EXPECT_EQ(dialog.status(), AttendanceStatus::absent);
    dialog.save();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->status, AttendanceStatus::absent);
}

TEST_F(StaffChipsTest, AToggledPriorityChipIsThePrioritySaved)
{
    std::optional<TaskEntry> written;
    TaskFormDialog dialog("asha", std::nullopt, clock.clock(),
                          [&](const TaskEntry& task, WriteDone done) {
                              written = task;
                              done(std::nullopt);
                          },
                          &navigator);
    dialog.show();
    Chip* high = dialog.findChild<Chip*>("highPriorityChip");
    ASSERT_NE(high, nullptr);
    high->toggle();
    EXPECT_EQ(checkedNames(dialog.priorityChips()), QStringList{"highPriorityChip"});
    EXPECT_EQ(dialog.priority(), TaskPriority::high);
    dialog.titleField()->setText("Count stock");
    dialog.save();
    // Here the write is awaited rather than read straight after save(), because the callback may
    // be reached later than save() returns.
    ASSERT_TRUE(waitUntil([&] { return written.has_value(); }));
    EXPECT_EQ(written->priority, TaskPriority::high);
}

TEST_F(StaffChipsTest, AToggledLeaveFilterChipFiltersTheList)
{
    const Staff member = addStaff("Asha");
    StaffLeave leave;
    leave.staffId = member.id;
    leave.staffName = member.name;
    leave.fromDate = leave.toDate = QDate(2025, 3, 7);
    leave.status = LeaveStatus::pending;
    StaffLeaveRepository& repository = internals(staff()).staffLeaveRepository();
    // The pending leave on 7 March 2025 is inserted straight through the repository, so it is on
    // disk before the screen loads.
    database.helper().runSync([&](QSqlDatabase& db) { return repository.insertOn(db, leave); });

    auto* screen = push(new StaffLeaveScreen(*scope, member));
    // The tile count is only meaningful once the leaves area has left loading and shows Content.
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<AsyncView*>("leavesArea")->state() == AsyncView::State::Content; }));
    ASSERT_EQ(screen->tiles().size(), 1);
    // Collected once; the same list is re-read after each toggle, so the check also proves the
    // other filter chips were unticked.
    const QList<Chip*> chips = screen->findChildren<Chip*>();
    screen->findChild<Chip*>("approvedFilterChip")->toggle();
    EXPECT_EQ(checkedNames(chips), QStringList{"approvedFilterChip"});
    // The only stored leave is pending, so the approved filter leaves no tiles.
    EXPECT_TRUE(screen->tiles().isEmpty());
    screen->findChild<Chip*>("pendingFilterChip")->toggle();
    EXPECT_EQ(checkedNames(chips), QStringList{"pendingFilterChip"});
    // Toggling pending unticks approved and brings back the one pending tile.
    EXPECT_EQ(screen->tiles().size(), 1);
}
