/*
 * Steps a period band month by month: each step first snaps to the first of the month, so Jan 31
 * plus one month gives Feb 1, and stepping forward is allowed only up to today's month or year.
 */
#include "core/utils/month_steps.h"

#include <QLocale>

namespace MonthSteps {

QDate monthOf(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

QDate previousMonth(const QDate& month)
{
    return monthOf(month).addMonths(-1);
}

QDate nextMonth(const QDate& month)
{
    return monthOf(month).addMonths(1);
}

bool hasNextMonth(const QDate& month, const QDate& today)
{
    return monthOf(month) < monthOf(today);
}

bool hasNextYear(int year, const QDate& today)
{
    return year < today.year();
}

QString monthTitle(const QDate& month)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(month, QStringLiteral("MMMM yyyy"));
}

} // namespace MonthSteps
