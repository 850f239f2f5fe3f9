/*
 * Offers expense dates from 1 January of the year five before today's year up to today;
 * CalendarDateDialog::widened stretches that span so the given date always lies inside it, and
 * range returns the same two bounds without opening the calendar.
 */
#include "screens/expenses/expense_date_picker.h"

namespace {

CalendarDateDialog::Range offered(const QDate& date, const QDate& today)
{
    return CalendarDateDialog::widened({QDate(today.year() - 5, 1, 1), today}, date);
}

} // namespace

ExpenseDatePicker::ExpenseDatePicker(const QDate& date, const QDate& today, QWidget* parent)
    : CalendarDateDialog(QStringLiteral("Date"), QStringLiteral("expenseDate"), offered(date, today), date, today,
                         parent)
{
}

std::pair<QDate, QDate> ExpenseDatePicker::range(const QDate& date, const QDate& today)
{
    const Range r = offered(date, today);
    return {r.first, r.last};
}
