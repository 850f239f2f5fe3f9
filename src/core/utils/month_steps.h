#pragma once

#include <QDate>
#include <QString>

// Months and years as a period band steps through them. Everything compares QDates, so nothing
// moves across a month at midnight or on a clock change.
namespace MonthSteps {

// The first day of the day's month.
QDate monthOf(const QDate& day);
QDate previousMonth(const QDate& month);
QDate nextMonth(const QDate& month);
// Whether a later month may be shown: only months before today's.
bool hasNextMonth(const QDate& month, const QDate& today);
bool hasNextYear(int year, const QDate& today);
// "December 2026".
QString monthTitle(const QDate& month);

} // namespace MonthSteps
