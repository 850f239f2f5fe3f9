#pragma once

#include "core/utils/clock.h"
#include "data/models/expense.h"
#include "data/models/expense_category.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class DatabaseHelper;

// Owns `expenses` and `expense_categories`. Every operation has a synchronous core (...On) that
// runs on the database thread. The scope's one instance, for the providers room:
// scope.below<ExpenseRepository>(). Updates and deletes of an unknown id change nothing.
class ExpenseRepository {
public:
    ExpenseRepository(DatabaseHelper& database, Clock clock);

    // Newest date first; expenses of one day in the order they were stored.
    QFuture<QList<Expense>> getExpenses();
    QList<Expense> getExpensesOn(QSqlDatabase& db) const;

    // Always under a new id (any id it carries is replaced), both times now. Gives back the
    // stored record.
    QFuture<Expense> insertExpense(Expense expense);
    Expense insertExpenseOn(QSqlDatabase& db, const Expense& expense) const;

    // Stamps updated_at and rewrites every column of the row with the record's id.
    QFuture<void> updateExpense(Expense expense);
    void updateExpenseOn(QSqlDatabase& db, const Expense& expense) const;

    QFuture<void> deleteExpense(QString id);
    void deleteExpenseOn(QSqlDatabase& db, const QString& id) const;

    // By name in the database's plain text order (upper case before lower case).
    QFuture<QList<ExpenseCategory>> getAllCategories();
    QList<ExpenseCategory> getAllCategoriesOn(QSqlDatabase& db) const;

    // Always under a new id, created now. Gives back the stored record.
    QFuture<ExpenseCategory> insertCategory(ExpenseCategory category);
    ExpenseCategory insertCategoryOn(QSqlDatabase& db, const ExpenseCategory& category) const;

    // Rewrites every column of the row with the record's id.
    QFuture<void> updateCategory(ExpenseCategory category);
    void updateCategoryOn(QSqlDatabase& db, const ExpenseCategory& category) const;

    // The category row only: expenses keep its id and their copy of its name.
    QFuture<void> deleteCategory(QString id);
    void deleteCategoryOn(QSqlDatabase& db, const QString& id) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
