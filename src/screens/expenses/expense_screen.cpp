/*
 * Builds the expenses page: a top bar with an add button, a three-tab bar, and a stacked body that
 * holds only the page of the chosen tab. Tab changes go from the tab bar's currentChanged signal
 * into setCurrentTab, which deletes the previous page and builds the new one from the scope's
 * providers, expense book and clock. The add button opens a form dialog whose save writes through
 * the expense book.
 */
#include "screens/expenses/expense_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/top_bar.h"
#include "ui/kit/underlined_tabs.h"
#include "providers/expense_book.h"
#include "providers/expense_providers.h"
#include "providers/provider_scope.h"
#include "screens/expenses/categories_tab.h"
#include "screens/expenses/expense_form_dialog.h"
#include "screens/expenses/expense_list_tab.h"
#include "screens/expenses/expense_report_tab.h"
#include "ui/kit/material_icon.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

// The providers reference and the clock are taken from the scope once; every tab page and dialog
// built later gets these same ones.
ExpenseScreen::ExpenseScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , providers(scope.extension<ExpenseProviders>())
    , clock(scope.clock())
{
    setObjectName(QStringLiteral("expenseScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new TopBar(QStringLiteral("Expenses"), this);
    auto* add = new QPushButton;
    add->setObjectName(QStringLiteral("addExpenseButton"));
    add->setProperty("variant", "text");
    add->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 24, &ThemeData::topBarForeground));
    add->setIconSize(QSize(24, 24));
    add->setToolTip(QStringLiteral("Add Expense"));
    add->setAccessibleName(QStringLiteral("Add Expense"));
    connect(add, &QPushButton::clicked, this, &ExpenseScreen::showAddExpenseDialog);
    bar->addAction(add);
    layout->addWidget(bar);

    tabs = new QTabBar(this);
    tabs->setObjectName(QStringLiteral("expenseTabs"));
    tabs->setAccessibleName(QStringLiteral("Expense views"));
    tabs->setExpanding(true);
    styleUnderlinedTabs(tabs);
    tabs->addTab(QStringLiteral("Expenses"));
    tabs->addTab(QStringLiteral("Categories"));
    tabs->addTab(QStringLiteral("Report"));
    layout->addWidget(tabs);

    body = new QStackedWidget(this);
    body->setObjectName(QStringLiteral("expenseTabBody"));
    layout->addWidget(body, 1);
    connect(tabs, &QTabBar::currentChanged, this, &ExpenseScreen::setCurrentTab);
    // Called directly because the tab bar already sat at index 0 before the connect above, so no
    // currentChanged reaches this screen; with the index already 0 this builds the expense list
    // page.
    setCurrentTab(ExpensesPage);
}

int ExpenseScreen::currentTab() const
{
    return tabs->currentIndex();
}

void ExpenseScreen::setCurrentTab(int tab)
{
    // A call asking for a tab other than the current one only moves the bar, so the page is built
    // once, in the re-entrant call.
    if (tabs->currentIndex() != tab) {
        tabs->setCurrentIndex(tab); // comes back here through currentChanged
        return;
    }
    // The tab left behind drops its state: the next visit starts again.
    if (page) {
        body->removeWidget(page);
        // deleteLater defers destroying the old page to the event loop instead of destroying it in
        // the middle of this call.
        page->deleteLater();
    }
    // Any index other than the categories and report pages, ExpensesPage included, falls to the
    // default branch and builds the list tab.
    switch (tab) {
    case CategoriesPage: page = new CategoriesTab(providers, scope.extension<ExpenseBook>(), body); break;
    case ReportPage: page = new ExpenseReportTab(providers, clock, body); break;
    default: page = new ExpenseListTab(providers, scope.extension<ExpenseBook>(), clock, body); break;
    }
    body->addWidget(page);
    body->setCurrentWidget(page);
}

void ExpenseScreen::showAddExpenseDialog()
{
    ExpenseBook* book = &scope.extension<ExpenseBook>();
    // The save callback reaches the book through a pointer captured by value, not through the
    // screen.
    auto save = [book](const ExpenseEntry& e) { return book->addExpense(e); };
    // No existing expense is passed, as this dialog adds one.
    auto* dialog = new ExpenseFormDialog(providers, std::nullopt, save, clock, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog window-modal and returns at once; WA_DeleteOnClose frees the dialog
    // when it closes.
    dialog->open();
}
