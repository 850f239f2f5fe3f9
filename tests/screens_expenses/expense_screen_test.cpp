// The expenses page: the month's list, the expense form and what it stores, and the tabs.
#include "screens_expenses/expense_screen_fixture.h"

#include "ui/kit/async_view.h"
#include "screens/expenses/expense_form_dialog.h"
#include "screens/expenses/expense_list_model.h"
#include "screens/expenses/expense_list_tab.h"
#include "screens/expenses/expense_report_tab.h"
#include "ui/kit/period_band.h"
#include "ui/kit/busy_button.h"
#include "support/control_checks.h"
#include "support/pasted_text.h"
#include "support/queued_work.h"
#include "support/scope_internals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {

// Helpers for the Expenses tab: reading its list, opening the add dialog, typing amounts and
// reading back stored expense rows.
class ExpenseScreenTest : public ExpenseScreenFixture {
protected:
    ExpenseListTab* listTab()
    {
        // Null, with a failure recorded, while another tab is current.
        auto* tab = qobject_cast<ExpenseListTab*>(screen->tabPage());
        EXPECT_NE(tab, nullptr);
        return tab;
    }

    // The shown month's titles, once the list has loaded.
    QStringList shownTitles()
    {
        ExpenseListTab* tab = listTab();
        // Waits for the list to load, so an empty result means an empty month rather than one not
        // yet read.
        EXPECT_TRUE(waitFor([&] { return find<AsyncView>(tab, "expensesArea")->state() == AsyncView::State::Content; }));
        QStringList titles;
        for (int i = 0; i < tab->model()->rowCount(); ++i)
            titles << tab->model()->index(i).data(ExpenseListModel::TitleRole).toString();
        return titles;
    }

    ExpenseFormDialog* openAddDialog()
    {
        QTest::mouseClick(find<QPushButton>(screen, "addExpenseButton"), Qt::LeftButton);
        return modal<ExpenseFormDialog>();
    }

    static void typeInto(QLineEdit* field, const QString& text)
    {
        // Clears the field with a Backspace key event and then types, so the field receives the
        // same keys a user would send.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    QList<QVariantMap> storedExpenses()
    {
        // Ordered by date and then by creation time, so the row order is stable.
        return rows("SELECT id, category_id, category_name, amount, date, description, payment_method, is_recurring,"
                    " recurrence_frequency FROM expenses ORDER BY date, created_at");
    }
};

} // namespace

// With the clock at 15 January 2026, the list opens on January 2026 and cannot step forward.
TEST_F(ExpenseScreenTest, MonthsStepBackAcrossTheYearAndTabsStartAgain)
{
    addExpense({2025, 11, 30}, 40, "Bulbs");
    addExpense({2025, 12, 1}, 60, "Tea");
    addExpense({2025, 12, 31}, 500, "Rent");
    addExpense({2026, 1, 1}, 20.5, "Water");
    open();
    EXPECT_EQ(find<QLabel>(screen, "pageTitle")->text(), "Expenses");
    QTabBar* tabs = screen->tabBar();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Expenses");
    EXPECT_EQ(tabs->tabText(1), "Categories");
    EXPECT_EQ(tabs->tabText(2), "Report");
    EXPECT_EQ(find<QPushButton>(screen, "addExpenseButton")->toolTip(), "Add Expense");

    MonthSelector* months = listTab()->monthSelector();
    EXPECT_EQ(months->text(), "January 2026");
    EXPECT_FALSE(months->nextButton()->isEnabled());
    // Only the 1 January expense is in this month; 31 December 2025 belongs to the previous one.
    EXPECT_EQ(shownTitles(), QStringList{"Water"});
    // The month total shows two decimals, so 20.5 reads ₹20.50.
    EXPECT_EQ(find<QLabel>(screen, "expenseMonthTotal")->text(), QString::fromUtf8("₹20.50"));

    QTest::mouseClick(months->previousButton(), Qt::LeftButton);
    EXPECT_EQ(months->text(), "December 2025");
    EXPECT_TRUE(months->nextButton()->isEnabled());
    // 500 + 60 = 560. The 31 December expense is listed before the 1 December one.
    EXPECT_EQ(shownTitles(), (QStringList{"Rent", "Tea"}));
    EXPECT_EQ(find<QLabel>(screen, "expenseMonthTotal")->text(), QString::fromUtf8("₹560.00"));

    // Back through months without expenses to the empty state.
    QTest::mouseClick(months->previousButton(), Qt::LeftButton);
    // Two steps pass November, which has its own expense, and land on the empty October.
    QTest::mouseClick(months->previousButton(), Qt::LeftButton);
    EXPECT_EQ(months->text(), "October 2025");
    EXPECT_TRUE(shownTitles().isEmpty());
    EXPECT_TRUE(find<QWidget>(screen, "expensesEmpty")->isVisible());
    EXPECT_EQ(find<QLabel>(screen, "expensesEmptyText")->text(), "No expenses this month");

    // Leaving the page keeps the tab's month; visiting another tab starts it again.
    navigator.hide();
    navigator.show();
    EXPECT_EQ(listTab()->monthSelector()->text(), "October 2025");
    tabs->setCurrentIndex(ExpenseScreen::ReportPage);
    EXPECT_NE(qobject_cast<ExpenseReportTab*>(screen->tabPage()), nullptr);
    // Another tab was visited in between, so the Expenses tab starts again on the clock's month.
    tabs->setCurrentIndex(ExpenseScreen::ExpensesPage);
    EXPECT_EQ(listTab()->monthSelector()->text(), "January 2026");
}

