/*
 * Turns one member's attendance rows and leave requests into the figures of one year. compute
 * counts each status over the year and per month, derives the credited days and the rates, and
 * sums approved leave days by type. rounded formats those numbers as text, and ratingOf maps a
 * rate to a label and a StaffLook colour. All three are free functions that share no state.
 */
#include "screens/staff/performance_figures.h"

#include "data/models/unreadable_rows.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_record_labels.h"

#include <algorithm>
#include <cmath>

namespace PerformanceFigures {

QString rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Example: value 23.456 with decimals 1 gives scale 10 and round(234.56) = 235, so the result
    // is 23.5.
    double whole = std::round(value * scale) / scale; // std::round takes halves away from zero
    // A small negative value such as -0.004 at two decimals rounds to -0.0. That compares equal to
    // 0 and is replaced, so the text reads 0.00.
    if (whole == 0)
        whole = 0; // no "-0"
    return QString::number(whole, 'f', decimals);
}

Year compute(const QList<StaffAttendance>& attendance, const QList<StaffLeave>& leaves, int year)
{
    Year figures;
    Month months[12];
    for (int m = 0; m < 12; ++m)
        months[m].month = m + 1;
    for (const StaffAttendance& row : attendance) {
        if (row.date.year() != year)
            continue;
        // Every row of the year counts as a record, leave rows included, so leave lowers the
        // year's rate even though no month holds it.
        ++figures.records;
        Month& month = months[row.date.month() - 1];
        switch (row.status) {
        case AttendanceStatus::present:
            ++figures.present;
            ++month.present;
            break;
        case AttendanceStatus::absent:
            ++figures.absent;
            ++month.absent;
            break;
        case AttendanceStatus::halfDay:
            ++figures.halfDays;
            ++month.halfDays;
            break;
        // Leave rows count for the year only; no Month field receives them.
        case AttendanceStatus::leave: ++figures.leave; break;
        case AttendanceStatus::holiday:
            ++figures.holidays;
            ++month.holidays;
            break;
        }
    }
    // Worked example: 20 present, 2 half days, 1 holiday, 2 absent and 1 leave give 26 records and
    // 22 credited days. That makes rate 84.6 and absenceRate 7.7. With no records both rates stay
    // 0 and no division happens.
    figures.creditedDays = figures.present + 0.5 * figures.halfDays + figures.holidays;
    if (figures.records > 0) {
        figures.rate = std::clamp(figures.creditedDays / figures.records * 100, 0.0, 100.0);
        figures.absenceRate = std::clamp(double(figures.absent) / figures.records * 100, 0.0, 100.0);
    }
    for (Month& month : months) {
        // Unlike the year, a month divides by its counted rows without leave. A month with none is
        // left out of figures.months, so the list holds only months with data, in calendar order.
        const int counted = month.present + month.halfDays + month.holidays + month.absent;
        if (counted == 0)
            continue;
        month.rate = (month.present + 0.5 * month.halfDays + month.holidays) / counted * 100;
        figures.months.append(month);
    }
    figures.anyLeave = !leaves.isEmpty();
    // Types are walked in StaffRecordLabels::leaveTypes order, and each type rescans every leave.
    // A leave whose type is not in that list adds to no total.
    for (LeaveType type : StaffRecordLabels::leaveTypes) {
        int days = 0;
        bool any = false;
        for (const StaffLeave& leave : leaves) {
            // A leave whose dates could not be read has no days to count.
            const bool dated = !UnreadableRows::marks(leave, QStringLiteral("from_date"))
                && !UnreadableRows::marks(leave, QStringLiteral("to_date"));
            if (dated && leave.leaveType == type && leave.status == LeaveStatus::approved) {
                days += leave.days();
                any = true;
            }
        }
        // A type appears in approvedByType when some approved, dated leave has it, even if its
        // days sum to 0. leaveDays adds up every type's sum.
        if (any)
            figures.approvedByType.append({ type, days });
        figures.leaveDays += days;
    }
    return figures;
}

Rating ratingOf(double rate)
{
    // The checks run from the top, so each lower bound is inclusive: 95 gives Excellent, 84.6
    // gives Average and 69.9 gives Needs Improvement.
    if (rate >= 95)
        return { QStringLiteral("Excellent"), StaffLook::goodStatus() };
    if (rate >= 85)
        return { QStringLiteral("Good"), StaffLook::performanceMark() };
    if (rate >= 70)
        return { QStringLiteral("Average"), StaffLook::pendingStatus() };
    return { QStringLiteral("Needs Improvement"), StaffLook::badStatus() };
}

} // namespace PerformanceFigures
