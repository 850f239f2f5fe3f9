#pragma once

#include "rules/kpi_selection.h"

#include <QWidget>

class AsyncView;
class KpiTransactionModel;
class LeftOutNote;
class Navigator;
class PageBar;
class ProviderScope;
class QLabel;
class QListView;
class QStackedWidget;
struct AppTransaction;

// The transactions behind one summary card, over all time, with their sum; a row opens invoice
// detail. The rows are read a page at a time as the list scrolls, and read again (with the sum)
// whenever the transactions change, keeping the scroll position.
class KpiDetailScreen : public QWidget {
    Q_OBJECT
public:
    KpiDetailScreen(ProviderScope& scope, Navigator& navigator, KpiType type, QWidget* parent = nullptr);

    KpiType type() const { return type_; }
    QListView* list() const { return list_; }
    KpiTransactionModel* model() const { return model_; }

    void openTransaction(const AppTransaction& transaction);

private:
    void showTransactions();

    ProviderScope& scope;
    Navigator& navigator_;
    KpiType type_;
    QString currentId_;

    PageBar* bar_ = nullptr;
    AsyncView* view_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLabel* total_ = nullptr;
    LeftOutNote* leftOut_ = nullptr;
    QListView* list_ = nullptr;
    KpiTransactionModel* model_ = nullptr;
};
