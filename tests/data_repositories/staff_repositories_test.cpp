/*
 * Tests the staff, attendance, leave, holiday and task repositories against a temporary database.
 * All five share one ManualClock, so createdAt and updatedAt can be checked against clock.now()
 * after clock.advance. The helpers build bare records with the staff id "s1" by default. No staff
 * row for "s1" is ever inserted, and attendance, leaves and tasks are still stored for it. The
 * tests also pin down the order of results, the upsert of a day's attendance, month and year
 * filters, recurring holidays moved into a year, and how task status sets completion times.
 */
#include "data/repositories/holiday_repository.h"
#include "data/repositories/staff_attendance_repository.h"
#include "data/repositories/staff_leave_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/staff_task_repository.h"
#include "support/manual_clock.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace {

class StaffRepositoriesTest : public TempDatabaseTest {
protected:
    ManualClock clock { QDateTime(QDate(2026, 3, 7), QTime(10, 15)) };
    // Every repository gets the same clock.clock(), so one advance is seen by all of them.
    StaffRepository staff { db(), clock.clock() };
    StaffAttendanceRepository attendance { db(), clock.clock() };
    StaffLeaveRepository leaves { db(), clock.clock() };
    HolidayRepository holidays { db(), clock.clock() };
    StaffTaskRepository tasks { db(), clock.clock() };

    // Only the name is set; the first test shows that insertStaff then assigns a non-empty id.
    static Staff member(const QString& name)
    {
        Staff s;
        s.name = name;
        return s;
    }

    static StaffAttendance day(const QDate& date, AttendanceStatus status, const QString& staffId = "s1")
    {
        StaffAttendance a;
        a.staffId = staffId;
        a.date = date;
        a.status = status;
        return a;
    }

    static StaffLeave leave(const QDate& from, const QDate& to, const QString& staffId = "s1")
    {
        StaffLeave l;
        l.staffId = staffId;
        l.fromDate = from;
        l.toDate = to;
        return l;
    }

    static Holiday holiday(const QString& name, const QDate& date, bool recurring)
    {
        Holiday h;
        h.name = name;
        h.date = date;
        h.isRecurringYearly = recurring;
        return h;
    }

    // The list order is kept so the ordering results of getAllStaff can be compared whole.
    static QStringList names(const QList<Staff>& list)
    {
        QStringList result;
        for (const Staff& s : list)
            result << s.name;
        return result;
    }
};

