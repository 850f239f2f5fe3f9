// What StaffOffice stores from what a staff form entered: a new record, then the same record
// edited through its form.
#include "providers/staff_office.h"

#include "data/repositories/holiday_repository.h"
#include "data/repositories/staff_leave_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/staff_task_repository.h"
#include "providers/staff_providers.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// The day the records are made. Its date is also markedDay and the added holiday's date.
const QDateTime officeOpened(QDate(2025, 3, 14), QTime(9, 0));
// Later moment for the edits, so an updated time can be told apart from a creation time.
const QDateTime officeLater(QDate(2025, 3, 20), QTime(17, 30));
const QDate markedDay(2025, 3, 14);

// The parts of a stored record the rows compare.
struct Kept {
    QString id;
    QStringList texts;
    QDateTime createdAt;
    QDateTime updatedAt; // invalid where the table keeps no update time
};

class StaffOfficeTest : public ScopeTest {
public:
    // Both extensions come from the same scope, so records written through office are read back
    // through staff's repositories.
    StaffOffice& office = scope.extension<StaffOffice>();
    StaffProviders& staff = scope.extension<StaffProviders>();

    // The one record a row stored.
    template <typename T>
    T only(QFuture<QList<T>> read)
    {
        // Expects exactly one record. On failure or no records it returns a default T, so the
        // row's read still yields values to compare instead of stopping.
        const FutureOutcome<QList<T>> outcome = finish(read);
        EXPECT_TRUE(outcome.ok() && outcome.value->size() == 1);
        return outcome.ok() && !outcome.value->isEmpty() ? outcome.value->first() : T();
    }

    Staff member() { return only(internals(staff).staffRepository().getAllStaff()); }
    StaffTask task() { return only(internals(staff).staffTaskRepository().getTasksForStaff("s1")); }
    Holiday holiday() { return only(internals(staff).holidayRepository().getAllHolidays()); }
    StaffLeave leave() { return only(internals(staff).staffLeaveRepository().getLeavesForStaff("s1", 2025)); }
    // A day with no attendance reads as a default StaffAttendance.
    StaffAttendance day() { return finish(office.attendanceOn("s1", markedDay)).value->value_or(StaffAttendance()); }
};

struct OfficeRow {
    const char* name;
    // Stores a new record from a form entry.
    std::function<QFuture<void>(StaffOfficeTest&, StaffOffice&)> add;
    // Changes that same record from a second entry, which sets only some fields.
    std::function<QFuture<void>(StaffOfficeTest&, StaffOffice&)> edit;
    // Reads back the stored id, the compared texts as strings, and the times.
    std::function<Kept(StaffOfficeTest&)> read;
    // Expected texts after add.
    QStringList added;
    // Expected texts after edit.
    QStringList edited;
    // False where marking again rewrites the creation time as well.
    bool keepsCreation = true;
};

