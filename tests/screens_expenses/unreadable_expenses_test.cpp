// The expenses page over rows altered in the file: the readable expenses stay and make the
// totals, the altered one is shown "Unreadable", opens empty and marked, and saving a typed value
// mends it; an expense that cannot be shown is counted.
#include "expense_screen_fixture.h"

#include "ui/kit/async_view.h"
#include "ui/kit/left_out_note.h"
#include "data/database/sql.h"
#include "screens/expenses/expense_form_dialog.h"
#include "screens/expenses/expense_list_model.h"
#include "screens/expenses/expense_list_tab.h"
#include "screens/expenses/expense_report_tab.h"
#include "ui/kit/form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture that damages stored expense rows behind the app's back and then finds list rows and form
// fields by content, so each test can see how the screen treats values it would never write
// itself.
class UnreadableExpensesTest : public ExpenseScreenFixture {
protected:
    // Runs one SQL statement with bound values synchronously on the database helper, going
    // straight past the repository and the expense provider; callers must invalidate the provider
    // themselves if the screen should re-read.
    void alter(const QString& statement, const QVariantList& values)
    {
        database.helper().runSync([&](QSqlDatabase& db) { Sql::exec(db, statement, values); });
    }

    // Waits until the "expensesArea" async view reaches Content before handing the tab back, so
    // callers read a loaded model; the cast yields null when the current tab page is not an
    // expense list.
    ExpenseListTab* shownList()
    {
        auto* tab = qobject_cast<ExpenseListTab*>(screen->tabPage());
        EXPECT_NE(tab, nullptr);
        EXPECT_TRUE(waitFor([&] { return find<AsyncView>(tab, "expensesArea")->state() == AsyncView::State::Content; }));
        return tab;
    }

    // Returns the FormField whose input is the given widget, so a test can read the error text
    // shown beside that input; null when no field wraps it.
    static FormField* fieldOf(QWidget* dialog, QWidget* input)
    {
        for (FormField* field : dialog->findChildren<FormField*>())
            if (field->input() == input)
                return field;
        return nullptr;
    }

    // Looks an expense up by id on every call rather than by position, so the tests never depend
    // on the model's row order; -1 when the id is absent.
    static int rowOf(ExpenseListTab* tab, const QString& id)
    {
        for (int i = 0; i < tab->model()->rowCount(); ++i)
            if (tab->model()->expenseAt(i).id == id)
                return i;
        return -1;
    }
};

// One way of damaging a row: the column overwritten, the value written, the model role where the
// damage shows, and the text expected in that role.
struct AlteredCase {
    const char* name;
    const char* column;
    const char* stored;
    ExpenseListModel::Role shownIn;
    const char* shown;
};

} // namespace

TEST_F(UnreadableExpensesTest, TheMonthKeepsItsReadableExpensesAndShowsTheAlteredOneOutOfItsTotal)
{
    // Two amount cases and one date case whose day does not exist; each expects the damaged row to
    // read "Unreadable" in the role that carries that column.
    const AlteredCase cases[] = {
        { "amount", "amount", "abc", ExpenseListModel::AmountTextRole, "Unreadable" },
        { "infinite amount", "amount", "inf", ExpenseListModel::AmountTextRole, "Unreadable" },
        { "date", "date", "2026-01-32", ExpenseListModel::SubtitleRole, "Unreadable" },
    };
    // All cases share one screen, so each pass empties the table and re-adds the same two expenses
    // before damaging the second one.
    for (const AlteredCase& c : cases) {
        SCOPED_TRACE(c.name);
        alter("DELETE FROM expenses", {});
        addExpense(QDate(2026, 1, 5), 100, "Rent");
        const Expense tea = addExpense(QDate(2026, 1, 6), 40, "Tea");
        // The infinite case puts the number in the SQL as a literal instead of binding it, so the
        // column receives a number rather than the text "inf".
        if (QLatin1String(c.stored) == "inf")
            alter("UPDATE expenses SET amount = 1e999 WHERE id = ?", { tea.id });
        else
            alter(QStringLiteral("UPDATE expenses SET %1 = ? WHERE id = ?").arg(c.column), { c.stored, tea.id });
        // The direct write bypasses the provider, so its cached list is dropped here to force a
        // reload that reads the damaged row.
        providers().expensesProvider().invalidate();
        // Only the first pass opens the screen; later passes reuse it and rely on the invalidation
        // above to refresh it.
        if (!screen)
            open();
        ExpenseListTab* tab = shownList();
        // Both rows must appear: a damaged expense is still listed and flagged rather than dropped
        // from the month.
        ASSERT_TRUE(waitFor([&] { return tab->model()->rowCount() == 2 && rowOf(tab, tea.id) >= 0; }));
        const int row = rowOf(tab, tea.id);
        ASSERT_GE(row, 0);
        EXPECT_TRUE(tab->model()->index(row).data(c.shownIn).toString().contains(c.shown));
        EXPECT_TRUE(tab->model()->index(row).data(ExpenseListModel::UnreadableRole).toBool());
        // The other row, index 1 when the damaged one is first and 0 otherwise, must not carry the
        // unreadable flag.
        EXPECT_FALSE(tab->model()->index(rowOf(tab, tea.id) == 0 ? 1 : 0).data(ExpenseListModel::UnreadableRole).toBool());
        // The month total counts only the readable 100; the damaged 40 is left out.
        EXPECT_EQ(find<QLabel>(tab, "expenseMonthTotal")->text(), "₹100.00");

        // The report must agree with the list, a total of 100 from one expense. Switching back
        // afterwards lets the next pass find the list tab again.
        screen->setCurrentTab(ExpenseScreen::ReportPage);
        auto* report = qobject_cast<ExpenseReportTab*>(screen->tabPage());
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(waitFor([&] { return report->figures().year == 2026; }));
        EXPECT_EQ(report->figures().total.rupees(), 100.0);
        EXPECT_EQ(report->figures().expenseCount, 1);
        screen->setCurrentTab(ExpenseScreen::ExpensesPage);
    }
}

