#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "screens/expenses/expense_report_figures.h"

#include <QWidget>

class AsyncView;
class CategoryShares;
class ExpenseProviders;
class MonthBars;
class QLabel;
class QStackedWidget;
class YearSelector;

// One year of expenses: the total, a bar per month and the share of each category, computed
// afresh from the expense list on every change.
class ExpenseReportTab : public QWidget {
    Q_OBJECT
public:
    ExpenseReportTab(ExpenseProviders& providers, Clock clock, QWidget* parent = nullptr);

    YearSelector* yearSelector() const { return selector; }
    const ExpenseReportFigures& figures() const { return shown; }

private:
    void showReport();
    QWidget* buildReport();

    ExpenseProviders& providers;
    Clock clock;
    YearSelector* selector = nullptr;
    AsyncView* area = nullptr;
    QStackedWidget* faces = nullptr;
    QLabel* total = nullptr;
    MonthBars* months = nullptr;
    CategoryShares* categories = nullptr;
    ExpenseReportFigures shown;
    Observer expensesObserver;
};