std::vector<OfficeRow> officeRows()
{
    return {
        { "staff member",
          [](StaffOfficeTest&, StaffOffice& office) {
              StaffEntry e;
              // Padding and a trailing newline are stripped from each text when stored.
              e.name = "  Asha  ";
              e.phone = " 98450 12345 ";
              e.email = " asha@shop.in ";
              e.address = "  12 Main Road \n";
              e.notes = " night shift ";
              e.salary = " 31000.50 ";
              return office.addStaff(e);
          },
          [](StaffOfficeTest& t, StaffOffice& office) {
              StaffEntry e;
              e.name = " Asha Rao ";
              e.notes = " days ";
              e.salary = "abc";
              // The whole record is taken from the entry. Phone, email and address left unset come
              // back empty, and the unparsable salary "abc" is stored as 0.00.
              return office.editStaff(t.member(), e);
          },
          [](StaffOfficeTest& t) {
              const Staff s = t.member();
              return Kept { s.id, { s.name, s.phone, s.email, s.address, s.notes, QString::number(s.salary.rupees(), 'f', 2) },
                            s.createdAt, s.updatedAt };
          },
          { "Asha", "98450 12345", "asha@shop.in", "12 Main Road", "night shift", "31000.50" },
          { "Asha Rao", "", "", "", "days", "0.00" } },
        { "task",
          [](StaffOfficeTest&, StaffOffice& office) {
              TaskEntry e;
              e.staffId = "s1";
              e.title = " Count stock ";
              e.description = " shelf 3 \n";
              return office.addTask(e);
          },
          [](StaffOfficeTest& t, StaffOffice& office) {
              TaskEntry e;
              // The stored task keeps its staff id "s1". An edit does not move the task to another
              // staff member.
              e.staffId = "someone else";
              e.title = "\tCount all stock ";
              e.priority = TaskPriority::high;
              return office.editTask(t.task(), e);
          },
          [](StaffOfficeTest& t) {
              const StaffTask s = t.task();
              return Kept { s.id, { s.staffId, s.title, s.description, toText(s.priority), toText(s.status) }, s.createdAt,
                            s.updatedAt };
          },
          { "s1", "Count stock", "shelf 3", "medium", "pending" },
          { "s1", "Count all stock", "", "high", "pending" } },
        { "holiday",
          [](StaffOfficeTest&, StaffOffice& office) {
              HolidayEntry e;
              e.name = " Holi ";
              e.date = QDate(2025, 3, 14);
              // " 150 " is stored as overtime 150. The added holiday recurs yearly without the
              // entry setting it.
              e.extraPercent = " 150 ";
              e.notes = " paid \n";
              return office.addHoliday(e);
          },
          [](StaffOfficeTest& t, StaffOffice& office) {
              HolidayEntry e;
              e.name = " Holi (shop) ";
              e.date = QDate(2025, 3, 15);
              e.recurringYearly = false;
              // "." does not parse and is stored as 0.
              e.extraPercent = ".";
              return office.editHoliday(t.holiday(), e);
          },
          [](StaffOfficeTest& t) {
              const Holiday s = t.holiday();
              return Kept { s.id,
                            { s.name, s.date.toString(Qt::ISODate), QString::number(s.overtimePercent), s.notes,
                              s.isRecurringYearly ? "yearly" : "once" },
                            s.createdAt, {} };
          },
          { "Holi", "2025-03-14", "150", "paid", "yearly" },
          { "Holi (shop)", "2025-03-15", "0", "", "once" } },
        { "leave, then decided",
          [](StaffOfficeTest&, StaffOffice& office) {
              LeaveEntry e;
              e.staffId = "s1";
              e.staffName = "Asha";
              e.type = LeaveType::sick;
              e.from = QDate(2025, 3, 17);
              e.to = QDate(2025, 3, 18);
              e.reason = "  fever \n";
              return office.requestLeave(e);
          },
          [](StaffOfficeTest& t, StaffOffice& office) {
              // Deciding a leave changes only its status. Staff name, type, dates and reason stay
              // as requested.
              return office.decideLeave(t.leave(), LeaveStatus::approved);
          },
          [](StaffOfficeTest& t) {
              const StaffLeave s = t.leave();
              // 17 to 18 March counts both ends: 2 days.
              return Kept { s.id, { s.staffName, toText(s.leaveType), QString::number(s.days()), s.reason, toText(s.status) },
                            s.createdAt, s.updatedAt };
          },
          { "Asha", "sick", "2", "fever", "pending" },
          { "Asha", "sick", "2", "fever", "approved" } },
        // A day marked again is the same row, stored as marked now.
        { "attendance, then marked again",
          [](StaffOfficeTest&, StaffOffice& office) {
              AttendanceEntry e;
              e.staffId = "s1";
              e.date = markedDay;
              e.checkIn = " 09:30";
              // Check-in and check-out texts are trimmed like the other fields.
              e.checkOut = "18:00 ";
              e.notes = " late bus ";
              return office.markAttendance(e);
          },
          [](StaffOfficeTest&, StaffOffice& office) {
              AttendanceEntry e;
              e.staffId = "s1";
              e.date = markedDay;
              e.status = AttendanceStatus::absent;
              // Whitespace-only notes are stored empty. Marking absent without times clears the
              // earlier check-in and check-out.
              e.notes = "  ";
              return office.markAttendance(e);
          },
          [](StaffOfficeTest& t) {
              const StaffAttendance s = t.day();
              return Kept { s.id, { s.checkIn, s.checkOut, s.notes, toText(s.status) }, s.createdAt, {} };
          },
          { "09:30", "18:00", "late bus", "present" },
          { "", "", "", "absent" },
          false },
    };
}

TEST_F(StaffOfficeTest, StoresWhatTheFormEnteredNewThenEdited)
{
    // All rows run on one database in one test. Each row writes a different table, so every read
    // still finds exactly one record.
    for (const OfficeRow& row : officeRows()) {
        SCOPED_TRACE(row.name);
        // Set before adding, so the creation time (and the update time where kept) must equal
        // officeOpened.
        clock.set(officeOpened);
        ASSERT_TRUE(finish(row.add(*this, office)).ok());
        const Kept made = row.read(*this);
        EXPECT_FALSE(made.id.isEmpty());
        EXPECT_EQ(made.texts, row.added);
        EXPECT_EQ(made.createdAt, officeOpened);
        if (made.updatedAt.isValid()) {
            EXPECT_EQ(made.updatedAt, officeOpened);
        }

        clock.set(officeLater);
        ASSERT_TRUE(finish(row.edit(*this, office)).ok());
        const Kept edited = row.read(*this);
        // The edit changed the existing record rather than adding another one.
        EXPECT_EQ(edited.id, made.id);
        EXPECT_EQ(edited.texts, row.edited);
        if (row.keepsCreation) {
            EXPECT_EQ(edited.createdAt, officeOpened);
        }
        if (made.updatedAt.isValid()) {
            EXPECT_EQ(edited.updatedAt, officeLater);
        }
    }
}

} // namespace
