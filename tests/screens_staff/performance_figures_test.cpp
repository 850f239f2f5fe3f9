// The yearly performance figures: rates, rating, counters, months and leave days.
#include "screens/staff/performance_figures.h"

#include <gtest/gtest.h>

namespace {

// Builds one month's rows on consecutive days from the 1st, taking the statuses in the order
// given. The total count must fit within that month's days.
QList<StaffAttendance> rows(int year, int month, const QList<std::pair<AttendanceStatus, int>>& counts)
{
    QList<StaffAttendance> list;
    int day = 1;
    for (const auto& [status, count] : counts) {
        for (int i = 0; i < count; ++i) {
            StaffAttendance row;
            row.date = QDate(year, month, day++);
            row.status = status;
            list.append(row);
        }
    }
    return list;
}

// Builds a leave with its dates, status and type. The type is casual unless given.
StaffLeave leave(const QDate& from, const QDate& to, LeaveStatus status, LeaveType type = LeaveType::casual)
{
    StaffLeave l;
    l.fromDate = from;
    l.toDate = to;
    l.status = status;
    l.leaveType = type;
    return l;
}

TEST(PerformanceFigures, RateRatingAndTexts)
{
    using namespace PerformanceFigures;
    // No rows and no leaves give a rate of 0, the lowest rating, no month rows and no leave at
    // all.
    const Year empty = compute({}, {}, 2025);
    EXPECT_EQ(rounded(empty.rate, 0), "0");
    EXPECT_EQ(ratingOf(empty.rate).label, "Needs Improvement");
    EXPECT_EQ(rounded(empty.rate, 1) + "% present  |  " + rounded(empty.absenceRate, 1) + "% absent",
              "0.0% present  |  0.0% absent");
    EXPECT_TRUE(empty.months.isEmpty());
    EXPECT_FALSE(empty.anyLeave);

    // 22 records: 19 present, 2 half days and 1 holiday. Credited days come to 19 + 1 + 2 × 0.5 =
    // 21, so the rate is 21 / 22 × 100 = 95.4545.
    const Year good = compute(rows(2025, 3, { { AttendanceStatus::present, 19 }, { AttendanceStatus::halfDay, 2 },
                                              { AttendanceStatus::holiday, 1 } }),
                              {}, 2025);
    EXPECT_EQ(good.records, 22);
    EXPECT_DOUBLE_EQ(good.creditedDays, 21);
    EXPECT_NEAR(good.rate, 95.4545, 0.001);
    EXPECT_EQ(rounded(good.rate, 0), "95");
    EXPECT_EQ(rounded(good.creditedDays, 0), "21");
    EXPECT_EQ(ratingOf(good.rate).label, "Excellent");

    // As the cases show, 95 and above is Excellent, 85 up to 95 is Good, 70 up to 85 is Average,
    // and anything under 70 is Needs Improvement.
    const struct {
        double rate;
        const char* rating;
    } bounds[] = { { 95.0, "Excellent" }, { 85.0, "Good" }, { 84.99, "Average" }, { 70.0, "Average" }, { 69.9, "Needs Improvement" } };
    for (const auto& b : bounds)
        EXPECT_EQ(ratingOf(b.rate).label, b.rating) << b.rate;

    // Halves away from zero, in both forms.
    const struct {
        // 22.5 rounds to 23, so ties are not sent to the even neighbour. 0.05 gives 0.1 at one
        // decimal.
        double value;
        int decimals;
        const char* text;
    } texts[] = { { 23.5, 0, "24" }, { 22.5, 0, "23" }, { 82.25, 1, "82.3" }, { 0.05, 1, "0.1" }, { 5.0, 1, "5.0" } };
    for (const auto& t : texts)
        EXPECT_EQ(rounded(t.value, t.decimals), t.text) << t.value;
}

TEST(PerformanceFigures, LeaveRowsLowerTheYearNotTheMonth)
{
    using namespace PerformanceFigures;
    // March has 3 present and 1 leave, April has only 2 leave, and 2024 is outside the year. That
    // makes 6 records, with 3 / 6 giving the 50.0 rate.
    QList<StaffAttendance> all = rows(2025, 3, { { AttendanceStatus::present, 3 }, { AttendanceStatus::leave, 1 } });
    all += rows(2025, 4, { { AttendanceStatus::leave, 2 } });     // only leave: no month row
    all += rows(2024, 3, { { AttendanceStatus::absent, 5 } });    // another year
    const Year year = compute(all, {}, 2025);
    EXPECT_EQ(year.records, 6);
    EXPECT_EQ(rounded(year.rate, 1), "50.0");
    ASSERT_EQ(year.months.size(), 1);
    EXPECT_EQ(year.months[0].month, 3);
    // The month's own rate leaves its leave row out and comes to 3 / 3 = 100. Only the year's rate
    // is lowered by leave.
    EXPECT_DOUBLE_EQ(year.months[0].rate, 100);
    EXPECT_EQ(year.leave, 3);
}

TEST(PerformanceFigures, ApprovedLeaveDaysByType)
{
    using namespace PerformanceFigures;
    // Approved days are counted inclusive of both ends: 3–5 March is 3 days and 1 May is 1 day, 4
    // in all. The pending and rejected leaves add nothing.
    const Year casual = compute({}, { leave({ 2025, 3, 3 }, { 2025, 3, 5 }, LeaveStatus::approved),
                                      leave({ 2025, 4, 1 }, { 2025, 4, 2 }, LeaveStatus::pending),
                                      leave({ 2025, 5, 1 }, { 2025, 5, 1 }, LeaveStatus::approved, LeaveType::sick),
                                      leave({ 2025, 6, 1 }, { 2025, 6, 9 }, LeaveStatus::rejected, LeaveType::earned) },
                                2025);
    EXPECT_EQ(casual.leaveDays, 4);
    EXPECT_TRUE(casual.anyLeave);
    // Only types with approved days appear, here casual before sick. The rejected earned leave
    // gets no entry.
    ASSERT_EQ(casual.approvedByType.size(), 2);
    EXPECT_EQ(casual.approvedByType[0], std::make_pair(LeaveType::casual, 3));
    EXPECT_EQ(casual.approvedByType[1], std::make_pair(LeaveType::sick, 1));

    const Year pending = compute({}, { leave({ 2025, 4, 1 }, { 2025, 4, 2 }, LeaveStatus::pending) }, 2025);
    // A pending leave is enough for anyLeave, even though it adds no days and no type.
    EXPECT_TRUE(pending.anyLeave);
    EXPECT_TRUE(pending.approvedByType.isEmpty());
    EXPECT_EQ(pending.leaveDays, 0);
}

} // namespace
