/*
 * Picks one month's expenses out of a list by comparing calendar dates only.
 */
#include "screens/expenses/expense_periods.h"

#include "core/utils/month_steps.h"
#include "data/models/unreadable_rows.h"

namespace ExpensePeriods {

QList<Expense> inMonth(const QList<Expense>& expenses, const QDate& month)
{
    const QDate first = MonthSteps::monthOf(month);
    // One day before the same day of the next month: for a first of 1 February 2024 that is 29
    // February.
    const QDate last = first.addMonths(1).addDays(-1);
    QList<Expense> shown;
    QList<Expense> undated;
    for (const Expense& expense : expenses) {
        // An expense outside the month whose date is not marked unreadable is dropped.
        if (expense.date >= first && expense.date <= last)
            shown.append(expense);
        else if (UnreadableRows::marks(expense, QStringLiteral("date")))
            undated.append(expense);
    }
    return shown + undated;
}

} // namespace ExpensePeriods
