#pragma once

#include "data/models/holiday.h"
#include "data/models/staff_attendance.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QTime>
#include <array>
#include <optional>
#include <utility>

// What the attendance grid shows of one member's month: the statuses' looks, the cells and the
// month's counts. Days are dates throughout, never moments.
namespace AttendanceMonth {

// The five statuses in the order of the counts and the dialog's chips.
inline constexpr std::array<AttendanceStatus, 5> statuses { AttendanceStatus::present, AttendanceStatus::absent,
                                                             AttendanceStatus::halfDay, AttendanceStatus::leave,
                                                             AttendanceStatus::holiday };
QString label(AttendanceStatus status);
// The first letter of the label: a half day and a holiday both show "H".
QString letter(AttendanceStatus status);
// The count chip's letters: "P", "A", "H", "L", "Ho".
QString countLetter(AttendanceStatus status);
QColor color(AttendanceStatus status);

// Rows by day, and holidays by month and day of the shown year (a later one of a day wins).
using Rows = QMap<QDate, StaffAttendance>;
using Holidays = QMap<std::pair<int, int>, Holiday>;
Rows rowsByDay(const QList<StaffAttendance>& rows);
Holidays holidaysByDay(const QList<Holiday>& holidays);

struct Cell {
    QDate date;
    bool today = false;
    bool future = false; // after today: shown grey, not marked
    std::optional<StaffAttendance> row;
    std::optional<Holiday> holiday;
    // A holiday row, or no row on a holiday.
    bool holidayMark() const;
    // The row's letter; "Ho" for a holiday without a row; else empty.
    QString mark() const;
};

// The empty cells before the first of the month: none for a Monday, six for a Sunday.
int leadingBlanks(int year, int month);
QList<Cell> cells(int year, int month, const QDate& today, const Rows& rows, const Holidays& holidays);

// The number of the month's rows with each status, in the order of `statuses`.
std::array<int, 5> counts(int year, int month, const QList<StaffAttendance>& rows);

// Where a time field's picker opens: its "h:m" text when it splits at ":" into two parts, an
// unreadable hour giving fallbackHour and an unreadable minute 0; any other text fallbackHour:00.
QTime pickerStart(const QString& text, int fallbackHour);

} // namespace AttendanceMonth
