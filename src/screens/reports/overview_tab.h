/*
 * Declares the overview tab: references to both provider sources, the cards and charts that each
 * show method rewrites, and one Observer per provider, which keeps the matching show method
 * subscribed.
 */
#pragma once

#include "core/state/provider.h"

#include <QWidget>

class AsyncView;
class Card;
class ProviderScope;
class QLabel;
class QVBoxLayout;
class ReportBarChart;
class ReportProviders;
class StatCard;

// The period's key figures: eight cards, sales against purchases, receivables against payables,
// the revenue trend and the ten best sellers.
class OverviewTab : public QWidget {
    Q_OBJECT
public:
    OverviewTab(ProviderScope& scope, ReportProviders& reports, QWidget* parent = nullptr);

private:
    void showStats();
    void showLowStock();
    void showTrend();
    void showTopProducts();

    ProviderScope& scope;
    ReportProviders& reports;
    AsyncView* statsArea = nullptr;
    QList<StatCard*> moneyCards;
    StatCard* lowStockCard = nullptr;
    // This is the last count received. It is kept while the provider reloads and reset to 0 when
    // the provider fails.
    int lowStockCount = 0;
    Card* salesPurchaseCard = nullptr;
    ReportBarChart* salesPurchaseChart = nullptr;
    Card* collectPayCard = nullptr;
    ReportBarChart* collectPayChart = nullptr;
    Card* trendCard = nullptr;
    ReportBarChart* trendChart = nullptr;
    Card* topProductsCard = nullptr;
    QVBoxLayout* topProductRows = nullptr;
    Observer statsObserver;
    Observer lowStockObserver;
    Observer trendObserver;
    Observer topProductsObserver;
};
