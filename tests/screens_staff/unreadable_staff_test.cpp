// The staff pages over rows altered in the file: the readable members stay, a value that cannot
// be read shows "Unreadable" and opens empty and marked in the editor, a row that cannot be shown
// is counted, the attendance and holiday calendars leave out the days they cannot place, and no
// pay slip is made from a salary that cannot be read.
#include "staff_fixture.h"

#include "core/state/operation_error.h"
#include "ui/kit/async_view.h"
#include "ui/kit/left_out_note.h"
#include "data/database/sql.h"
#include "data/repositories/holiday_repository.h"
#include "data/repositories/staff_attendance_repository.h"
#include "documents/pay_slip_pdf.h"
#include "ui/kit/affix_line_edit.h"
#include "screens/staff/add_edit_staff_screen.h"
#include "screens/staff/holiday_form_dialog.h"
#include "screens/staff/holiday_screen.h"
#include "screens/staff/staff_action_tile.h"
#include "screens/staff/staff_attendance_screen.h"
#include "screens/staff/staff_detail_screen.h"
#include "screens/staff/staff_screen.h"
#include "screens/staff/staff_tile.h"
#include "screens/staff/task_form_dialog.h"
#include "support/fake_share_service.h"
#include "support/scope_internals.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class UnreadableStaffTest : public StaffFixture {
protected:
    void alter(const QString& statement, const QVariantList& values)
    {
        database.helper().runSync([&](QSqlDatabase& db) { Sql::exec(db, statement, values); });
    }

    StaffScreen* openList()
    {
        auto* screen = new StaffScreen(*scope, navigator);
        navigator.replace(screen);
        navigator.show();
        EXPECT_TRUE(waitUntil([&] { return screen->findChild<AsyncView*>("staffArea")->state() == AsyncView::State::Content; }));
        return screen;
    }

    StaffTile* tileOf(QWidget* screen, const QString& id)
    {
        for (StaffTile* tile : screen->findChildren<StaffTile*>())
            if (tile->staff().id == id)
                return tile;
        return nullptr;
    }

    static bool marked(QWidget* field) { return field->property("error").toBool(); }
};

} // namespace

TEST_F(UnreadableStaffTest, AMemberWithASalaryThatCannotBeReadIsListedMarkedAndMendedInTheEditor)
{
    const Staff asha = addStaff("Asha");
    const Staff ravi = addStaff("Ravi");
    alter("UPDATE staff SET salary = 'abc' WHERE id = ?", { ravi.id });

    StaffScreen* screen = openList();
    ASSERT_EQ(screen->findChildren<StaffTile*>().size(), 2);
    EXPECT_EQ(tileOf(screen, asha.id)->findChild<QLabel*>("staffUnreadable"), nullptr);
    StaffTile* bad = tileOf(screen, ravi.id);
    ASSERT_NE(bad, nullptr);
    auto* mark = bad->findChild<QLabel*>("staffUnreadable");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), "Monthly Salary: Unreadable");
    EXPECT_FALSE(screen->findChild<LeftOutNote*>("leftOutNote")->isVisibleTo(screen));

    bad->menuButton()->menu()->findChild<QAction*>("editStaffAction")->trigger();
    auto* editor = qobject_cast<AddEditStaffScreen*>(navigator.currentRoute());
    ASSERT_NE(editor, nullptr);
    auto* salary = editor->findChild<QLineEdit*>("salaryField");
    auto* error = editor->findChild<QLabel*>("salaryError");
    EXPECT_EQ(salary->text(), "");
    EXPECT_TRUE(marked(salary));
    EXPECT_EQ(error->text(), "Unreadable");
    EXPECT_FALSE(marked(editor->findChild<QLineEdit*>("nameField")));

    salary->setFocus();
    QTest::keyClicks(salary, "1500");
    EXPECT_FALSE(marked(salary));
    QTest::mouseClick(editor->findChild<QPushButton*>("saveStaffButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return navigator.currentRoute() == screen; }));
    EXPECT_EQ(rows("SELECT salary FROM staff WHERE id = ?", { ravi.id }).value(0).value("salary").toDouble(), 1500.0);
    ASSERT_TRUE(waitUntil([&] { return tileOf(screen, ravi.id) && !tileOf(screen, ravi.id)->findChild<QLabel*>("staffUnreadable"); }));
}

TEST_F(UnreadableStaffTest, TheProfileShowsTheValueThatCannotBeReadAsUnreadable)
{
    Staff member;
    member.name = "Ravi";
    member.salary = Money::fromRupees(900);
    const Staff ravi = addStaff(member);
    alter("UPDATE staff SET salary = 'abc' WHERE id = ?", { ravi.id });
    StaffScreen* screen = openList();
    emit tileOf(screen, ravi.id)->openRequested(tileOf(screen, ravi.id)->staff());
    auto* profile = qobject_cast<StaffDetailScreen*>(navigator.currentRoute());
    ASSERT_NE(profile, nullptr);
    QWidget* row = profile->findChild<QWidget*>("salaryRow");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->findChild<QLabel*>("infoValue")->text(), "Unreadable");
}

