/*
 * Builds one year's report figures in a single pass over all expenses: it skips other years and
 * marked rows, sums by month and by category name, then sorts the categories and turns their sums
 * into shares of the total.
 */
#include "screens/expenses/expense_report_figures.h"

#include "data/models/unreadable_rows.h"

#include <algorithm>

namespace {

// Divides in paise as doubles; every caller checks that whole is above zero first.
double expenseFigureRatio(Money part, Money whole)
{
    return double(part.paise()) / double(whole.paise());
}

} // namespace

ExpenseReportFigures ExpenseReportFigures::compute(const QList<Expense>& expenses, int year)
{
    ExpenseReportFigures figures;
    figures.year = year;
    for (const Expense& expense : expenses) {
        // A value that could not be read enters no figure.
        if (expense.date.year() != year || UnreadableRows::isMarked(expense))
            continue;
        ++figures.expenseCount;
        figures.total += expense.amount;
        figures.monthSums[expense.date.month() - 1] += expense.amount;
        const QString name = expense.categoryName.isEmpty() ? QStringLiteral("Uncategorised") : expense.categoryName;
        // A linear search by name keeps categories in first-seen order, and stable_sort below
        // keeps that order among equal sums.
        auto row = std::find_if(figures.categories.begin(), figures.categories.end(),
                                [&](const CategoryRow& r) { return r.name == name; });
        if (row == figures.categories.end())
            figures.categories.append({name, expense.amount, 0});
        else
            row->sum += expense.amount;
    }
    // With no expense counted all twelve sums are zero, so largestMonth is zero.
    figures.largestMonth = *std::max_element(figures.monthSums.begin(), figures.monthSums.end());
    std::stable_sort(figures.categories.begin(), figures.categories.end(),
                     [](const CategoryRow& a, const CategoryRow& b) { return a.sum > b.sum; });
    // A category of 250 within a year's total of 1000 gets a share of 0.25.
    for (CategoryRow& row : figures.categories)
        row.share = figures.total > Money() ? expenseFigureRatio(row.sum, figures.total) : 0;
    return figures;
}

double ExpenseReportFigures::monthShare(int month) const
{
    // month must be 1 to 12, since it indexes monthSums at month - 1.
    return largestMonth > Money() ? expenseFigureRatio(monthSums[month - 1], largestMonth) : 0;
}

QString shareText(double share)
{
    // 0.425 becomes 42.5 and then "42.5%".
    return QString::number(share * 100, 'f', 1) + QLatin1Char('%');
}
