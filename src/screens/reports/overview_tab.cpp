/*
 * Builds the overview report tab as a scrolling column: eight stat cards in four rows of two, two
 * comparison bar charts, a revenue trend chart and a top-products list. Four providers each drive
 * one show method through an observer, and the constructor calls all four once so that existing
 * state appears immediately. The money cards follow the report stats state through an AsyncView.
 * The charts and the products card hide whenever their data is missing, failed or empty, and the
 * comparisons also hide when both figures are zero. The low stock card keeps its last count while
 * its provider reloads.
 */
#include "screens/reports/overview_tab.h"
#include "ui/theme/app_theme.h"

#include "ui/kit/async_view.h"
#include "ui/kit/elided_label.h"
#include "core/utils/formatters.h"
#include "providers/provider_scope.h"
#include "providers/report_providers.h"
#include "screens/reports/report_bar_chart.h"
#include "screens/reports/report_cards.h"
#include "screens/reports/report_figures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One money card: key names the figure to look up in the stats entries; title, objectName and icon
// build the card; and accent and tile colour it.
struct MoneyCard {
    const char* key;
    const char* title;
    const char* objectName;
    const char* icon;
    QColor accent;
    QColor tile;
};

// Order matters in two places: showStats gives card i the figure named by entry i, and the
// constructor lays out exactly eight cards, these seven plus low stock, pairing them by position.
const MoneyCard moneyCardTable[] = {
    { "totalSales", "Total Sales", "totalSalesCard", "arrow_upward", AppTheme::active().accents.brand, AppTheme::active().accents.brandTint },
    { "totalPurchase", "Total Purchase", "totalPurchaseCard", "shopping_bag", AppTheme::active().accents.purchaseInk, AppTheme::active().accents.purchaseTint },
    { "received", "Received", "receivedCard", "account_balance_wallet", AppTheme::active().accents.settled, AppTheme::active().accents.settledTint },
    { "toCollect", "To Collect", "toCollectCard", "request_quote", AppTheme::active().accents.caution, AppTheme::active().accents.pendingTint },
    { "toPay", "To Pay", "toPayCard", "credit_card", AppTheme::active().accents.outgoing, AppTheme::active().accents.outgoingTint },
    { "totalReturns", "Total Returns", "totalReturnsCard", "undo", AppTheme::active().accents.returnsInk, AppTheme::active().accents.outgoingTint },
    { "netRevenue", "Net Revenue", "netRevenueCard", "receipt_long", AppTheme::active().accents.netRevenueInk, AppTheme::active().accents.netRevenueTint },
};

// This is a linear search by name. A key that is absent from the entries yields a
// default-constructed Money rather than an error.
Money figure(const QList<std::pair<QString, Money>>& entries, const char* key)
{
    for (const auto& [name, value] : entries) {
        if (name == QLatin1String(key))
            return value;
    }
    return Money();
}

// Legend entry: a filled dot of the series colour followed by its caption in small secondary text.
class LegendDot : public QWidget {
public:
    LegendDot(const QColor& color, const QString& text, QWidget* parent)
        : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 12, 0);
        row->setSpacing(4);
        auto* dot = new QLabel(this);
        QPixmap pixmap(20, 20);
        // At ratio 2, the 20-pixel pixmap lays out as 10 logical pixels, and the ellipse drawn at
        // 0 to 10 in logical coordinates fills it; the transparent fill keeps the corners clear.
        pixmap.setDevicePixelRatio(2);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(0, 0, 10, 10));
        // The painter is ended before the label receives the pixmap, so painting on it is finished
        // first.
        painter.end();
        dot->setPixmap(pixmap);
        row->addWidget(dot);
        auto* label = new QLabel(text, this);
        label->setProperty("role", "secondaryText");
        label->setStyleSheet(QStringLiteral("font-size: 12px;"));
        row->addWidget(label);
    }
};

QLabel* cardTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    return title;
}

// A card with a title, an optional legend and a chart.
Card* chartCard(const QString& objectName, const QString& title, const QList<std::pair<QColor, QString>>& legend,
                ReportBarChart* chart, QWidget* parent)
{
    auto* card = new Card(parent);
    card->setObjectName(objectName);
    card->setAccessibleName(title);
    card->contentLayout()->addWidget(cardTitle(title, card));
    if (!legend.isEmpty()) {
        auto* legendRow = new QHBoxLayout;
        for (const auto& [color, text] : legend)
            legendRow->addWidget(new LegendDot(color, text, card));
        legendRow->addStretch(1);
        card->contentLayout()->addLayout(legendRow);
    }
    // The constructor creates each chart without a parent; reparenting here makes the card own it.
    chart->setParent(card);
    card->contentLayout()->addWidget(chart);
    // The card starts hidden, and the show methods reveal it only once there is data to draw.
    card->hide();
    return card;
}

} // namespace

