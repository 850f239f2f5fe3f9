#pragma once

#include "data/models/staff_attendance.h"
#include "data/models/staff_leave.h"

#include <QColor>
#include <QList>
#include <QString>
#include <utility>

// A member's year of attendance and leave as the performance page shows it.
namespace PerformanceFigures {

// The fixed-point text of a value, an exact half rounding away from zero (23.5 gives "24").
QString rounded(double value, int decimals);

struct Month {
    int month = 0; // 1 to 12
    int present = 0;
    int halfDays = 0;
    int holidays = 0;
    int absent = 0;
    // (P + ½ H + Ho) over P + H + Ho + A, in percent; leave rows are not part of it.
    double rate = 0;
};

struct Year {
    int present = 0;
    int absent = 0;
    int halfDays = 0;
    int leave = 0;
    int holidays = 0;
    int records = 0;
    double creditedDays = 0; // P + ½ H + Ho
    double rate = 0;         // credited days over every record, 0 to 100
    double absenceRate = 0;  // absences over every record, 0 to 100
    int leaveDays = 0;       // the days of the approved leaves
    bool anyLeave = false;   // a leave request of any status began this year
    QList<std::pair<LeaveType, int>> approvedByType; // types with approved days, in type order
    QList<Month> months;     // months with P + H + Ho + A above 0
};

// attendance: every row of the member (others years are left out); leaves: the member's
// leaves that begin in the year.
Year compute(const QList<StaffAttendance>& attendance, const QList<StaffLeave>& leaves, int year);

struct Rating {
    QString label;
    QColor color;
};
Rating ratingOf(double rate);

} // namespace PerformanceFigures
