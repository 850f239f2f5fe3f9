/*
 * Checks that the expense list and the expense-category list, both read from one scope, each
 * reload only on writes to their own table: adding expenses leaves the loaded categories
 * untouched, and adding a category reloads them.
 */
#include "providers/expense_providers.h"

#include "providers/expense_book.h"
#include "providers/provider_scope.h"
#include "support/scope_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class ExpenseProvidersTest : public ScopeTest {
protected:
    ExpenseProviders& expenses = scope.extension<ExpenseProviders>();
    ExpenseBook& book = scope.extension<ExpenseBook>();

    // Only date and amount vary per test; category and payment method are fixed.
    static ExpenseEntry entry(const QDate& date, const QString& amount)
    {
        ExpenseEntry e;
        e.categoryName = "Rent";
        e.amount = amount;
        e.date = date;
        e.paymentMethod = "Cash";
        return e;
    }
};

TEST_F(ExpenseProvidersTest, EachListShowsTheWritesOfItsOwnTable)
{
    EXPECT_TRUE(settled(expenses.expensesProvider()).value->isEmpty());
    EXPECT_TRUE(settled(expenses.expenseCategoriesProvider()).value->isEmpty());
    // Counts invalidations of the category list so the test can show that the two expense writes
    // below cause none.
    int categoryReloads = 0;
    QObject::connect(&expenses.expenseCategoriesProvider(), &ProviderBase::invalidated, &context,
                     [&] { ++categoryReloads; });

    ASSERT_TRUE(finish(book.addExpense(entry(QDate(2025, 3, 1), "500"))).ok());
    ASSERT_TRUE(finish(book.addExpense(entry(QDate(2025, 3, 5), "80"))).ok());
    const QList<Expense> listed = *settled(expenses.expensesProvider()).value;
    ASSERT_EQ(listed.size(), 2);
    // The 5 March entry comes before the 1 March one, so the list is ordered newest date first.
    EXPECT_EQ(listed.first().date, QDate(2025, 3, 5));
    // An expense written leaves the categories as they were read.
    EXPECT_EQ(categoryReloads, 0);
    EXPECT_TRUE(expenses.expenseCategoriesProvider().state().value->isEmpty());

    ASSERT_TRUE(finish(book.addCategory({ "rent", "" })).ok());
    EXPECT_EQ(settled(expenses.expenseCategoriesProvider()).value->size(), 1);
}

} // namespace