OverviewTab::OverviewTab(ProviderScope& scope, ReportProviders& reports, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , reports(reports)
{
    setObjectName(QStringLiteral("overviewTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("overviewScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    // The content widget has no parent until setWidget hands it to the scroll area.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);
    scroll->setWidget(content);

    auto* cards = new QWidget;
    auto* cardRows = new QVBoxLayout(cards);
    cardRows->setContentsMargins(0, 0, 0, 0);
    cardRows->setSpacing(12);
    for (const MoneyCard& card : moneyCardTable)
        moneyCards.append(new StatCard(QLatin1String(card.objectName), QLatin1String(card.title), QLatin1String(card.icon),
                                       card.accent, card.tile, cards));
    lowStockCard = new StatCard(QStringLiteral("lowStockCard"), QStringLiteral("Low Stock"), QStringLiteral("warning"),
                                AppTheme::active().accents.lowStock, AppTheme::active().accents.noticeTint, cards);
    // The card shows "0" until the low stock provider reports a count.
    lowStockCard->setValue(QStringLiteral("0"));
    // The list holds the seven money cards and then low stock, and row r takes entries 2r and
    // 2r+1; row 3, for example, pairs Net Revenue with Low Stock. With any count other than eight,
    // the pairing no longer matches.
    const QList<StatCard*> ordered = moneyCards + QList<StatCard*> { lowStockCard };
    for (int row = 0; row < 4; ++row)
        cardRows->addWidget(new StatRow({ ordered[row * 2], ordered[row * 2 + 1] }, cards));
    statsArea = new AsyncView(cards, content);
    statsArea->setObjectName(QStringLiteral("overviewStats"));
    column->addWidget(statsArea);

    salesPurchaseChart = new ReportBarChart(40, 160);
    salesPurchaseChart->setObjectName(QStringLiteral("salesPurchaseChart"));
    salesPurchaseCard = chartCard(QStringLiteral("salesPurchaseCard"), QStringLiteral("Sales vs Purchase"),
                                  { { AppTheme::active().accents.brand, QStringLiteral("Sales") },
                                    { AppTheme::active().accents.purchaseInk, QStringLiteral("Purchase") } },
                                  salesPurchaseChart, content);
    column->addWidget(salesPurchaseCard);
    collectPayChart = new ReportBarChart(40, 160);
    collectPayChart->setObjectName(QStringLiteral("collectPayChart"));
    collectPayCard = chartCard(QStringLiteral("collectPayCard"), QStringLiteral("Receivable vs Payable"),
                               { { AppTheme::active().accents.caution, QStringLiteral("To Collect") },
                                 { AppTheme::active().accents.outgoing, QStringLiteral("To Pay") } },
                               collectPayChart, content);
    column->addWidget(collectPayCard);
    trendChart = new ReportBarChart(18, 180);
    trendChart->setObjectName(QStringLiteral("revenueChart"));
    trendCard = chartCard(QStringLiteral("revenueCard"), QStringLiteral("Revenue Trend"), {}, trendChart, content);
    column->addWidget(trendCard);

    topProductsCard = new Card(content);
    topProductsCard->setObjectName(QStringLiteral("topProductsCard"));
    topProductsCard->setAccessibleName(QStringLiteral("Top Products"));
    topProductsCard->contentLayout()->addWidget(cardTitle(QStringLiteral("Top Products"), topProductsCard));
    topProductRows = new QVBoxLayout;
    topProductRows->setSpacing(8);
    topProductsCard->contentLayout()->addLayout(topProductRows);
    topProductsCard->hide();
    column->addWidget(topProductsCard);
    column->addStretch(1);

    // Each observer lives in a member. The four direct calls draw the state the providers already
    // hold, without waiting for a change.
    statsObserver = reports.reportStatsProvider().observe(this, [this] { showStats(); });
    lowStockObserver = scope.lowStockCountProvider().observe(this, [this] { showLowStock(); });
    trendObserver = reports.revenueChartDataProvider().observe(this, [this] { showTrend(); });
    topProductsObserver = reports.topProductsProvider().observe(this, [this] { showTopProducts(); });
    showStats();
    showLowStock();
    showTrend();
    showTopProducts();
}

void OverviewTab::showStats()
{
    const auto& state = reports.reportStatsProvider().state();
    // When follow reports nothing to show, both comparison cards are hidden too, since they derive
    // from the same stats.
    const bool shown = statsArea->follow(state);
    if (!shown) {
        salesPurchaseCard->hide();
        collectPayCard->hide();
        return;
    }
    const auto entries = state.value->entries();
    // Card i was appended from table entry i, so indexing the table by i picks that card's key.
    for (int i = 0; i < moneyCards.size(); ++i)
        moneyCards[i]->setValue(formatCurrencyCompact(figure(entries, moneyCardTable[i].key)));

    auto compare = [&](Card* card, ReportBarChart* chart, const char* firstKey, const char* secondKey,
                       const QString& firstLabel, const QString& secondLabel, const QColor& firstColor,
                       const QColor& secondColor) {
        const double first = figure(entries, firstKey).rupees();
        const double second = figure(entries, secondKey).rupees();
        // When both figures are zero, the card is hidden instead of showing an empty chart; with
        // only one zero it still shows. For example, sales of 5000 and purchase of 0 draw a single
        // visible bar.
        if (first == 0.0 && second == 0.0) {
            card->hide();
            return;
        }
        chart->setBars({ { firstLabel, first, firstColor }, { secondLabel, second, secondColor } },
                       ReportFigures::comparisonAxisTop(first, second));
        card->show();
    };
    compare(salesPurchaseCard, salesPurchaseChart, "totalSales", "totalPurchase", QStringLiteral("Sales"),
            QStringLiteral("Purchase"), AppTheme::active().accents.brand, AppTheme::active().accents.purchaseInk);
    compare(collectPayCard, collectPayChart, "toCollect", "toPay", QStringLiteral("To Collect"), QStringLiteral("To Pay"),
            AppTheme::active().accents.caution, AppTheme::active().accents.outgoing);
}

void OverviewTab::showLowStock()
{
    // Without a value and without failure, the previous count stays, so a reload keeps showing the
    // old number until the new one arrives; a failure resets it to 0.
    const auto& state = scope.lowStockCountProvider().state();
    if (state.value)
        lowStockCount = *state.value;
    else if (state.isFailed())
        lowStockCount = 0;
    lowStockCard->setValue(QString::number(lowStockCount));
}

void OverviewTab::showTrend()
{
    const auto& state = reports.revenueChartDataProvider().state();
    // A failed state hides the chart even if it still carries a value.
    if (!state.value || state.isFailed() || state.value->isEmpty()) {
        trendCard->hide();
        return;
    }
    QList<ChartBar> bars;
    for (const RevenueChartPoint& point : *state.value)
        bars.append({ point.label, point.amount.rupees(), AppTheme::active().accents.brand });
    trendChart->setBars(bars, ReportFigures::trendAxisTop(*state.value));
    trendCard->show();
}

void OverviewTab::showTopProducts()
{
    const auto& state = reports.topProductsProvider().state();
    // The old rows are removed and deleted on every call, including when the card is then hidden,
    // so products from an earlier state never remain. takeAt returns null once the layout is
    // empty, which ends the loop.
    while (QLayoutItem* item = topProductRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!state.value || state.isFailed() || state.value->isEmpty()) {
        topProductsCard->hide();
        return;
    }
    for (const TopProduct& product : *state.value) {
        auto* row = new QWidget(topProductsCard);
        row->setObjectName(QStringLiteral("topProductRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto* rank = new QLabel(QString::number(product.rank), row);
        // A 24 by 24 label with a 12px border radius draws the rank as a circle.
        rank->setFixedSize(24, 24);
        rank->setAlignment(Qt::AlignCenter);
        rank->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 12px; font-size: 11px; font-weight: 700;")
                                .arg(AppTheme::css(AppTheme::active().accents.brandTint), AppTheme::css(AppTheme::active().accents.chosenChipInk)));
        line->addWidget(rank);
        auto* name = new ElidedLabel(product.productName, row);
        name->setObjectName(QStringLiteral("topProductName"));
        // The name takes the stretch factor, so it absorbs the spare width while the revenue label
        // keeps its natural size.
        line->addWidget(name, 1);
        auto* revenue = new QLabel(formatCurrencyCompact(product.revenue), row);
        revenue->setObjectName(QStringLiteral("topProductRevenue"));
        QFont semi = revenue->font();
        semi.setWeight(QFont::DemiBold);
        revenue->setFont(semi);
        line->addWidget(revenue);
        topProductRows->addWidget(row);
    }
    topProductsCard->show();
}
