#pragma once

// The state of the expense screens: the expenses and the expense categories, each following its
// table through the change feed. Made once per scope through
// ProviderScope::extension<ExpenseProviders>(); the screens write through ExpenseBook.

#include "core/state/loaded_provider.h"
#include "data/models/expense.h"
#include "data/models/expense_category.h"

#include <QList>

class ExpenseRepository;
class ProviderScope;

class ExpenseProviders {
public:
    explicit ExpenseProviders(ProviderScope& scope);

    // Newest date first.
    LoadedProvider<QList<Expense>>& expensesProvider() { return expenses; }
    // By name.
    LoadedProvider<QList<ExpenseCategory>>& expenseCategoriesProvider() { return categories; }

private:
    ExpenseRepository& repository;
    LoadedProvider<QList<Expense>> expenses;
    LoadedProvider<QList<ExpenseCategory>> categories;
};
