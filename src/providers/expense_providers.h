#pragma once

// The state of the expense screens: the expenses and the expense categories, loaded through the
// scope's ExpenseRepository. Made once per scope through ProviderScope::extension<ExpenseProviders>().
// The expense screens invalidate the list they wrote to after each write.

#include "core/state/loaded_provider.h"
#include "data/models/expense.h"
#include "data/models/expense_category.h"

#include <QList>

class ExpenseRepository;
class ProviderScope;

class ExpenseProviders {
public:
    explicit ExpenseProviders(ProviderScope& scope);

    // The scope's one expense repository.
    ExpenseRepository& expenseRepository() { return repository; }
    // Newest date first.
    LoadedProvider<QList<Expense>>& expensesProvider() { return expenses; }
    // By name.
    LoadedProvider<QList<ExpenseCategory>>& expenseCategoriesProvider() { return categories; }

private:
    ExpenseRepository& repository;
    LoadedProvider<QList<Expense>> expenses;
    LoadedProvider<QList<ExpenseCategory>> categories;
};
