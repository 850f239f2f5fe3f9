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
    int categoryReloads = 0;
    QObject::connect(&expenses.expenseCategoriesProvider(), &ProviderBase::invalidated, &context,
                     [&] { ++categoryReloads; });

    ASSERT_TRUE(finish(book.addExpense(entry(QDate(2025, 3, 1), "500"))).ok());
    ASSERT_TRUE(finish(book.addExpense(entry(QDate(2025, 3, 5), "80"))).ok());
    const QList<Expense> listed = *settled(expenses.expensesProvider()).value;
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.first().date, QDate(2025, 3, 5));
    // An expense written leaves the categories as they were read.
    EXPECT_EQ(categoryReloads, 0);
    EXPECT_TRUE(expenses.expenseCategoriesProvider().state().value->isEmpty());

    ASSERT_TRUE(finish(book.addCategory({ "rent", "" })).ok());
    EXPECT_EQ(settled(expenses.expenseCategoriesProvider()).value->size(), 1);
}

TEST_F(ExpenseProvidersTest, TheBookStoresWhatWasEnteredAsTheFormsShowIt)
{
    clock.set(QDateTime(QDate(2025, 3, 9), QTime(10, 0)));
    ExpenseEntry typed = entry(QDate(2025, 3, 2), "1,250.50");
    typed.description = "  Shop rent  ";
    typed.frequency = "Monthly"; // chosen, then recurring switched off
    ASSERT_TRUE(finish(book.addExpense(typed)).ok());
    ASSERT_TRUE(finish(book.addCategory({ "  kitchen items ", "1500.555" })).ok());

    const Expense stored = settled(expenses.expensesProvider()).value->value(0);
    EXPECT_DOUBLE_EQ(stored.amount, 1250.5);
    EXPECT_EQ(stored.description, "Shop rent");
    EXPECT_FALSE(stored.isRecurring);
    EXPECT_EQ(stored.recurrenceFrequency, "");
    EXPECT_EQ(stored.createdAt, clock.clock()());
    const ExpenseCategory category = settled(expenses.expenseCategoriesProvider()).value->value(0);
    EXPECT_EQ(category.name, "Kitchen Items");
    EXPECT_DOUBLE_EQ(category.budgetLimit, 1500.56);

    // An edit keeps the id and the creation time of the record it changes.
    clock.set(QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
    ExpenseEntry changed = typed;
    changed.amount = "900";
    changed.recurring = true;
    ASSERT_TRUE(finish(book.editExpense(stored, changed)).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] { return expenses.expensesProvider().state().value
                                             && expenses.expensesProvider().state().value->value(0).amount == 900; },
                                5000));
    const Expense edited = expenses.expensesProvider().state().value->value(0);
    EXPECT_EQ(edited.id, stored.id);
    EXPECT_EQ(edited.createdAt, stored.createdAt);
    EXPECT_EQ(edited.recurrenceFrequency, "Monthly");
    EXPECT_EQ(expenses.expensesProvider().state().value->size(), 1);
}

} // namespace
