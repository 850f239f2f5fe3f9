#pragma once

#include "core/state/provider.h"
#include "core/utils/clock.h"
#include "data/models/expense.h"

#include <QDate>
#include <QWidget>

class AsyncView;
class ExpenseListModel;
class ExpenseBook;
class ExpenseProviders;
class LeftOutNote;
class MonthSelector;
class QLabel;
class QListView;
class QStackedWidget;

// One month's expenses: the month band, the month's total and one tile per expense, each with
// its Edit and Delete menu.
class ExpenseListTab : public QWidget {
    Q_OBJECT
public:
    ExpenseListTab(ExpenseProviders& providers, ExpenseBook& book, Clock clock, QWidget* parent = nullptr);

    QDate month() const;
    MonthSelector* monthSelector() const { return selector; }
    QListView* listView() const { return list; }
    ExpenseListModel* model() const { return model_; }

    // The row's menu: "Edit" and "Delete", at the given place on the list's viewport.
    void openRowMenu(const QModelIndex& index, const QPoint& at);
    void editExpense(const Expense& expense);
    // Asks first; the list reloads once the row is gone.
    void confirmDelete(const Expense& expense);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showExpenses();

    ExpenseProviders& providers;
    ExpenseBook& book;
    Clock clock;
    MonthSelector* selector = nullptr;
    AsyncView* area = nullptr;
    QStackedWidget* faces = nullptr;
    QLabel* total = nullptr;
    LeftOutNote* leftOut = nullptr;
    QListView* list = nullptr;
    ExpenseListModel* model_ = nullptr;
    Observer expensesObserver;
};
