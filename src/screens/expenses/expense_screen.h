#pragma once

#include "core/utils/clock.h"

#include <QWidget>

class ExpenseProviders;
class Navigator;
class ProviderScope;
class QStackedWidget;
class QTabBar;
class TopBar;

// The expenses page of the shell: the month's expenses, the expense categories and the yearly
// report, one tab each. A tab is built afresh each time it is chosen (so it starts again at the
// current month or year) and lives while it is shown, also while other pages of the shell are.
class ExpenseScreen : public QWidget {
    Q_OBJECT
public:
    enum Tab { ExpensesPage, CategoriesPage, ReportPage };

    ExpenseScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

    void showAddExpenseDialog();
    void setCurrentTab(int tab);
    int currentTab() const;
    // The tab shown now.
    QWidget* tabPage() const { return page; }
    QTabBar* tabBar() const { return tabs; }

private:
    ProviderScope& scope;
    Navigator& navigator;
    ExpenseProviders& providers;
    Clock clock;
    TopBar* bar = nullptr;
    QTabBar* tabs = nullptr;
    QStackedWidget* body = nullptr;
    QWidget* page = nullptr;
};
