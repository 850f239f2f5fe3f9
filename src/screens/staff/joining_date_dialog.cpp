/*
 * Gives the joining-date calendar its range, from the fixed earliest date to today, with each end
 * taken from a one-day range that the base class widens to hold the opening date.
 */
#include "screens/staff/joining_date_dialog.h"

namespace {

const QDate earliest(2000, 1, 1);

} // namespace

QDate JoiningDateDialog::firstDate(QDate current)
{
    return widened({earliest, earliest}, current).first;
}

QDate JoiningDateDialog::lastDate(QDate current, QDate today)
{
    return widened({today, today}, current).last;
}

JoiningDateDialog::JoiningDateDialog(QDate current, QDate today, QWidget* parent)
    : CalendarDateDialog(QStringLiteral("Joining Date"), QStringLiteral("joiningDate"), {earliest, today}, current,
                         today, parent)
{
}
