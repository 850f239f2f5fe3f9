#pragma once

#include "core/state/provider.h"
#include "rules/kpi_selection.h"
#include "data/models/period_filter.h"

#include <QList>
#include <QWidget>

class Chip;
class Navigator;
class ProviderScope;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class SummaryCard;

// The top of the counter's left column: the period chips, the three summary cards (each opens
// its list of transactions) and, when products run low, the banner that leads to the inventory.
class DashboardHeader : public QWidget {
    Q_OBJECT
public:
    DashboardHeader(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);

    Chip* chip(PeriodFilter period) const;
    SummaryCard* card(KpiType type) const;

    // "1 item running low on stock", "3 items running low on stock".
    static QString lowStockText(int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildChipRow();
    QWidget* buildCards();
    QWidget* buildBanner();
    void showChipArrows();
    void showPeriod();
    void showFigures();
    void showLowStock();
    void openKpi(KpiType type);
    void openInventory();

    ProviderScope& scope;
    Navigator& navigator_;
    Observer periodObserver_;
    Observer statsObserver_;
    Observer lowStockObserver_;

    QScrollArea* chipScroller_ = nullptr;
    QList<Chip*> chips_;
    QToolButton* chipsBack_ = nullptr;
    QToolButton* chipsForward_ = nullptr;
    QStackedWidget* cardPages_ = nullptr;
    QList<SummaryCard*> cards_;
    QWidget* banner_ = nullptr;
    QLabel* bannerText_ = nullptr;
};
