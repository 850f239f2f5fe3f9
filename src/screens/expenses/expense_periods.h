#pragma once

#include "data/models/expense.h"

#include <QDate>
#include <QList>

// Months and years of expenses. Expense dates are days: everything here compares QDates, so
// nothing moves across a month at midnight or on a clock change.
namespace ExpensePeriods {

// The first day of the day's month.
QDate monthOf(const QDate& day);
QDate previousMonth(const QDate& month);
QDate nextMonth(const QDate& month);
// Whether a later month may be shown: only months before today's.
bool hasNextMonth(const QDate& month, const QDate& today);
bool hasNextYear(int year, const QDate& today);

// The month's expenses, in the order given, then those whose date could not be read: they
// belong to no month, and every month shows them so that the owner can mend them.
QList<Expense> inMonth(const QList<Expense>& expenses, const QDate& month);

} // namespace ExpensePeriods