TEST_F(StaffRepositoriesTest, StaffByNameKeepsGivenIdsAndDeletingLeavesTheirRows)
{
    Staff given = member("asha");
    given.id = "s-given";
    given.documents = { { "ID", "/docs/id.pdf" } };
    staff.insertStaff(given).waitForFinished();
    staff.insertStaff(member("Ravi")).waitForFinished();
    staff.insertStaff(member("Bina")).waitForFinished();
    // The names come back sorted by their characters, not by case-folded text.
    QList<Staff> all = staff.getAllStaff().result();
    EXPECT_EQ(names(all), (QStringList { "Bina", "Ravi", "asha" })); // upper case sorts first
    EXPECT_EQ(all[2].id, "s-given");
    EXPECT_EQ(all[2].documents, given.documents);
    // A staff member inserted without an id gets a generated one, and createdAt is the clock time
    // at insert.
    EXPECT_FALSE(all[0].id.isEmpty());
    EXPECT_EQ(all[0].createdAt, clock.now());

    // Sixty seconds pass so that updatedAt can be told apart from createdAt.
    clock.advance(60'000);
    Staff edited = all[2];
    edited.salary = Money::fromRupees(21000);
    edited.workingDays = { 2, 4, 6 };
    // The update writes salary and workingDays, stamps updatedAt with the current time and keeps
    // the original createdAt.
    staff.updateStaff(edited).waitForFinished();
    const Staff reread = staff.getAllStaff().result()[2];
    EXPECT_EQ(reread.workingDays, (QList<int> { 2, 4, 6 }));
    EXPECT_EQ(reread.salary.rupees(), 21000);
    EXPECT_EQ(reread.updatedAt, clock.now());
    EXPECT_EQ(reread.createdAt, all[2].createdAt);

    attendance.upsert(day(QDate(2026, 3, 2), AttendanceStatus::present, "s-given")).waitForFinished();
    leaves.insert(leave(QDate(2026, 3, 9), QDate(2026, 3, 9), "s-given")).waitForFinished();
    StaffTask task;
    task.staffId = "s-given";
    task.title = "Count stock";
    tasks.insert(task).waitForFinished();
    // The attendance, leave and task rows of "s-given" are written first so the checks below can
    // show they outlive the deleted staff row, with one of each left.
    staff.deleteStaff("s-given").waitForFinished();
    EXPECT_EQ(names(staff.getAllStaff().result()), (QStringList { "Bina", "Ravi" }));
    EXPECT_EQ(attendance.getAttendanceForStaff("s-given").result().size(), 1);
    // The leave starting 2026-03-09 is found under the year 2026.
    EXPECT_EQ(leaves.getLeavesForStaff("s-given", 2026).result().size(), 1);
    EXPECT_EQ(tasks.getTasksForStaff("s-given").result().size(), 1);
}

TEST_F(StaffRepositoriesTest, SecondMarkOfADayRewritesTheFirstRow)
{
    attendance.upsert(day(QDate(2026, 3, 2), AttendanceStatus::present)).waitForFinished();
    const StaffAttendance first = *attendance.getAttendanceForDate("s1", QDate(2026, 3, 2)).result();
    EXPECT_EQ(first.createdAt, clock.now());

    clock.advance(1000);
    StaffAttendance again = day(QDate(2026, 3, 2), AttendanceStatus::absent);
    // The second upsert for the same staff and date keeps the first row's id and ignores this one,
    // while status and notes are replaced.
    again.id = "ignored";
    again.notes = "called in sick";
    attendance.upsert(again).waitForFinished();

    const QList<StaffAttendance> rows = attendance.getAttendanceForStaff("s1").result();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, first.id);
    EXPECT_EQ(rows[0].status, AttendanceStatus::absent);
    EXPECT_EQ(rows[0].notes, "called in sick");

    // Two marks queued at once: both run their lookup and write in a transaction of their own.
    QFuture<void> a = attendance.upsert(day(QDate(2026, 3, 3), AttendanceStatus::present));
    // b is queued without waiting for a; one row holding half_day shows that b ran after a and
    // rewrote the row a created.
    QFuture<void> b = attendance.upsert(day(QDate(2026, 3, 3), AttendanceStatus::halfDay));
    a.waitForFinished();
    b.waitForFinished();
    EXPECT_EQ(storedRows(db(), "SELECT status FROM staff_attendance WHERE date = '2026-03-03'"),
              (QList<QVariantMap> { { { "status", "half_day" } } }));
    // Another staff id on the same date finds no row.
    EXPECT_FALSE(attendance.getAttendanceForDate("s2", QDate(2026, 3, 3)).result());
}

