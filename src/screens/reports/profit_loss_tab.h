#pragma once

#include "core/state/provider.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;
class ReportProviders;
class ReportTabBody;
class ReportTable;

// The period's profit-and-loss statement: the summary with the gross margin, the profitable and
// the loss-making products, and the profit of each category.
class ProfitLossTab : public QWidget {
    Q_OBJECT
public:
    ProfitLossTab(ReportProviders& reports, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showReport();
    void paintBadge();

    ReportProviders& reports;
    ReportTabBody* body = nullptr;
    QLabel* revenueValue = nullptr;
    QLabel* cogsValue = nullptr;
    QLabel* profitValue = nullptr;
    QWidget* badge = nullptr;
    QLabel* badgeIcon = nullptr;
    QLabel* badgeText = nullptr;
    QLabel* uncostedNote = nullptr; // says which products the cost and margin leave out
    bool badgeProfit = true;
    QWidget* profitableHeading = nullptr;
    QWidget* profitableCard = nullptr;
    ReportTable* profitableTable = nullptr;
    QWidget* lossHeading = nullptr;
    QWidget* lossCard = nullptr;
    ReportTable* lossTable = nullptr;
    QWidget* categoryTitle = nullptr;
    QWidget* categoryCard = nullptr;
    QVBoxLayout* categoryRows = nullptr;
    Observer observer;
};