// The form keeps the amount text exactly as entered and judges it only on Save.
TEST_F(ExpenseScreenTest, AmountIsTakenAsItStandsOrRefusedOnSave)
{
    open();
    ExpenseFormDialog* dialog = openAddDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Add Expense");
    auto* amount = find<QLineEdit>(dialog, "expenseAmountField");
    // The amount field takes focus when the dialog opens.
    EXPECT_TRUE(waitFor([&] { return amount->hasFocus(); }));
    auto* save = find<QPushButton>(dialog, "saveExpenseButton");
    struct Case {
        const char* text;
        const char* error;
        bool pasted;
    };
    // Typed or pasted, a text that is no amount as it stands stays in the field and is refused
    // whole, never cut into another amount ("1e9" into 19, "Rs. 500" into 0.5).
    for (const Case& c : { Case{ "1e9", "Invalid", true }, Case{ "-5", "Invalid", true },
                           Case{ "Rs. 500", "Invalid", true }, Case{ "12.345", "Invalid", true },
                           Case{ "-3", "Invalid", false }, Case{ "4a5", "Invalid", false },
                           Case{ "1.2.3", "Invalid", false }, Case{ "", "Required", false },
                           Case{ ".", "Invalid", false }, Case{ "28,50", "Invalid", false } }) {
        // Pasted and typed texts each replace the previous case's text.
        if (c.pasted)
            pasteInto(amount, c.text);
        else
            typeInto(amount, c.text);
        // Nothing entered is filtered away: the field holds the exact text, so "1e9" is not shrunk
        // into another number.
        EXPECT_EQ(amount->text(), c.text);
        QTest::mouseClick(save, Qt::LeftButton);
        // Only the empty text gives "Required"; every other case gives "Invalid".
        EXPECT_EQ(find<QLabel>(dialog, "expenseAmountFieldError")->text(), c.error) << c.text;
        EXPECT_TRUE(dialog->isVisible());
    }
    // Lets any database work queued by the clicks finish before checking, so a late insert cannot
    // slip past the empty check.
    ASSERT_TRUE(settleQueuedWork(database.helper()));
    EXPECT_TRUE(storedExpenses().isEmpty());
}