TEST_F(StaffRepositoriesTest, MonthsEndWhereTheNextBeginsAndSummariesKeepTheirKeyOrder)
{
    // The marks reach past both month borders (2025-11-30, 2026-01-01), and 2025-12-02 is added
    // last, out of date order.
    const struct {
        QDate date;
        AttendanceStatus status;
    } marks[] = {
        { QDate(2025, 11, 30), AttendanceStatus::present }, { QDate(2025, 12, 1), AttendanceStatus::present },
        { QDate(2025, 12, 24), AttendanceStatus::holiday },  { QDate(2025, 12, 25), AttendanceStatus::halfDay },
        { QDate(2025, 12, 31), AttendanceStatus::absent },   { QDate(2026, 1, 1), AttendanceStatus::present },
        { QDate(2025, 12, 2), AttendanceStatus::present },
    };
    for (const auto& m : marks)
        attendance.upsert(day(m.date, m.status)).waitForFinished();
    // This mark belongs to "s2" and must stay out of both the s1 list and the s1 summary.
    attendance.upsert(day(QDate(2025, 12, 3), AttendanceStatus::absent, "s2")).waitForFinished();

    // The {2025, 12} filter keeps only December dates and returns them newest first, so 12-02,
    // though stored last, comes fourth.
    const QList<StaffAttendance> december = attendance.getAttendanceForStaff("s1", { { 2025, 12 } }).result();
    QList<QDate> dates;
    for (const StaffAttendance& a : december)
        dates << a.date;
    EXPECT_EQ(dates, (QList<QDate> { QDate(2025, 12, 31), QDate(2025, 12, 25), QDate(2025, 12, 24),
                                     QDate(2025, 12, 2), QDate(2025, 12, 1) }));
    EXPECT_EQ(attendance.getAttendanceForStaff("s1").result().size(), 7);

    // December counts: present on 12-01 and 12-02 gives 2, absent on 12-31 gives 1, half day on
    // 12-25 gives 1, holiday on 12-24 gives 1, and the s2 absence is not counted.
    EXPECT_EQ(attendance.getMonthSummary("s1", 2025, 12).result(),
              (AttendanceSummary { { "present", 2 }, { "absent", 1 }, { "half_day", 1 }, { "leave", 0 },
                                   { "holiday", 1 } }));
    // A month with no marks gives four keys at zero and no holiday entry.
    EXPECT_EQ(attendance.getMonthSummary("s1", 2026, 2).result(),
              (AttendanceSummary { { "present", 0 }, { "absent", 0 }, { "half_day", 0 }, { "leave", 0 } }));
}

TEST_F(StaffRepositoriesTest, LeavesBelongToTheYearTheyBeginIn)
{
    // The leave starts in 2025 and ends in 2026. It is listed only under 2025, and days() counts
    // Dec 28–31 plus Jan 1–3, 7 days in all.
    StaffLeave crossing = leave(QDate(2025, 12, 28), QDate(2026, 1, 3));
    crossing.id = "replaced";
    // The given id "replaced" is not kept; insert assigns its own.
    leaves.insert(crossing).waitForFinished();
    leaves.insert(leave(QDate(2026, 1, 10), QDate(2026, 1, 11))).waitForFinished();
    leaves.insert(leave(QDate(2026, 3, 1), QDate(2026, 3, 2))).waitForFinished();
    leaves.insert(leave(QDate(2026, 2, 1), QDate(2026, 2, 1), "s2")).waitForFinished();

    const QList<StaffLeave> of2025 = leaves.getLeavesForStaff("s1", 2025).result();
    ASSERT_EQ(of2025.size(), 1);
    EXPECT_NE(of2025[0].id, "replaced");
    EXPECT_EQ(of2025[0].days(), 7);
    const QList<StaffLeave> of2026 = leaves.getLeavesForStaff("s1", 2026).result();
    // The two s1 leaves of 2026 come back with the latest start first, so March 1 comes before
    // January 10.
    ASSERT_EQ(of2026.size(), 2);
    EXPECT_EQ(of2026[0].fromDate, QDate(2026, 3, 1));

    clock.advance(5000);
    // The old updatedAt is passed in, yet the reread value equals clock.now(), so update stamps
    // the time itself.
    leaves.update(of2026[0].copyWith(of2026[0].updatedAt, std::nullopt, std::nullopt, LeaveStatus::approved))
        .waitForFinished();
    const StaffLeave approved = leaves.getLeavesForStaff("s1", 2026).result()[0];
    EXPECT_EQ(approved.status, LeaveStatus::approved);
    EXPECT_EQ(approved.updatedAt, clock.now());
}

