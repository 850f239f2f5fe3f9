// The attendance grid's days and counts, worked out from rows and holidays.
#include "screens/staff/attendance_month.h"

#include <gtest/gtest.h>

namespace {

// Builds a row with only id, date and status set. Rows built without an id all share the default,
// so these tests tell rows apart by date, never by id.
StaffAttendance row(const QDate& date, AttendanceStatus status, const QString& id = "r")
{
    StaffAttendance attendance;
    attendance.id = id;
    attendance.date = date;
    attendance.status = status;
    return attendance;
}

// Builds a holiday with only a name and a date. The recurring flag and extra percent keep their
// defaults.
Holiday holiday(const QDate& date, const QString& name)
{
    Holiday h;
    h.name = name;
    h.date = date;
    return h;
}

// The grid is Monday-first, matching Qt's dayOfWeek (1 for Monday to 7 for Sunday). So a month
// starting on a Sunday, like June 2025, needs 6 blank cells before day one.
TEST(AttendanceMonth, MonthsStandUnderTheirWeekdays)
{
    const struct {
        int year, month;
        int blanks;
        int days;
    } cases[] = {
        { 2025, 6, 6, 30 },  // begins on a Sunday
        { 2025, 9, 0, 30 },  // on a Monday
        { 2024, 2, 3, 29 },  // leap February, a Thursday
        { 2025, 2, 5, 28 },
        { 2025, 3, 5, 31 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1-%2").arg(c.year).arg(c.month).toStdString());
        EXPECT_EQ(AttendanceMonth::leadingBlanks(c.year, c.month), c.blanks);
        // Today is fixed at 14 March 2025 whatever month is drawn. With no rows and no holidays,
        // only the number and dates of the cells matter here.
        const auto days = AttendanceMonth::cells(c.year, c.month, QDate(2025, 3, 14), {}, {});
        // ASSERT_EQ leaves the whole test on a wrong size, so days.last() and the weekday loop
        // never index a short list.
        ASSERT_EQ(days.size(), c.days);
        // Worked example for the weekday check below: in June 2025, i = 0 gives (6 + 0) % 7 + 1 =
        // 7, which is Sunday, the dayOfWeek of 1 June.
        EXPECT_EQ(days.last().date, QDate(c.year, c.month, c.days));
        // Every day in the column of its weekday.
        for (int i = 0; i < days.size(); ++i)
            EXPECT_EQ((c.blanks + i) % 7 + 1, days[i].date.dayOfWeek());
    }
}

// Rows and holidays are first keyed by day through rowsByDay and holidaysByDay. cells then merges
// both with today to give each day's mark, colour and flags.
TEST(AttendanceMonth, CellsMarkRowsHolidaysTodayAndFuture)
{
    const QDate today(2025, 3, 14);
    // Four rows on 3, 4, 5 and 7 March, one for each of four statuses.
    const auto rows = AttendanceMonth::rowsByDay({ row({ 2025, 3, 3 }, AttendanceStatus::present),
                                                   row({ 2025, 3, 4 }, AttendanceStatus::halfDay),
                                                   row({ 2025, 3, 5 }, AttendanceStatus::holiday),
                                                   row({ 2025, 3, 7 }, AttendanceStatus::absent) });
    // Two holidays on one day: the later in the list wins.
    const auto holidays = AttendanceMonth::holidaysByDay({ holiday({ 2025, 3, 7 }, "Shop day"), holiday({ 2025, 3, 10 }, "Old"),
                                                           holiday({ 2025, 3, 10 }, "Holi") });
    // Day 14 is today, so day 15 is the first future day. Days before it are neither.
    const auto days = AttendanceMonth::cells(2025, 3, today, rows, holidays);
    const struct {
        int day;
        const char* mark;
        bool holidayMark;
        const char* holidayName;
        bool today, future;
    } cases[] = {
        { 3, "P", false, "", false, false },
        { 4, "H", false, "", false, false },      // half day
        { 5, "H", true, "", false, false },       // a holiday row: "H" in purple
        { 7, "A", false, "Shop day", false, false }, // a row wins over the holiday; the name stays for the tooltip
        { 10, "Ho", true, "Holi", false, false }, // a holiday without a row
        { 14, "", false, "", true, false },
        { 15, "", false, "", false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // The cell list holds only real days, without the leading blanks, so day d sits at index d
        // - 1.
        const AttendanceMonth::Cell& cell = days[c.day - 1];
        EXPECT_EQ(cell.mark(), c.mark);
        EXPECT_EQ(cell.holidayMark(), c.holidayMark);
        // A cell's holiday is optional. An empty name here stands for a day with no holiday
        // attached.
        EXPECT_EQ(cell.holiday ? cell.holiday->name : QString(), c.holidayName);
        EXPECT_EQ(cell.today, c.today);
        EXPECT_EQ(cell.future, c.future);
    }
    // A half day and a holiday row both show "H", so the colour is the only thing that tells them
    // apart on the grid.
    EXPECT_EQ(AttendanceMonth::color(AttendanceStatus::halfDay) == AttendanceMonth::color(AttendanceStatus::holiday), false);
}

// counts returns five totals for one month. Index 0 holds present, which is 2 here; the other
// statuses have one row each in March 2025.
TEST(AttendanceMonth, CountsOnlyTheMonthsRows)
{
    // The last two rows share the month number or the year with March 2025 but not both. counts
    // must match year and month together.
    const QList<StaffAttendance> rows { row({ 2025, 3, 1 }, AttendanceStatus::present), row({ 2025, 3, 2 }, AttendanceStatus::present),
                                        row({ 2025, 3, 3 }, AttendanceStatus::absent),  row({ 2025, 3, 4 }, AttendanceStatus::halfDay),
                                        row({ 2025, 3, 5 }, AttendanceStatus::leave),   row({ 2025, 3, 6 }, AttendanceStatus::holiday),
                                        row({ 2025, 2, 28 }, AttendanceStatus::present), row({ 2024, 3, 1 }, AttendanceStatus::absent) };
    EXPECT_EQ(AttendanceMonth::counts(2025, 3, rows), (std::array<int, 5> { 2, 1, 1, 1, 1 }));
    // A month with no rows gives all five totals as zero, not an error.
    EXPECT_EQ(AttendanceMonth::counts(2025, 4, rows), (std::array<int, 5> {}));
}

// As the cases show, pickerStart reads "H:M". An unreadable hour takes the fallback hour but keeps
// a readable minute ("x:15" gives 18:15). An unreadable minute becomes 0 ("10:y" gives 10:00).
// Three parts or an hour over 23 give the fallback hour at minute 0.
TEST(AttendanceMonth, TimePickerStartsFromTheFieldsText)
{
    const struct {
        const char* text;
        int fallback;
        QTime start;
    } cases[] = {
        { "9:5", 9, QTime(9, 5) },   { "abc", 9, QTime(9, 0) },   { "", 18, QTime(18, 0) },
        { "07:30", 9, QTime(7, 30) }, { "x:15", 18, QTime(18, 15) }, { "10:y", 9, QTime(10, 0) },
        { "1:2:3", 9, QTime(9, 0) },  { "25:00", 18, QTime(18, 0) },
    };
    // Streaming the text names the failing case, since the loop has no SCOPED_TRACE.
    for (const auto& c : cases)
        EXPECT_EQ(AttendanceMonth::pickerStart(c.text, c.fallback), c.start) << c.text;
}

} // namespace
