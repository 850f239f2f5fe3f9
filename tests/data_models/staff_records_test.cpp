/*
 * Checks how the staff-side records turn a stored row map into a record and back again. Each test
 * builds a QVariantMap shaped like a database row and passes it to fromMap. It then compares the
 * fields, the map that toMap gives back, or a second fromMap of that map. The cases fix which
 * columns are required (a missing one throws DatabaseError), which fall back to a default when
 * missing or unreadable, and how lists, dates and enumerations are written as text.
 */
#include "record_stamps.h"

#include "core/utils/clock.h"
#include "data/database/database_error.h"
#include "data/models/holiday.h"
#include "data/models/staff.h"
#include "data/models/staff_attendance.h"
#include "data/models/staff_leave.h"
#include "data/models/staff_task.h"

#include <gtest/gtest.h>

namespace {

// A row with every column filled, so toMap must give back exactly this map; working_days and
// document_paths hold JSON text, and the joining date is full ISO text with milliseconds.
QVariantMap staffRow()
{
    return {
        { "id", "s1" }, { "name", "Ravi" }, { "phone", "98" }, { "email", "r@x" }, { "address", "Pune" },
        { "role", "Cashier" }, { "photo_path", "/p.jpg" }, { "notes", "n" }, { "joining_date", "2024-06-01T00:00:00.000" },
        { "salary", 18000.0 }, { "working_days", "[1,2,3,4,5,6]" },
        { "document_paths", R"([{"name":"ID","path":"/d/id.pdf"},{"name":"PAN","path":"/d/pan.jpg"}])" },
        { "created_at", created }, { "updated_at", updated },
    };
}

// Nothing may be lost either way: the decoded lists and date match, toMap reproduces the row value
// for value, and reading toMap's output again gives an equal record.
TEST(StaffRecord, RoundTripsEveryColumn)
{
    const Staff s = Staff::fromMap(staffRow());
    EXPECT_EQ(s.workingDays, (QList<int> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(s.documents, (QList<StaffDocument> { { "ID", "/d/id.pdf" }, { "PAN", "/d/pan.jpg" } }));
    ASSERT_TRUE(s.joiningDate);
    EXPECT_EQ(s.joiningDate->date(), QDate(2024, 6, 1));
    EXPECT_EQ(s.toMap(), staffRow());
    EXPECT_EQ(Staff::fromMap(s.toMap()), s);
}

// A stored list decodes only when every element is valid: one bad element, a non-array, unparsable
// text or a non-text value gives the fallback for the whole column, never the valid part.
TEST(StaffRecord, ListsReadAllOrNothing)
{
    // The working days that a missing or unreadable column reads as; "[]" is a valid empty list
    // and is not replaced by them.
    const QList<int> weekdays { 1, 2, 3, 4, 5 };
    const struct {
        QVariant stored;
        QList<int> expected;
    } days[] = {
        { "[]", {} },
        { "[7]", { 7 } },
        { QVariant(), weekdays },
        { "", weekdays },
        { "[1,\"2\",3]", weekdays },
        { "[1,2.5]", weekdays },
        { "{\"a\":1}", weekdays },
        { "not json", weekdays },
        { 3, weekdays },
    };
    // Only working_days changes in an otherwise full row, so a failure points at that column, and
    // the stored value is printed with it.
    for (const auto& c : days) {
        QVariantMap row = staffRow();
        row["working_days"] = c.stored;
        EXPECT_EQ(Staff::fromMap(row).workingDays, c.expected) << c.stored.toString().toStdString();
    }

    // Documents fall back to an empty list: a non-object entry, a numeric path or an object
    // instead of an array empties the whole list, even after a valid first entry.
    const struct {
        QVariant stored;
        qsizetype count;
    } documents[] = {
        { R"([{"name":"ID","path":"/id.pdf"}])", 1 },
        { R"([{"name":"ID","path":"/id.pdf"},7])", 0 },
        { R"([{"name":"ID","path":"/id.pdf"},{"name":"X","path":3}])", 0 },
        { R"({"name":"ID","path":"/id.pdf"})", 0 },
        { "[", 0 },
        { "", 0 },
        { QVariant(), 0 },
    };
    for (const auto& c : documents) {
        QVariantMap row = staffRow();
        row["document_paths"] = c.stored;
        EXPECT_EQ(Staff::fromMap(row).documents.size(), c.count) << c.stored.toString().toStdString();
    }
}

// Only id, name, the two stamps and salary are required; every other column takes an empty or
// default value.
TEST(StaffRecord, OptionalColumnsAndJoiningDate)
{
    QVariantMap row { { "id", "s1" }, { "name", "Ravi" }, { "created_at", created }, { "updated_at", updated } };
    // Every member is stored with a salary (0 by default): a missing one is no ₹0 to pay.
    EXPECT_THROW(Staff::fromMap(row), DatabaseError);
    // The integer 0 is enough for salary; with it the bare row reads.
    row["salary"] = 0;
    const Staff bare = Staff::fromMap(row);
    EXPECT_EQ(bare.phone, "");
    EXPECT_FALSE(bare.joiningDate);
    EXPECT_EQ(bare.salary.rupees(), 0.0);
    EXPECT_EQ(bare.workingDays, (QList<int> { 1, 2, 3, 4, 5 }));
    // Absent optional columns are written back as empty text or default JSON text, not left out of
    // the map.
    EXPECT_EQ(bare.toMap().value("joining_date"), QVariant(QStringLiteral("")));
    EXPECT_EQ(bare.toMap().value("working_days"), QVariant(QStringLiteral("[1,2,3,4,5]")));
    EXPECT_EQ(bare.toMap().value("document_paths"), QVariant(QStringLiteral("[]")));
    // Each unreadable joining date, including month 13, reads as no date rather than throwing.
    for (const char* unreadable : { "", "someday", "2024-13-45" }) {
        row["joining_date"] = unreadable;
        EXPECT_FALSE(Staff::fromMap(row).joiningDate) << unreadable;
    }
    // name is required as well: without it the read throws even with salary present.
    row.remove("name");
    EXPECT_THROW(Staff::fromMap(row), DatabaseError);
}

// The copy takes the given stamps and, when given, a new id, and carries the decoded lists across
// unchanged.
TEST(StaffRecord, CopyStampsAndKeepsTheLists)
{
    const Staff s = Staff::fromMap(staffRow());
    const QDateTime later(QDate(2025, 4, 1), QTime(9, 0));
    const Staff copy = s.copyWith(later, QStringLiteral("s2"), later);
    EXPECT_EQ(copy.id, "s2");
    EXPECT_EQ(copy.createdAt, later);
    EXPECT_EQ(copy.updatedAt, later);
    EXPECT_EQ(copy.documents, s.documents);
    EXPECT_EQ(copy.workingDays, s.workingDays);
    // With only a time given, the copy keeps the original id.
    EXPECT_EQ(s.copyWith(later).id, "s1");
}

// Each enumeration reads only its exact lower-case snake_case text; any other spelling or a null
// gives its fallback (present, pending, other, medium).
TEST(StaffEnumerations, ExactStoredTextsElseTheFallback)
{
    const struct {
        QVariant stored;
        AttendanceStatus expected;
    } attendance[] = {
        { "present", AttendanceStatus::present }, { "absent", AttendanceStatus::absent },
        { "half_day", AttendanceStatus::halfDay }, { "leave", AttendanceStatus::leave },
        { "holiday", AttendanceStatus::holiday }, { "HALF_DAY", AttendanceStatus::present },
        { "halfDay", AttendanceStatus::present }, { QVariant(), AttendanceStatus::present },
    };
    // Each status also round-trips, so a fallback reads back as present after toMap (HALF_DAY
    // comes back as present).
    for (const auto& c : attendance) {
        const QVariantMap row { { "id", "a1" }, { "staff_id", "s1" }, { "date", "2025-03-07" },
                                { "status", c.stored }, { "created_at", created } };
        const StaffAttendance a = StaffAttendance::fromMap(row);
        EXPECT_EQ(a.status, c.expected) << c.stored.toString().toStdString();
        EXPECT_EQ(StaffAttendance::fromMap(a.toMap()), a);
    }
    // The stored text is snake case, not the enumerator's spelling.
    EXPECT_EQ(toText(AttendanceStatus::halfDay), "half_day");

    // A leave row with every required column; each case overrides only leave_type and status.
    const QVariantMap leaveBase { { "id", "l1" }, { "staff_id", "s1" }, { "from_date", "2025-03-07" },
                                  { "to_date", "2025-03-09" }, { "created_at", created }, { "updated_at", updated } };
    const struct {
        QVariant type;
        QVariant status;
        LeaveType expectedType;
        LeaveStatus expectedStatus;
    } leaves[] = {
        { "sick", "approved", LeaveType::sick, LeaveStatus::approved },
        { "earned", "rejected", LeaveType::earned, LeaveStatus::rejected },
        { "casual", "pending", LeaveType::casual, LeaveStatus::pending },
        { "unpaid", "Approved", LeaveType::unpaid, LeaveStatus::pending },
        { "vacation", QVariant(), LeaveType::other, LeaveStatus::pending },
        { QVariant(), "", LeaveType::other, LeaveStatus::pending },
    };
    // "Approved" with a capital falls back to pending, and an unknown type such as "vacation"
    // gives other.
    for (const auto& c : leaves) {
        QVariantMap row = leaveBase;
        row["leave_type"] = c.type;
        row["status"] = c.status;
        const StaffLeave l = StaffLeave::fromMap(row);
        EXPECT_EQ(l.leaveType, c.expectedType) << c.type.toString().toStdString();
        EXPECT_EQ(l.status, c.expectedStatus) << c.status.toString().toStdString();
    }

    // A task row with every required column; each case overrides only status and priority.
    const QVariantMap taskBase { { "id", "t1" }, { "staff_id", "s1" }, { "title", "Count stock" },
                                 { "created_at", created }, { "updated_at", updated } };
    const struct {
        QVariant status;
        QVariant priority;
        TaskStatus expectedStatus;
        TaskPriority expectedPriority;
    } tasks[] = {
        { "in_progress", "high", TaskStatus::inProgress, TaskPriority::high },
        { "completed", "low", TaskStatus::completed, TaskPriority::low },
        { "in progress", QVariant(), TaskStatus::pending, TaskPriority::medium },
        { QVariant(), "High", TaskStatus::pending, TaskPriority::medium },
    };
    // "in progress" with a space and "High" with a capital both fall back.
    for (const auto& c : tasks) {
        QVariantMap row = taskBase;
        row["status"] = c.status;
        row["priority"] = c.priority;
        const StaffTask t = StaffTask::fromMap(row);
        EXPECT_EQ(t.status, c.expectedStatus) << c.status.toString().toStdString();
        EXPECT_EQ(t.priority, c.expectedPriority) << c.priority.toString().toStdString();
    }
    EXPECT_EQ(toText(TaskStatus::inProgress), "in_progress");
}

// days() counts both ends as to minus from plus one: 7 to 9 March is 3, one day is 1, 28 Dec to 3
// Jan is 7, and 28 Feb to 1 Mar 2024 crosses the leap day for 3. A reversed range is not clamped:
// 7 − 9 + 1 = −1.
TEST(StaffLeaveRecord, DaysCountBothEnds)
{
    const struct {
        QDate from;
        QDate to;
        int days;
    } cases[] = {
        { QDate(2025, 3, 7), QDate(2025, 3, 9), 3 },
        { QDate(2025, 3, 7), QDate(2025, 3, 7), 1 },
        { QDate(2024, 12, 28), QDate(2025, 1, 3), 7 },
        { QDate(2024, 2, 28), QDate(2024, 3, 1), 3 },
        { QDate(2025, 3, 9), QDate(2025, 3, 7), -1 },
    };
    for (const auto& c : cases) {
        StaffLeave leave;
        leave.fromDate = c.from;
        leave.toDate = c.to;
        EXPECT_EQ(leave.days(), c.days) << c.from.toString(Qt::ISODate).toStdString();
    }
}

// A missing is_recurring_yearly reads as true and 0 as false; the optional columns are then added
// so toMap can give back the same map.
TEST(HolidayRecord, RecurringFlagAndDateText)
{
    QVariantMap row { { "id", "h1" }, { "name", "Diwali" }, { "date", "2025-10-20" }, { "created_at", created } };
    const Holiday h = Holiday::fromMap(row);
    EXPECT_TRUE(h.isRecurringYearly);
    EXPECT_EQ(h.date, QDate(2025, 10, 20));
    row["is_recurring_yearly"] = 0;
    row["overtime_percent"] = 50.0;
    row["notes"] = "";
    EXPECT_FALSE(Holiday::fromMap(row).isRecurringYearly);
    EXPECT_EQ(Holiday::fromMap(row).toMap(), row);
    // The third argument sets the date; nullopt leaves the first two as they were.
    EXPECT_EQ(h.copyWith(std::nullopt, std::nullopt, QDate(2026, 10, 20)).date, QDate(2026, 10, 20));
    // A holiday date must be ISO text: dd/mm/yyyy throws, whereas an unreadable staff joining date
    // reads as none.
    row["date"] = "20/10/2025";
    EXPECT_THROW(Holiday::fromMap(row), DatabaseError);
}

// Empty text for due_date and completed_at reads as no value and is written back as empty text.
TEST(StaffTaskRecord, DueDateAndCompletionText)
{
    QVariantMap row { { "id", "t1" }, { "staff_id", "s1" }, { "title", "Count stock" }, { "due_date", "" },
                      { "completed_at", "" }, { "created_at", created }, { "updated_at", updated } };
    StaffTask t = StaffTask::fromMap(row);
    EXPECT_FALSE(t.dueDate);
    EXPECT_FALSE(t.completedAt);
    EXPECT_EQ(t.toMap().value("due_date"), QVariant(QStringLiteral("")));
    EXPECT_EQ(t.toMap().value("completed_at"), QVariant(QStringLiteral("")));

    t.dueDate = QDate(2025, 3, 20);
    // completed_at keeps milliseconds, so .345 must come back exactly in the stored text.
    t.completedAt = TimeText::fromIso(QStringLiteral("2025-03-19T16:45:12.345"));
    EXPECT_EQ(t.toMap().value("due_date"), QVariant(QStringLiteral("2025-03-20")));
    EXPECT_EQ(t.toMap().value("completed_at"), QVariant(QStringLiteral("2025-03-19T16:45:12.345")));
    EXPECT_EQ(StaffTask::fromMap(t.toMap()), t);

    // An unreadable due date reads as none instead of throwing.
    row["due_date"] = "soon";
    EXPECT_FALSE(StaffTask::fromMap(row).dueDate);

    // A copy changes the editable fields only; a due date cannot be removed by one.
    StaffTask::Changes changes;
    // Only the title is set in the changes, so every other field must come from t.
    changes.title = QStringLiteral("Recount");
    const StaffTask copy = t.copyWith(changes);
    EXPECT_EQ(copy.title, "Recount");
    EXPECT_EQ(copy.dueDate, t.dueDate);
    EXPECT_EQ(copy.completedAt, t.completedAt);
    EXPECT_EQ(copy.status, t.status);
}

} // namespace
