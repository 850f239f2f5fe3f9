/*
 * Wraps each repository write so that, once it succeeds, the provider holding the changed list is
 * invalidated. Expense writes invalidate the expenses provider and category writes the categories
 * provider.
 */
#include "screens/expenses/expense_writes.h"

#include "core/state/when_ready.h"
#include "data/repositories/expense_repository.h"
#include "providers/expense_providers.h"

namespace {

template <typename T, typename Provider>
QFuture<void> reloadAfter(Provider& provider, QFuture<T> write)
{
    // The write's future is turned into QFuture<void> so every write returns the same type. The
    // provider, not the calling screen, is the context given to afterSuccess, and the lambda holds
    // it by reference.
    return afterSuccess(&provider, QFuture<void>(write), [&provider] { provider.invalidate(); });
}

} // namespace

namespace ExpenseWrites {

QFuture<void> insertExpense(ExpenseProviders& providers, const Expense& expense)
{
    return reloadAfter(providers.expensesProvider(), providers.expenseRepository().insertExpense(expense));
}

QFuture<void> updateExpense(ExpenseProviders& providers, const Expense& expense)
{
    return reloadAfter(providers.expensesProvider(), providers.expenseRepository().updateExpense(expense));
}

QFuture<void> deleteExpense(ExpenseProviders& providers, const QString& id)
{
    return reloadAfter(providers.expensesProvider(), providers.expenseRepository().deleteExpense(id));
}

QFuture<void> insertCategory(ExpenseProviders& providers, const ExpenseCategory& category)
{
    return reloadAfter(providers.expenseCategoriesProvider(), providers.expenseRepository().insertCategory(category));
}

QFuture<void> updateCategory(ExpenseProviders& providers, const ExpenseCategory& category)
{
    return reloadAfter(providers.expenseCategoriesProvider(), providers.expenseRepository().updateCategory(category));
}

QFuture<void> deleteCategory(ExpenseProviders& providers, const QString& id)
{
    return reloadAfter(providers.expenseCategoriesProvider(), providers.expenseRepository().deleteCategory(id));
}

} // namespace ExpenseWrites
