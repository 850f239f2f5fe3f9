// The categories tab with its budgets and the yearly report tab.
#include "screens_expenses/expense_screen_fixture.h"

#include "ui/kit/async_view.h"
#include "screens/expenses/categories_tab.h"
#include "screens/expenses/category_form_dialog.h"
#include "screens/expenses/expense_report_tab.h"
#include "ui/kit/period_band.h"
#include "screens/expenses/report_bars.h"
#include "ui/kit/busy_button.h"
#include "ui/theme/app_theme.h"
#include "support/pixel_checks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {

class ExpenseCategoriesTest : public ExpenseScreenFixture {
protected:
    CategoriesTab* openCategories()
    {
        open().tabBar()->setCurrentIndex(ExpenseScreen::CategoriesPage);
        auto* tab = qobject_cast<CategoriesTab*>(screen->tabPage());
        EXPECT_NE(tab, nullptr);
        EXPECT_TRUE(waitFor([&] { return find<AsyncView>(tab, "expenseCategoriesArea")->state() == AsyncView::State::Content; }));
        return tab;
    }

    // "name: budget text" of each tile, in order.
    QStringList tiles()
    {
        QStringList texts;
        // Reads whichever tab page is current, so it only yields tiles while the Categories tab is
        // shown.
        for (QWidget* tile : screen->tabPage()->findChildren<QWidget*>("expenseCategoryTile"))
            texts << tile->findChild<QLabel*>("expenseCategoryName")->text() + ": "
                         + tile->findChild<QLabel*>("expenseCategoryBudget")->text();
        return texts;
    }

    // The add button is looked up across the whole screen rather than the tab. The result is
    // nullptr when no CategoryFormDialog becomes modal within the wait.
    CategoryFormDialog* openAdd()
    {
        QTest::mouseClick(find<QPushButton>(screen, "addExpenseCategoryButton"), Qt::LeftButton);
        return modal<CategoryFormDialog>();
    }

    // Works like openCategories for the Report tab, waiting on the report's own AsyncView so
    // totals and bars are filled before they are read.
    ExpenseReportTab* openReport()
    {
        open().tabBar()->setCurrentIndex(ExpenseScreen::ReportPage);
        auto* tab = qobject_cast<ExpenseReportTab*>(screen->tabPage());
        EXPECT_NE(tab, nullptr);
        EXPECT_TRUE(waitFor([&] { return find<AsyncView>(tab, "expenseReportArea")->state() == AsyncView::State::Content; }));
        return tab;
    }
};

} // namespace

// Each case is typed into a new add dialog and checked three ways: the stored budget_limit, the
// tile text, and the budget field when the category is reopened for editing.
TEST_F(ExpenseCategoriesTest, BudgetsAsStoredShownAndReopened)
{
    CategoriesTab* tab = openCategories();
    EXPECT_TRUE(find<QLabel>(tab, "expenseCategoriesEmpty")->isVisible());
    EXPECT_EQ(find<QLabel>(tab, "expenseCategoriesEmpty")->text(), "No categories");
    EXPECT_EQ(find<QPushButton>(tab, "addExpenseCategoryButton")->toolTip(), "Add Category");

    // name is typed with its spaces and typedBudget is what goes into the budget field. stored is
    // the expected budget_limit, tile is the expected tile text and reopened is the expected text
    // of the budget field on edit.
    struct Case {
        const char* name;
        const char* typedBudget;
        double stored;
        const char* tile;
        const char* reopened;
    };
    // Some worked readings. "25a00" is typed key by key and the 'a' is expected to be refused,
    // leaving 2500. "₹ 1,50,000" is pasted, stored as 150000 and shown grouped by thousands as
    // ₹150,000. A budget of 0 counts as no limit, just like an empty field.
    const Case cases[] {
        {"  Electricity  ", "", 0, "Electricity: No budget limit", ""},
        {"Rent", "15000", 15000, "Rent: Budget: ₹15,000", "15000"},
        {"Tea", "0", 0, "Tea: No budget limit", ""},
        {"Wages", "25a00", 2500, "Wages: Budget: ₹2,500", "2500"},
        {"Stock", "15,000.5", 15000.5, "Stock: Budget: ₹15,000.50", "15000.50"},
        {"Travel", "₹ 1,50,000", 150000, "Travel: Budget: ₹150,000", "150000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CategoryFormDialog* dialog = openAdd();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Add Category");
        QTest::keyClicks(dialog->nameInput(), c.name);
        // A key press carries no "₹": such a text comes pasted.
        if (QString::fromUtf8(c.typedBudget).contains(QChar(0x20B9)))
            dialog->budgetInput()->setText(QString::fromUtf8(c.typedBudget));
        else
            QTest::keyClicks(dialog->budgetInput(), c.typedBudget);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // The name is stored trimmed, so the database is queried with the trimmed form. The save
        // runs asynchronously, hence the wait for the row.
        const QString trimmed = QString(c.name).trimmed();
        ASSERT_TRUE(waitFor([&] { return !rows("SELECT id FROM expense_categories WHERE name = ?", {trimmed}).isEmpty(); }));
        EXPECT_DOUBLE_EQ(rows("SELECT budget_limit FROM expense_categories WHERE name = ?", {trimmed})[0]["budget_limit"].toDouble(),
                         c.stored);
        // On failure the message lists every current tile.
        ASSERT_TRUE(waitFor([&] { return tiles().contains(QString::fromUtf8(c.tile)); })) << tiles().join("; ").toStdString();
    }
    // Six distinct names give six tiles, so no save replaced another.
    EXPECT_EQ(tiles().size(), 6);

    // Reopened for editing, each shows its budget as entered (nothing for no limit).
    const QList<ExpenseCategory> stored = providers().expenseCategoriesProvider().valueOr({});
    // The stored categories are read back from the provider rather than built here, so the edit
    // dialog sees ids and budgets as they were saved.
    ASSERT_EQ(stored.size(), 6);
    for (const ExpenseCategory& category : stored) {
        // Matches each stored category to its case by trimmed name; every stored name comes from
        // exactly one case.
        const Case* c = std::find_if(std::begin(cases), std::end(cases),
                                     [&](const Case& k) { return QString(k.name).trimmed() == category.name; });
        // Opens the edit dialog directly rather than through a tile.
        tab->showCategoryDialog(category);
        auto* dialog = modal<CategoryFormDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Edit Category");
        EXPECT_EQ(dialog->budgetInput()->text(), c->reopened) << c->name;
        // The dialog is dismissed and the wait lasts until no modal remains. Otherwise the next
        // modal<> call could return this closing dialog.
        dialog->reject();
        EXPECT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    }
}

