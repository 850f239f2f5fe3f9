#pragma once

// The writes of the expense screens, made once per scope: scope.extension<ExpenseBook>(). Each
// takes what the user entered and makes the stored record from it; what shows the expenses and
// their categories follows the change feed.

#include "data/models/expense.h"
#include "data/models/expense_category.h"

#include <QDate>
#include <QFuture>
#include <QString>

class ExpenseRepository;
class ProviderScope;

// What the expense form holds at "Save".
struct ExpenseEntry {
    QString categoryId;
    QString categoryName;
    QString amount; // as typed; what cannot be read is 0
    QDate date;
    QString description;
    QString paymentMethod;
    bool recurring = false;
    QString frequency; // kept only while recurring
};

// What the category form holds at "Save".
struct ExpenseCategoryEntry {
    QString name;
    QString budget; // as typed, in rupees; empty or unreadable is 0 (no limit)
};

class ExpenseBook {
public:
    explicit ExpenseBook(ProviderScope& scope);

    QFuture<void> addExpense(ExpenseEntry entry);
    QFuture<void> editExpense(Expense edited, ExpenseEntry entry);
    QFuture<void> removeExpense(QString id);

    QFuture<void> addCategory(ExpenseCategoryEntry entry);
    QFuture<void> editCategory(ExpenseCategory edited, ExpenseCategoryEntry entry);
    // The category row only: expenses keep its id and their copy of its name.
    QFuture<void> removeCategory(QString id);

private:
    // A new record when edited is none, else the edited one with its id and creation time.
    Expense expenseFrom(const ExpenseEntry& entry, const std::optional<Expense>& edited = std::nullopt) const;
    ExpenseCategory categoryFrom(const ExpenseCategoryEntry& entry,
                                 const std::optional<ExpenseCategory>& edited = std::nullopt) const;

    ProviderScope& scope;
    ExpenseRepository& repository;
};