TEST_F(UnreadableStaffTest, AMemberWhoseIdCannotBeReadIsLeftOutAndCounted)
{
    addStaff("Asha");
    const Staff ravi = addStaff("Ravi");
    alter("UPDATE staff SET id = NULL WHERE id = ?", { ravi.id });
    StaffScreen* screen = openList();
    ASSERT_EQ(screen->findChildren<StaffTile*>().size(), 1);
    EXPECT_EQ(screen->findChildren<StaffTile*>().first()->staff().name, "Asha");
    auto* note = screen->findChild<LeftOutNote*>("leftOutNote");
    EXPECT_TRUE(note->isVisibleTo(screen));
    EXPECT_EQ(note->text(), "1 record could not be read and is not shown");
}

TEST_F(UnreadableStaffTest, CalendarsLeaveOutTheDaysTheyCannotPlaceAndSaySo)
{
    const Staff ravi = addStaff("Ravi");
    StaffAttendanceRepository& attendance = internals(staff()).staffAttendanceRepository();
    HolidayRepository& holidays = internals(staff()).holidayRepository();
    QString badDay, badHoliday;
    database.helper().runSync([&](QSqlDatabase& db) {
        for (int day : { 3, 4 }) {
            StaffAttendance a;
            a.staffId = ravi.id;
            a.date = QDate(2025, 3, day);
            a.status = AttendanceStatus::present;
            attendance.upsertOn(db, a);
        }
        badDay = attendance.getAttendanceForDateOn(db, ravi.id, QDate(2025, 3, 4))->id;
        for (int day : { 5, 6 }) {
            Holiday h;
            h.name = QStringLiteral("Day %1").arg(day);
            h.date = QDate(2025, 3, day);
            h.isRecurringYearly = false;
            const Holiday stored = holidays.insertOn(db, h);
            if (day == 6)
                badHoliday = stored.id;
        }
    });
    alter("UPDATE staff_attendance SET date = '2025-03-32' WHERE id = ?", { badDay });
    alter("UPDATE holidays SET date = '2025-02-31' WHERE id = ?", { badHoliday });

    auto* calendar = push(new StaffAttendanceScreen(*scope, navigator, ravi));
    auto* note = calendar->findChild<LeftOutNote*>("leftOutNote");
    ASSERT_TRUE(waitUntil([&] { return calendar->findChild<QWidget*>("day3") && note->count() == 2; }));
    EXPECT_TRUE(note->isVisibleTo(calendar));
    EXPECT_EQ(note->text(), "2 records could not be read and are not shown");
    EXPECT_EQ(calendar->shownCounts()[0], 1); // present: the readable day alone

    auto* list = push(new HolidayScreen(*scope));
    auto* holidayNote = list->findChild<LeftOutNote*>("leftOutNote");
    ASSERT_TRUE(waitUntil([&] { return list->tiles().size() == 1; }));
    EXPECT_EQ(holidayNote->text(), "1 record could not be read and is not shown");
}

TEST_F(UnreadableStaffTest, NoPaySlipIsMadeForAMemberWhoseSalaryCannotBeRead)
{
    Staff member;
    member.name = "Ravi";
    member.salary = Money::fromRupees(900);
    const Staff ravi = addStaff(member);
    alter("UPDATE staff SET salary = 'abc' WHERE id = ?", { ravi.id });
    StaffScreen* list = openList();
    const Staff read = tileOf(list, ravi.id)->staff();
    RecordingShareService share;
    auto* profile = push(new StaffDetailScreen(*scope, navigator, read));
    profile->setShareService(&share);
    const QString refusal = "The monthly salary of Ravi cannot be read. Open the staff member and enter it to make a pay slip.";

    QTest::mouseClick(profile->findChild<StaffActionTile*>("paySlipAction"), Qt::LeftButton);
    EXPECT_EQ(profile->monthDialog(), nullptr);
    EXPECT_EQ(messageText(profile), refusal);
    profile->generatePaySlip(QDate(2025, 2, 1));
    EXPECT_TRUE(share.shares.isEmpty());
    EXPECT_EQ(messageText(profile), refusal);
    EXPECT_THROW(PaySlipPdf::build(read, 2025, 2, {}, std::nullopt), OperationError);
}

TEST_F(UnreadableStaffTest, HolidayAndTaskEditorsOpenAValueTheyCannotReadEmptyAndMarked)
{
    const RecordWrite<HolidayEntry> keepHoliday = [](const HolidayEntry&, WriteDone) {};
    Holiday holiday;
    holiday.id = "holi";
    holiday.date = QDate(2025, 3, 14);
    holiday.unreadableColumns = { "name", "overtime_percent" };
    HolidayFormDialog holidayForm(2025, holiday, keepHoliday, &navigator);
    EXPECT_EQ(holidayForm.nameField()->text(), "");
    EXPECT_EQ(holidayForm.nameField()->placeholderText(), "Unreadable");
    EXPECT_EQ(holidayForm.nameError()->text(), "Unreadable");
    EXPECT_TRUE(marked(holidayForm.nameField()));
    EXPECT_TRUE(marked(holidayForm.extraField()));
    EXPECT_FALSE(marked(holidayForm.notesField()));

    const RecordWrite<TaskEntry> keepTask = [](const TaskEntry&, WriteDone) {};
    StaffTask task;
    task.id = "task";
    task.title = "Count the stock";
    task.unreadableColumns = { "description" };
    TaskFormDialog taskForm("ravi", task, scope->clock(), keepTask, &navigator);
    EXPECT_TRUE(marked(taskForm.descriptionField()));
    EXPECT_EQ(taskForm.descriptionField()->toPlainText(), "");
    EXPECT_FALSE(marked(taskForm.titleField()));
    EXPECT_EQ(taskForm.titleField()->text(), "Count the stock");
}
