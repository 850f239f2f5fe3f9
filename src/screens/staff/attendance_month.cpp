/*
 * Turns one member's attendance rows and a year's holidays into what the month grid draws: each
 * status's label, letter and colour, one cell per day, the per-status counts, and the time a
 * picker opens at. Rows and holidays are first indexed into maps by rowsByDay and holidaysByDay.
 * cells then looks up each day of the asked month in those maps. counts works differently: it
 * walks the raw row list and keeps only the rows of the asked month.
 */
#include "screens/staff/attendance_month.h"

#include "screens/staff/staff_look.h"

#include <QStringList>

namespace AttendanceMonth {

QString label(AttendanceStatus status)
{
    switch (status) {
    case AttendanceStatus::present: return QStringLiteral("Present");
    case AttendanceStatus::absent: return QStringLiteral("Absent");
    case AttendanceStatus::halfDay: return QStringLiteral("Half Day");
    case AttendanceStatus::leave: return QStringLiteral("Leave");
    case AttendanceStatus::holiday: return QStringLiteral("Holiday");
    }
    // Reached only for a value outside the five cases; the label is then empty, and so is letter()
    // of it.
    return {};
}

QString letter(AttendanceStatus status)
{
    return label(status).left(1);
}

QString countLetter(AttendanceStatus status)
{
    // Only the holiday differs from letter(), so the count chips can tell the two "H" statuses
    // apart.
    return status == AttendanceStatus::holiday ? QStringLiteral("Ho") : letter(status);
}

QColor color(AttendanceStatus status)
{
    switch (status) {
    case AttendanceStatus::present: return StaffLook::goodStatus();
    case AttendanceStatus::absent: return StaffLook::destructive();
    case AttendanceStatus::halfDay: return StaffLook::pendingStatus();
    case AttendanceStatus::leave: return StaffLook::leaveStatus();
    case AttendanceStatus::holiday: return StaffLook::holidayStatus();
    }
    return {};
}

Rows rowsByDay(const QList<StaffAttendance>& rows)
{
    Rows byDay;
    // insert replaces, so with two rows on one date the later one in the list is kept.
    for (const StaffAttendance& row : rows)
        byDay.insert(row.date, row);
    return byDay;
}

Holidays holidaysByDay(const QList<Holiday>& holidays)
{
    Holidays byDay;
    // The holiday's year is dropped from the key, so the map matches the same month and day in
    // whatever year cells() is asked for.
    for (const Holiday& holiday : holidays)
        byDay.insert({ holiday.date.month(), holiday.date.day() }, holiday);
    return byDay;
}

bool Cell::holidayMark() const
{
    // A row decides when there is one: a holiday row marks a day that has no holiday, and any
    // other row hides the holiday.
    return row ? row->status == AttendanceStatus::holiday : holiday.has_value();
}

QString Cell::mark() const
{
    // A row's letter wins even on a holiday, so a half-day row on a holiday reads "H", not "Ho".
    if (row)
        return letter(row->status);
    return holiday ? QStringLiteral("Ho") : QString();
}

int leadingBlanks(int year, int month)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday; for example, a month starting on a
    // Wednesday (3) gets 2 blanks.
    return QDate(year, month, 1).dayOfWeek() - 1;
}

QList<Cell> cells(int year, int month, const QDate& today, const Rows& rows, const Holidays& holidays)
{
    QList<Cell> days;
    const QDate first(year, month, 1);
    // One cell per day, 28 to 31 in all; the list holds no blank cells.
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        Cell cell;
        cell.date = QDate(year, month, day);
        cell.today = cell.date == today;
        // Compared as dates only, so today's own cell is today and not future.
        cell.future = cell.date > today;
        if (auto found = rows.constFind(cell.date); found != rows.constEnd())
            cell.row = *found;
        // Looked up by month and day only, as holidaysByDay keys them.
        if (auto found = holidays.constFind({ month, day }); found != holidays.constEnd())
            cell.holiday = *found;
        days.append(cell);
    }
    return days;
}

std::array<int, 5> counts(int year, int month, const QList<StaffAttendance>& rows)
{
    std::array<int, 5> found {};
    for (const StaffAttendance& row : rows) {
        // Rows of other months are skipped, so the caller may pass a longer span of rows.
        if (row.date.year() != year || row.date.month() != month)
            continue;
        // Each row goes under the index its status has in statuses; for example, a leave row adds
        // one to found[3].
        for (size_t i = 0; i < statuses.size(); ++i)
            if (statuses[i] == row.status)
                ++found[i];
    }
    return found;
}

QTime pickerStart(const QString& text, int fallbackHour)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return QTime(fallbackHour, 0);
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    // For example, "9:xx" opens at 09:00, and "ab:30" opens at fallbackHour:30.
    const QTime start(hourOk ? hour : fallbackHour, minuteOk ? minute : 0);
    // A stored text outside the clock ("25:00", "9:75") opens at the field's usual time.
    return start.isValid() ? start : QTime(fallbackHour, 0);
}

} // namespace AttendanceMonth