TEST_F(UnreadableExpensesTest, AnExpenseWithAnUnreadableAmountOpensMarkedAndSavingTheTypedAmountMendsIt)
{
    addExpense(QDate(2026, 1, 5), 100, "Rent");
    const Expense tea = addExpense(QDate(2026, 1, 6), 40, "Tea");
    // Text in the amount column makes the stored amount unreadable.
    alter("UPDATE expenses SET amount = 'abc' WHERE id = ?", { tea.id });
    open();
    ExpenseListTab* tab = shownList();
    ASSERT_TRUE(waitFor([&] { return tab->model()->rowCount() == 2; }));

    tab->editExpense(tab->model()->expenseAt(rowOf(tab, tea.id)));
    auto* dialog = modal<ExpenseFormDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* amount = find<QLineEdit>(dialog, "expenseAmountField");
    // The dialog opens with an empty amount and the error property set instead of showing the
    // stored text.
    EXPECT_EQ(amount->text(), "");
    EXPECT_TRUE(amount->property("error").toBool());
    FormField* field = fieldOf(dialog, amount);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->error(), "Unreadable");

    amount->setFocus();
    // Typing clears the field's error at once, before any save.
    QTest::keyClicks(amount, "55");
    EXPECT_EQ(field->error(), "");
    QTest::mouseClick(find<QPushButton>(dialog, "saveExpenseButton"), Qt::LeftButton);
    // Once the typed 55 is stored, the total becomes 100 + 55 = 155 and the row loses its
    // unreadable flag.
    ASSERT_TRUE(waitFor([&] { return rows("SELECT amount FROM expenses WHERE id = ?", { tea.id }).value(0).value("amount") == 55.0; }));
    ASSERT_TRUE(waitFor([&] { return find<QLabel>(tab, "expenseMonthTotal")->text() == "₹155.00"; }));
    EXPECT_FALSE(tab->model()->index(rowOf(tab, tea.id)).data(ExpenseListModel::UnreadableRole).toBool());
}

TEST_F(UnreadableExpensesTest, AnExpenseWithAnUnreadableDateIsSavedOnlyOnceADateIsPicked)
{
    const Expense tea = addExpense(QDate(2026, 1, 6), 40, "Tea");
    // A day that does not exist in that month makes the stored date unreadable.
    alter("UPDATE expenses SET date = '2025-02-31' WHERE id = ?", { tea.id });
    open();
    ExpenseListTab* tab = shownList();
    ASSERT_TRUE(waitFor([&] { return tab->model()->rowCount() == 1; })) << "an undated expense shows in the month";
    tab->editExpense(tab->model()->expenseAt(0));
    auto* dialog = modal<ExpenseFormDialog>();
    ASSERT_NE(dialog, nullptr);
    FormField* dateField = fieldOf(dialog, find<QPushButton>(dialog, "expenseDateButton"));
    ASSERT_NE(dateField, nullptr);
    EXPECT_EQ(dateField->error(), "Unreadable");

    // Saving with the date still unreadable is refused: the dialog stays open and the stored text
    // is untouched.
    QTest::mouseClick(find<QPushButton>(dialog, "saveExpenseButton"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(rows("SELECT date FROM expenses WHERE id = ?", { tea.id }).value(0).value("date"), "2025-02-31");

    // Picking a date clears the error, and the next save writes it in year-month-day form.
    dialog->setDate(QDate(2026, 1, 9));
    EXPECT_EQ(dateField->error(), "");
    QTest::mouseClick(find<QPushButton>(dialog, "saveExpenseButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return rows("SELECT date FROM expenses WHERE id = ?", { tea.id }).value(0).value("date") == "2026-01-09"; }));
}

TEST_F(UnreadableExpensesTest, AnExpenseWhoseIdCannotBeReadIsLeftOutAndCounted)
{
    addExpense(QDate(2026, 1, 5), 100, "Rent");
    const Expense tea = addExpense(QDate(2026, 1, 6), 40, "Tea");
    // With a NULL id the row cannot be identified, so it is left out of the list and the total,
    // and the note counts it with singular wording.
    alter("UPDATE expenses SET id = NULL WHERE id = ?", { tea.id });
    open();
    ExpenseListTab* tab = shownList();
    ASSERT_TRUE(waitFor([&] { return tab->model()->rowCount() == 1; }));
    auto* note = find<LeftOutNote>(tab, "leftOutNote");
    EXPECT_TRUE(note->isVisibleTo(tab));
    EXPECT_EQ(note->text(), "1 record could not be read and is not shown");
    EXPECT_EQ(find<QLabel>(tab, "expenseMonthTotal")->text(), "₹100.00");
}
