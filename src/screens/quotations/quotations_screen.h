#pragma once

#include <QWidget>

class AsyncView;
class Navigator;
class PageBar;
class ProviderScope;
class QListView;
class QPushButton;
class QuotationListModel;
class QStackedWidget;
class QLabel;

// The stored quotations, newest first: a row opens quotation detail; "New Quotation" opens the
// invoice editor in quotation mode.
class QuotationsScreen : public QWidget {
    Q_OBJECT
public:
    QuotationsScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

    QListView* list() const { return list_; }
    QuotationListModel* model() const { return model_; }
    void openQuotation(const QString& id);
    void newQuotation();

private:
    void showQuotations();

    ProviderScope& scope;
    Navigator& navigator_;
    int currentRow_ = -1;
    AsyncView* view_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QListView* list_ = nullptr;
    QuotationListModel* model_ = nullptr;
};
