#include "providers/expense_providers.h"

#include "data/repositories/expense_repository.h"
#include "providers/provider_scope.h"
#include "support/scope_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class ExpenseProvidersTest : public ScopeTest {
protected:
    ExpenseProviders& expenses = scope.extension<ExpenseProviders>();

    Expense expense(const QDate& date, double amount)
    {
        Expense e;
        e.categoryName = "Rent";
        e.amount = amount;
        e.date = date;
        return e;
    }
};

TEST_F(ExpenseProvidersTest, ListsShowWritesOnceInvalidated)
{
    EXPECT_EQ(&expenses.expenseRepository(), &scope.extension<ExpenseRepository>());
    EXPECT_TRUE(settled(expenses.expensesProvider()).value->isEmpty());
    EXPECT_TRUE(settled(expenses.expenseCategoriesProvider()).value->isEmpty());

    expenses.expenseRepository().insertExpense(expense(QDate(2025, 3, 1), 500)).waitForFinished();
    expenses.expenseRepository().insertExpense(expense(QDate(2025, 3, 5), 80)).waitForFinished();
    ExpenseCategory rent;
    rent.name = "Rent";
    expenses.expenseRepository().insertCategory(rent).waitForFinished();

    expenses.expensesProvider().invalidate();
    const QList<Expense> listed = *settled(expenses.expensesProvider()).value;
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.first().date, QDate(2025, 3, 5));
    // Each list reloads only when its own screen invalidates it.
    EXPECT_TRUE(expenses.expenseCategoriesProvider().state().value->isEmpty());
    expenses.expenseCategoriesProvider().invalidate();
    EXPECT_EQ(settled(expenses.expenseCategoriesProvider()).value->size(), 1);
}

} // namespace