TEST_F(StaffRepositoriesTest, HolidaysOfAYearEachOnceWithYearlyOnesMovedIn)
{
    // Recurring holidays are dated in 2020, 2024 and 2026; the 2024 Election is not recurring and
    // stays out of 2026.
    holidays.insert(holiday("Independence Day", QDate(2020, 8, 15), true)).waitForFinished();
    holidays.insert(holiday("Leap Day", QDate(2024, 2, 29), true)).waitForFinished();
    holidays.insert(holiday("Republic Day", QDate(2026, 1, 26), true)).waitForFinished();
    holidays.insert(holiday("Election", QDate(2024, 5, 13), false)).waitForFinished();
    holidays.insert(holiday("Shop Anniversary", QDate(2026, 6, 1), false)).waitForFinished();

    // Leap Day moves from 2024-02-29 to 2026-03-01 because 2026 has no February 29.
    const QList<Holiday> of2026 = holidays.getHolidaysForYear(2026).result();
    QStringList listed;
    for (const Holiday& h : of2026)
        listed << h.name + " " + h.date.toString(Qt::ISODate);
    // In the order of the stored dates, the moved ones not sorted again.
    EXPECT_EQ(listed, (QStringList { "Independence Day 2026-08-15", "Leap Day 2026-03-01", "Republic Day 2026-01-26",
                                     "Shop Anniversary 2026-06-01" }));
    // In 2028 the list is the three recurring holidays, and Leap Day keeps February 29 because
    // 2028 is a leap year.
    EXPECT_EQ(holidays.getHolidaysForYear(2028).result()[1].date, QDate(2028, 2, 29));

    // The rows stay as stored.
    const QList<Holiday> all = holidays.getAllHolidays().result();
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[0].date, QDate(2020, 8, 15));
    EXPECT_EQ(all[0].createdAt, clock.now());

    // By stored date all[3] is Republic Day 2026-01-26; moving it to 2026-06-02 puts it last,
    // after 2026-06-01.
    Holiday moved = all[3];
    moved.date = QDate(2026, 6, 2);
    holidays.update(moved).waitForFinished();
    holidays.remove(all[0].id).waitForFinished();
    const QList<Holiday> after = holidays.getAllHolidays().result();
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after.last().date, QDate(2026, 6, 2));
}

TEST_F(StaffRepositoriesTest, TaskStatusSetsAndClearsTheCompletionTime)
{
    StaffTask task;
    task.staffId = "s1";
    task.title = "Count stock";
    task.dueDate = QDate(2026, 3, 10);
    // insert returns the stored task with the id it assigned.
    const StaffTask stored = tasks.insert(task).result();
    EXPECT_FALSE(stored.id.isEmpty());
    // The second task is created one second later and is listed first, newest first.
    clock.advance(1000);
    StaffTask second = task;
    second.title = "Clean shelves";
    tasks.insert(second).waitForFinished();
    EXPECT_EQ(tasks.getTasksForStaff("s1").result()[0].title, "Clean shelves");

    clock.advance(1000);
    // Completing a task stamps both completed_at and updated_at with the clock time, stored as
    // TimeText::toIso text.
    tasks.updateStatus(stored.id, TaskStatus::completed).waitForFinished();
    const QString completedAt = TimeText::toIso(clock.now());
    EXPECT_EQ(storedRows(db(), "SELECT status, completed_at, updated_at FROM staff_tasks WHERE id = ?", { stored.id }),
              (QList<QVariantMap> { { { "status", "completed" }, { "completed_at", completedAt },
                                      { "updated_at", completedAt } } }));

    clock.advance(1000);
    // Going back to pending clears completed_at, which reads back as empty.
    tasks.updateStatus(stored.id, TaskStatus::pending).waitForFinished();
    EXPECT_EQ(storedRows(db(), "SELECT status, completed_at FROM staff_tasks WHERE id = ?", { stored.id }),
              (QList<QVariantMap> { { { "status", "pending" }, { "completed_at", "" } } }));

    // Only the title is set in the changes, so copyWith keeps dueDate and the other fields.
    StaffTask::Changes changes;
    changes.title = QStringLiteral("Count all stock");
    tasks.update(stored.copyWith(changes)).waitForFinished();
    // Index 1 is the first task, since the newer "Clean shelves" comes first.
    const StaffTask reread = tasks.getTasksForStaff("s1").result()[1];
    EXPECT_EQ(reread.title, "Count all stock");
    EXPECT_EQ(reread.dueDate, QDate(2026, 3, 10));
    tasks.remove(stored.id).waitForFinished();
    EXPECT_EQ(tasks.getTasksForStaff("s1").result().size(), 1);
}

} // namespace
