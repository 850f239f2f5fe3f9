#pragma once

#include "data/models/expense.h"

#include <QDate>
#include <QList>

// The months of expenses (MonthSteps steps between them). Expense dates are days: everything
// here compares QDates, so nothing moves across a month at midnight or on a clock change.
namespace ExpensePeriods {

// The month's expenses, in the order given, then those whose date could not be read: they
// belong to no month, and every month shows them so that the owner can mend them.
QList<Expense> inMonth(const QList<Expense>& expenses, const QDate& month);

} // namespace ExpensePeriods
