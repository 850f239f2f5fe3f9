/*
 * Turns what the expense and category forms hold into stored records and hands each write to the
 * expense repository. The scope's clock stamps the times, and an edit keeps the id and creation
 * time of the record it replaces.
 */
#include "providers/expense_book.h"

#include "core/utils/money.h"
#include "core/utils/word_case.h"
#include "data/repositories/expense_repository.h"
#include "providers/provider_scope.h"

ExpenseBook::ExpenseBook(ProviderScope& scope)
    : scope(scope)
    , repository(scope.below<ExpenseRepository>())
{
}

Expense ExpenseBook::expenseFrom(const ExpenseEntry& entry, const std::optional<Expense>& edited) const
{
    // The clock is read once, so a new expense's createdAt and updatedAt are equal.
    const QDateTime now = scope.clock()();
    Expense e;
    e.id = edited ? edited->id : QString();
    e.categoryId = entry.categoryId;
    e.categoryName = entry.categoryName;
    // An amount Money::fromText cannot read is stored as zero rather than failing the save.
    e.amount = Money::fromText(entry.amount).value_or(Money());
    e.date = entry.date;
    e.description = entry.description.trimmed();
    e.paymentMethod = entry.paymentMethod;
    e.isRecurring = entry.recurring;
    // The frequency is cleared when the expense is not recurring, so a frequency left in the form
    // after recurring was switched off is not stored.
    e.recurrenceFrequency = entry.recurring ? entry.frequency : QString();
    e.createdAt = edited ? edited->createdAt : now;
    e.updatedAt = now;
    return e;
}

ExpenseCategory ExpenseBook::categoryFrom(const ExpenseCategoryEntry& entry,
                                          const std::optional<ExpenseCategory>& edited) const
{
    ExpenseCategory c;
    c.id = edited ? edited->id : QString();
    c.name = capitalizeWords(entry.name.trimmed());
    c.budgetLimit = Money::fromText(entry.budget).value_or(Money());
    c.createdAt = edited ? edited->createdAt : scope.clock()();
    return c;
}

QFuture<void> ExpenseBook::addExpense(ExpenseEntry entry)
{
    // The insert's future carries a value the caller does not need, so only its completion is
    // handed back.
    return QFuture<void>(repository.insertExpense(expenseFrom(entry)));
}

QFuture<void> ExpenseBook::editExpense(Expense edited, ExpenseEntry entry)
{
    return repository.updateExpense(expenseFrom(entry, edited));
}

QFuture<void> ExpenseBook::removeExpense(QString id)
{
    return repository.deleteExpense(std::move(id));
}

QFuture<void> ExpenseBook::addCategory(ExpenseCategoryEntry entry)
{
    return QFuture<void>(repository.insertCategory(categoryFrom(entry)));
}

QFuture<void> ExpenseBook::editCategory(ExpenseCategory edited, ExpenseCategoryEntry entry)
{
    return repository.updateCategory(categoryFrom(entry, edited));
}

QFuture<void> ExpenseBook::removeCategory(QString id)
{
    return repository.deleteCategory(std::move(id));
}