// Names are capitalised while typing: the first letter of each word is raised and the rest is left
// as typed. So "GST" keeps its capitals, "2" is untouched and "wi-fi" counts as one word.
// Surrounding spaces show in the field but are trimmed on save.
TEST_F(ExpenseCategoriesTest, NamesBeginEachWordWithACapitalAsTyped)
{
    openCategories();
    struct Case {
        const char* typed;
        const char* shown;   // the field while typing
        const char* stored;
    };
    const Case cases[] {
        {"  shop rent  ", "  Shop Rent  ", "Shop Rent"},
        {"GST fees", "GST Fees", "GST Fees"},
        {"tea and 2 snacks", "Tea And 2 Snacks", "Tea And 2 Snacks"},
        {"wi-fi bill", "Wi-fi Bill", "Wi-fi Bill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CategoryFormDialog* dialog = openAdd();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->nameInput(), c.typed);
        EXPECT_EQ(dialog->nameInput()->text(), c.shown);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // On timeout the message gives the number of category rows stored so far.
        ASSERT_TRUE(waitFor([&] { return !rows("SELECT id FROM expense_categories WHERE name = ?", {c.stored}).isEmpty(); }))
            << rows("SELECT name FROM expense_categories").size();
        // Waits for the dialog to close so that the next openAdd finds the new dialog.
        EXPECT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    }

    // A name set in the field without typing (an older category reopened) is stored by the same rule.
    CategoryFormDialog* dialog = openAdd();
    ASSERT_NE(dialog, nullptr);
    // setText bypasses key handling, so the capitalising has to be applied again at save time.
    dialog->nameInput()->setText("staff tea");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !rows("SELECT id FROM expense_categories WHERE name = 'Staff Tea'").isEmpty(); }));
}

TEST_F(ExpenseCategoriesTest, BlankNameIsRequiredAndEditsRenameOnlyTheCategory)
{
    // The category, and an expense pointing at it by id and by a copied name, are written straight
    // to the database before the screen opens.
    const ExpenseCategory rent = addCategory("Rent", 9000);
    addExpense({2026, 1, 5}, 900, "", rent.id, "Rent");
    CategoriesTab* tab = openCategories();
    CategoryFormDialog* dialog = openAdd();
    ASSERT_NE(dialog, nullptr);
    // Spaces alone trim to nothing, so saving is refused with "Required" and the dialog stays
    // open.
    QTest::keyClicks(dialog->nameInput(), "   ");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(dialog, "categoryNameFieldError")->text(), "Required");
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();

    tab->showCategoryDialog(rent);
    dialog = modal<CategoryFormDialog>();
    ASSERT_NE(dialog, nullptr);
    // Only the name changes; the budget of 9000 must carry over into the tile.
    dialog->nameInput()->setText("Shop Rent");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return tiles() == QStringList{QString::fromUtf8("Shop Rent: Budget: ₹9,000")}; }));
    // created_at is compared by its first ten characters, the ISO "yyyy-MM-dd" date, against the
    // date returned on insert. So a rename keeps the creation time.
    EXPECT_EQ(rows("SELECT created_at FROM expense_categories")[0]["created_at"].toString().left(10),
              rent.createdAt.date().toString(Qt::ISODate));
    // The expense keeps its own copy of the old name; renaming the category does not touch
    // expenses.
    EXPECT_EQ(rows("SELECT category_name FROM expenses")[0]["category_name"].toString(), "Rent");

    // Deleting asks, and leaves the expense its copy of the category.
    tab->confirmDelete(rent);
    auto* question = modal<ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), "Delete Category");
    EXPECT_EQ(question->text(), "Delete \"Rent\"?");
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return find<QLabel>(tab, "expenseCategoriesEmpty")->isVisible(); }));
    // After the category is gone, the expense still holds its category_id.
    EXPECT_EQ(rows("SELECT category_id, category_name FROM expenses")[0]["category_id"].toString(), rent.id);
}

