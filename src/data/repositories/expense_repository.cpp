/*
 * Stores expenses and expense categories, each operation split into a public method that queues a
 * lambda on the database thread and a synchronous ...On core that runs SQL built by RecordSql.
 * Expense inserts and updates take their times from the clock; category inserts take an id and a
 * time, while category updates store the record as given. Lists keep rows with unreadable values,
 * marked.
 */
#include "data/repositories/expense_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString expensesTable = QStringLiteral("expenses");
const QString expenseCategoriesTable = QStringLiteral("expense_categories");

} // namespace

ExpenseRepository::ExpenseRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<QList<Expense>> ExpenseRepository::getExpenses()
{
    return database.run([this](QSqlDatabase& db) { return getExpensesOn(db); });
}

QList<Expense> ExpenseRepository::getExpensesOn(QSqlDatabase& db) const
{
    // date DESC puts the newest day first; rowid ascending keeps one day's expenses in storage
    // order.
    return RecordSql::select<Expense>(db, expensesTable, QStringLiteral("ORDER BY date DESC, rowid"), {}, Unreadable::mark);
}

QFuture<Expense> ExpenseRepository::insertExpense(Expense expense)
{
    return database.run([this, expense](QSqlDatabase& db) { return insertExpenseOn(db, expense); });
}

Expense ExpenseRepository::insertExpenseOn(QSqlDatabase& db, const Expense& expense) const
{
    // Read once so both stored times are the same instant.
    const QDateTime now = clock();
    const Expense stored = expense.copyWith(now, RecordSql::newId(), now);
    // Built on the first call and shared by every instance.
    static const QString statement = RecordSql::insertStatement(expensesTable, Expense::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), Expense::columns()));
    // The stored copy, so the caller learns the new id and times.
    return stored;
}

QFuture<void> ExpenseRepository::updateExpense(Expense expense)
{
    return database.run([this, expense](QSqlDatabase& db) { updateExpenseOn(db, expense); });
}

void ExpenseRepository::updateExpenseOn(QSqlDatabase& db, const Expense& expense) const
{
    // Only the update time is taken from the clock; the record's id picks the row.
    const Expense stored = expense.copyWith(clock());
    static const QString statement = RecordSql::updateStatement(expensesTable, Expense::columns());
    // No row count is checked: an unknown id changes nothing and raises nothing.
    Sql::exec(db, statement, RecordSql::updateValues(stored.toMap(), Expense::columns()));
}

QFuture<void> ExpenseRepository::deleteExpense(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { deleteExpenseOn(db, id); });
}

void ExpenseRepository::deleteExpenseOn(QSqlDatabase& db, const QString& id) const
{
    // An unknown id deletes nothing.
    Sql::exec(db, QStringLiteral("DELETE FROM expenses WHERE id = ?"), { id });
}

QFuture<QList<ExpenseCategory>> ExpenseRepository::getAllCategories()
{
    return database.run([this](QSqlDatabase& db) { return getAllCategoriesOn(db); });
}

QList<ExpenseCategory> ExpenseRepository::getAllCategoriesOn(QSqlDatabase& db) const
{
    // rowid breaks ties between equal names; unreadable rows come back marked.
    return RecordSql::select<ExpenseCategory>(db, expenseCategoriesTable, QStringLiteral("ORDER BY name, rowid"), {},
                                              Unreadable::mark);
}

QFuture<ExpenseCategory> ExpenseRepository::insertCategory(ExpenseCategory category)
{
    return database.run([this, category](QSqlDatabase& db) { return insertCategoryOn(db, category); });
}

ExpenseCategory ExpenseRepository::insertCategoryOn(QSqlDatabase& db, const ExpenseCategory& category) const
{
    // Given a fresh id and one clock reading.
    const ExpenseCategory stored = category.copyWith(RecordSql::newId(), clock());
    static const QString statement = RecordSql::insertStatement(expenseCategoriesTable, ExpenseCategory::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), ExpenseCategory::columns()));
    return stored;
}

QFuture<void> ExpenseRepository::updateCategory(ExpenseCategory category)
{
    return database.run([this, category](QSqlDatabase& db) { updateCategoryOn(db, category); });
}

void ExpenseRepository::updateCategoryOn(QSqlDatabase& db, const ExpenseCategory& category) const
{
    static const QString statement = RecordSql::updateStatement(expenseCategoriesTable, ExpenseCategory::columns());
    // Unlike updateExpenseOn, no clock call: the category is written exactly as given.
    Sql::exec(db, statement, RecordSql::updateValues(category.toMap(), ExpenseCategory::columns()));
}

QFuture<void> ExpenseRepository::deleteCategory(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { deleteCategoryOn(db, id); });
}

void ExpenseRepository::deleteCategoryOn(QSqlDatabase& db, const QString& id) const
{
    // The DELETE names expense_categories only.
    Sql::exec(db, QStringLiteral("DELETE FROM expense_categories WHERE id = ?"), { id });
}