TEST_F(ExpenseScreenTest, AddThenEditStoresTheFormsValues)
{
    const ExpenseCategory rent = addCategory("Rent");
    addCategory("Tea");
    open();
    ExpenseFormDialog* dialog = openAddDialog();
    ASSERT_NE(dialog, nullptr);
    auto* category = find<QComboBox>(dialog, "expenseCategoryField");
    // Categories load asynchronously into the drop-down, and the add form preselects none of them.
    ASSERT_TRUE(waitFor([&] { return category->count() == 2; }));
    EXPECT_EQ(category->currentIndex(), -1); // no empty entry and nothing chosen
    category->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted here to stand for one.
    emit category->activated(0);
    QTest::keyClicks(find<QLineEdit>(dialog, "expenseAmountField"), "1250.5");
    // Surrounding spaces are trimmed on save.
    find<QPlainTextEdit>(dialog, "expenseDescriptionField")->setPlainText("  January rent  ");
    find<QComboBox>(dialog, "expensePaymentMethod")->setCurrentText("UPI");
    auto* recurring = find<QCheckBox>(dialog, "expenseRecurringSwitch");
    auto* frequency = find<QComboBox>(dialog, "expenseFrequency");
    // Switching Recurring on reveals the frequency set to Monthly. Switching it off again drops
    // Weekly, so the row stores is_recurring 0 and an empty frequency.
    recurring->setChecked(true);
    EXPECT_TRUE(frequency->isVisible());
    EXPECT_EQ(frequency->currentText(), "Monthly");
    frequency->setCurrentText("Weekly");
    recurring->setChecked(false);
    EXPECT_FALSE(frequency->isVisible());
    QTest::mouseClick(find<QPushButton>(dialog, "saveExpenseButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !dialog || !dialog->isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return shownTitles() == QStringList{"January rent"}; }));

    QList<QVariantMap> stored = storedExpenses();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["category_id"].toString(), rent.id);
    EXPECT_EQ(stored[0]["category_name"].toString(), "Rent");
    EXPECT_DOUBLE_EQ(stored[0]["amount"].toDouble(), 1250.5);
    // The date is the pinned clock's day.
    EXPECT_EQ(stored[0]["date"].toString(), "2026-01-15"); // today, no time of day
    EXPECT_EQ(stored[0]["description"].toString(), "January rent");
    EXPECT_EQ(stored[0]["payment_method"].toString(), "UPI");
    EXPECT_EQ(stored[0]["is_recurring"].toInt(), 0);
    EXPECT_EQ(stored[0]["recurrence_frequency"].toString(), "");

    // Reopened: the switch is off, and on again it offers "Monthly".
    const QString id = stored[0]["id"].toString();
    // Reopens the only listed expense for editing.
    listTab()->editExpense(listTab()->model()->expenseAt(0));
    dialog = modal<ExpenseFormDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Edit Expense");
    // The amount comes back with two decimals.
    EXPECT_EQ(find<QLineEdit>(dialog, "expenseAmountField")->text(), "1250.50");
    EXPECT_EQ(find<QComboBox>(dialog, "expenseCategoryField")->currentText(), "Rent");
    // Every drop-down reads its label and entry: "Category: Rent".
    EXPECT_EQ(dropDownsNotNamedByLabelAndEntry(dialog), QStringList());
    recurring = find<QCheckBox>(dialog, "expenseRecurringSwitch");
    EXPECT_FALSE(recurring->isChecked());
    // The earlier Weekly was never stored, so turning the switch on offers Monthly again.
    recurring->setChecked(true);
    EXPECT_EQ(find<QComboBox>(dialog, "expenseFrequency")->currentText(), "Monthly");
    dialog->setDate({2025, 12, 31});
    QTest::mouseClick(find<QPushButton>(dialog, "saveExpenseButton"), Qt::LeftButton);
    // Waits on the frequency, which is the value this save changes.
    ASSERT_TRUE(waitFor([&] { return storedExpenses().value(0)["recurrence_frequency"] == "Monthly"; }));
    stored = storedExpenses();
    ASSERT_EQ(stored.size(), 1);
    // The id is unchanged, so the edit updated the row rather than adding a new one.
    EXPECT_EQ(stored[0]["id"].toString(), id);
    EXPECT_EQ(stored[0]["is_recurring"].toInt(), 1);
    EXPECT_EQ(stored[0]["date"].toString(), "2025-12-31");
    // Moved to December, it leaves January's list.
    EXPECT_TRUE(waitFor([&] { return shownTitles().isEmpty(); }));
}

TEST_F(ExpenseScreenTest, EditOfAnExpenseWhoseCategoryIsGoneKeepsIt)
{
    addCategory("Tea");
    // The expense points at "gone-id", which no category holds; its copied name "Old Supplies"
    // still titles it.
    addExpense({2026, 1, 3}, 80, "", "gone-id", "Old Supplies");
    open();
    ASSERT_EQ(shownTitles(), QStringList{"Old Supplies"});
    listTab()->editExpense(listTab()->model()->expenseAt(0));
    auto* dialog = modal<ExpenseFormDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* category = find<QComboBox>(dialog, "expenseCategoryField");
    // Only Tea is offered and nothing is selected, because the expense's category is not in the
    // list.
    ASSERT_TRUE(waitFor([&] { return category->count() == 1; }));
    EXPECT_EQ(category->currentIndex(), -1);
    typeInto(find<QLineEdit>(dialog, "expenseAmountField"), "95");
    QTest::mouseClick(find<QPushButton>(dialog, "saveExpenseButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return storedExpenses().value(0)["amount"].toDouble() == 95; }));
    // Saving with no selection keeps the stored id and name.
    EXPECT_EQ(storedExpenses()[0]["category_id"].toString(), "gone-id");
    EXPECT_EQ(storedExpenses()[0]["category_name"].toString(), "Old Supplies");
}

TEST_F(ExpenseScreenTest, FailedInsertKeepsTheDialogWithItsValues)
{
    // The trigger aborts every insert into expenses with "disk is full", so the save fails inside
    // the database.
    rows("CREATE TRIGGER refuse_expense BEFORE INSERT ON expenses BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    open();
    ExpenseFormDialog* dialog = openAddDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(find<QLineEdit>(dialog, "expenseAmountField"), "75");
    find<QPlainTextEdit>(dialog, "expenseDescriptionField")->setPlainText("Courier");
    auto* save = find<BusyButton>(dialog, "saveExpenseButton");
    QTest::mouseClick(save, Qt::LeftButton);
    // The database error reaches the message bar after "Save failed: ".
    ASSERT_TRUE(waitFor([&] { return messageText(dialog).contains("disk is full"); }));
    EXPECT_TRUE(messageText(dialog).startsWith("Save failed: "));
    EXPECT_TRUE(dialog->isVisible());
    // The busy state ends, so Save can be pressed again.
    EXPECT_FALSE(save->isBusy());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(find<QLineEdit>(dialog, "expenseAmountField")->text(), "75");
    EXPECT_EQ(find<QPlainTextEdit>(dialog, "expenseDescriptionField")->toPlainText(), "Courier");
    EXPECT_TRUE(storedExpenses().isEmpty());
}

TEST_F(ExpenseScreenTest, DeleteAsksFirst)
{
    addExpense({2026, 1, 10}, 30, "Snacks");
    open();
    ASSERT_EQ(shownTitles(), QStringList{"Snacks"});
    const Expense shown = listTab()->model()->expenseAt(0);
    // The same expense is offered for deletion twice: first cancelled, then confirmed.
    for (const bool confirm : {false, true}) {
        listTab()->confirmDelete(shown);
        auto* question = modal<ConfirmDialog>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->windowTitle(), "Delete Expense");
        EXPECT_EQ(question->text(), "Are you sure you want to delete this expense?");
        QTest::mouseClick(confirm ? question->confirmButton() : question->cancelButton(), Qt::LeftButton);
        if (!confirm) {
            // After Cancel, queued work is settled before the check, so a delete still on its way
            // would be caught.
            ASSERT_TRUE(settleQueuedWork(database.helper()));
            EXPECT_EQ(storedExpenses().size(), 1);
        }
    }
    // After confirming, both the list and the table are empty.
    EXPECT_TRUE(waitFor([&] { return shownTitles().isEmpty(); }));
    EXPECT_TRUE(storedExpenses().isEmpty());
}

TEST_F(ExpenseScreenTest, EditKeepsAPaymentMethodAndFrequencyTheListsLack)
{
    Expense e;
    e.date = QDate(2026, 1, 3);
    e.amount = Money::fromRupees(500);
    e.description = "Broadband";
    e.paymentMethod = "Net Banking";
    e.isRecurring = true;
    e.recurrenceFrequency = "Quarterly";
    // Written straight through the repository, with a payment method and a frequency chosen here
    // rather than in the form.
    ExpenseRepository& repository = internals(*scope).extension<ExpenseRepository>();
    database.helper().runSync([&](QSqlDatabase& db) { return repository.insertExpenseOn(db, e); });
    open();
    ASSERT_EQ(shownTitles(), QStringList{"Broadband"});
    listTab()->editExpense(listTab()->model()->expenseAt(0));
    auto* dialog = modal<ExpenseFormDialog>();
    ASSERT_NE(dialog, nullptr);
    // Both values show as stored, even though neither was picked from the drop-downs.
    EXPECT_EQ(find<QComboBox>(dialog, "expensePaymentMethod")->currentText(), "Net Banking");
    EXPECT_EQ(find<QComboBox>(dialog, "expenseFrequency")->currentText(), "Quarterly");
    // Saved unchanged but for the amount, typed grouped.
    typeInto(find<QLineEdit>(dialog, "expenseAmountField"), "1,250");
    QTest::mouseClick(find<QPushButton>(dialog, "saveExpenseButton"), Qt::LeftButton);
    // "1,250" is read with its grouping and stored as 1250.
    ASSERT_TRUE(waitFor([&] { return storedExpenses().value(0)["amount"].toDouble() == 1250; }));
    // Both of the stored values are written back unchanged.
    EXPECT_EQ(storedExpenses()[0]["payment_method"].toString(), "Net Banking");
    EXPECT_EQ(storedExpenses()[0]["recurrence_frequency"].toString(), "Quarterly");
}