// The clock is pinned to 15 January 2026, so the report opens on 2026 and no later year can be
// chosen.
TEST_F(ExpenseCategoriesTest, ReportFollowsTheYearAndEveryChange)
{
    // "r" names no stored category; the row is grouped under its copied name "Rent".
    addExpense({2026, 1, 2}, 300, "", "r", "Rent");
    addExpense({2026, 1, 9}, 100.4, "Tea and snacks");
    addExpense({2025, 12, 31}, 999, "", "r", "Rent");
    ExpenseReportTab* tab = openReport();
    YearSelector* years = tab->yearSelector();
    EXPECT_EQ(years->text(), "2026");
    EXPECT_FALSE(years->nextButton()->isEnabled());
    // 300 + 100.4 = 400.4, shown with no decimals as ₹400. The December 2025 expense is not
    // counted.
    EXPECT_EQ(find<QLabel>(tab, "expenseReportTotal")->text(), QString::fromUtf8("₹400"));
    EXPECT_EQ(find<MonthBars>(tab, "expenseMonthBars")->rowTexts(), QStringList{QString::fromUtf8("Jan ₹400")});
    // Shares come from the exact sums: 300 / 400.4 ≈ 74.9% and 100.4 / 400.4 ≈ 25.1%. The expense
    // without a category falls under "Uncategorised".
    EXPECT_EQ(find<CategoryShares>(tab, "expenseCategoryShares")->rowTexts(),
              (QStringList{QString::fromUtf8("Rent ₹300 74.9%"), QString::fromUtf8("Uncategorised ₹100 25.1%")}));

    QTest::mouseClick(years->previousButton(), Qt::LeftButton);
    EXPECT_EQ(years->text(), "2025");
    EXPECT_TRUE(years->nextButton()->isEnabled());
    EXPECT_EQ(find<MonthBars>(tab, "expenseMonthBars")->rowTexts(), QStringList{QString::fromUtf8("Dec ₹999")});
    // 2024 has no expenses, so the empty label takes the place of the figures.
    QTest::mouseClick(years->previousButton(), Qt::LeftButton);
    EXPECT_EQ(years->text(), "2024");
    EXPECT_TRUE(find<QLabel>(tab, "expenseReportEmpty")->isVisible());
    EXPECT_EQ(find<QLabel>(tab, "expenseReportEmpty")->text(), "No expenses for this year");

    // A new expense reloads the report.
    QTest::mouseClick(years->nextButton(), Qt::LeftButton);
    // Two steps forward return from 2024 to 2026.
    QTest::mouseClick(years->nextButton(), Qt::LeftButton);
    ASSERT_EQ(years->text(), "2026");
    // The add dialog takes today's date from the pinned clock, so the new 100 lands in 2026. 400.4
    // + 100 = 500.4, shown as ₹500 once the report reloads.
    screen->showAddExpenseDialog();
    auto* dialog = modal<QDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(find<QLineEdit>(dialog, "expenseAmountField"), "100");
    QTest::mouseClick(find<QPushButton>(dialog, "saveExpenseButton"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return find<QLabel>(tab, "expenseReportTotal")->text() == QString::fromUtf8("₹500"); }));
}

TEST_F(ExpenseCategoriesTest, TheAddButtonDrawsItsFocusInTheThemesRing)
{
    // Runs once in each theme. Each pass opens a new screen and pops it at the end, so the next
    // pass starts fresh.
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        AppTheme::apply(theme, nullptr, 0);
        CategoriesTab* tab = openCategories();
        // The window is activated and awaited first, because a widget only gets keyboard focus
        // inside the active window.
        navigator.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
        auto* add = find<QPushButton>(tab, "addExpenseCategoryButton");
        add->setFocus();
        ASSERT_TRUE(waitFor([&] { return add->hasFocus(); }));
        // Passes when the rendered button holds the theme's focusRing colour somewhere in its
        // pixels.
        EXPECT_TRUE(holdsColour(rendered(add), theme.focusRing));
        navigator.pop();
    }
    // Restores the light theme so that later tests start from it.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}
