#pragma once

#include "data/models/expense.h"
#include "data/models/expense_category.h"

#include <QFuture>

class ExpenseProviders;

// The writes of the expense screens: each runs through the scope's repository and, once it has
// succeeded, invalidates the list it changed (even when the screen that asked is gone by then).
// A failure passes on to the caller and leaves the lists as they were.
namespace ExpenseWrites {

QFuture<void> insertExpense(ExpenseProviders& providers, const Expense& expense);
QFuture<void> updateExpense(ExpenseProviders& providers, const Expense& expense);
QFuture<void> deleteExpense(ExpenseProviders& providers, const QString& id);

QFuture<void> insertCategory(ExpenseProviders& providers, const ExpenseCategory& category);
QFuture<void> updateCategory(ExpenseProviders& providers, const ExpenseCategory& category);
QFuture<void> deleteCategory(ExpenseProviders& providers, const QString& id);

} // namespace ExpenseWrites
