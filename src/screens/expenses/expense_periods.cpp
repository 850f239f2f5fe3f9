#include "screens/expenses/expense_periods.h"

#include "data/models/unreadable_rows.h"

namespace ExpensePeriods {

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

QList<Expense> inMonth(const QList<Expense>& expenses, const QDate& month)
{
    const QDate first = monthOf(month);
    const QDate last = first.addMonths(1).addDays(-1);
    QList<Expense> shown;
    QList<Expense> undated;
    for (const Expense& expense : expenses) {
        if (expense.date >= first && expense.date <= last)
            shown.append(expense);
        else if (UnreadableRows::marks(expense, QStringLiteral("date")))
            undated.append(expense);
    }
    return shown + undated;
}

} // namespace ExpensePeriods
