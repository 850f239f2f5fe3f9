/*
 * Shows the sales report for the current filters: two stat cards with total revenue and gross
 * profit, then a table with one row per product giving quantity, revenue and profit. The
 * constructor builds the cards, heading and table inside the column that ReportTabBody installs.
 * It then observes the sales report provider, so each change of its state reruns showReport.
 * showReport fills the cards and table only when followList accepts the state; otherwise it leaves
 * the body to show whatever it shows for that state.
 */
#include "screens/reports/sales_tab.h"
#include "ui/theme/app_theme.h"

#include "core/utils/formatters.h"
#include "providers/report_providers.h"
#include "screens/reports/report_cards.h"
#include "screens/reports/report_figures.h"
#include "screens/reports/report_tab_body.h"
#include "screens/reports/report_table.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

SalesTab::SalesTab(ReportProviders& reports, QWidget* parent)
    : QWidget(parent)
    , reports(reports)
{
    setObjectName(QStringLiteral("salesTab"));
    // The body supplies the column host and the empty-state text with its icon. Cards, heading and
    // table are added to body->column() in on-screen order.
    body = ReportTabBody::install(this, QStringLiteral("salesBody"), QStringLiteral("bar_chart"),
                             QStringLiteral("No sales data for selected period"));
    QWidget* host = body->columnHost();
    revenueCard = new StatCard(QStringLiteral("salesRevenueCard"), QStringLiteral("Total Revenue"),
                               QStringLiteral("arrow_upward"), AppTheme::active().accents.brand, AppTheme::active().accents.brandTint, host);
    profitCard = new StatCard(QStringLiteral("salesProfitCard"), QStringLiteral("Gross Profit"),
                              QStringLiteral("account_balance_wallet"), AppTheme::active().accents.profitInk, AppTheme::active().accents.settledTint, host);
    body->column()->addWidget(new StatRow({ revenueCard, profitCard }, host));
    auto* heading = new QLabel(QStringLiteral("Sales by Product"), host);
    QFont semi = heading->font();
    semi.setWeight(QFont::DemiBold);
    heading->setFont(semi);
    body->column()->addWidget(heading);
    table = new ReportTable(QStringLiteral("salesTable"),
                            { { QStringLiteral("Product"), 3, 0, Qt::AlignLeft },
                              { QStringLiteral("Qty"), 0, 40, Qt::AlignHCenter },
                              { QStringLiteral("Revenue"), 1, 0, Qt::AlignRight },
                              { QStringLiteral("Profit"), 1, 0, Qt::AlignRight } },
                            true);
    body->column()->addWidget(reportTableCard(table, host));
    body->column()->addStretch(1);

    // The Observer is kept as a member so the subscription lasts as long as the tab. The direct
    // call that follows draws the state the provider already holds at construction.
    observer = reports.salesReportProvider().observe(this, [this] { showReport(); });
    showReport();
}

void SalesTab::showReport()
{
    const auto& state = reports.salesReportProvider().state();
    // When followList answers false, the cards and table are not touched and keep whatever they
    // showed last.
    if (!body->followList(state))
        return;
    const QList<SalesReportItem>& items = *state.value;
    const ReportFigures::Totals sum = ReportFigures::totals(items);
    revenueCard->setValue(formatCurrencyCompact(sum.revenue));
    profitCard->setValue(formatCurrencyCompact(sum.profit()));
    // Zero counts as profit: revenue 500 with profit 0 keeps the profit colours. Only a negative
    // total switches to loss ink.
    if (sum.profit() >= Money())
        profitCard->setColors(AppTheme::active().accents.profitInk, AppTheme::active().accents.settledTint);
    else
        profitCard->setColors(AppTheme::active().accents.lossInk, AppTheme::active().accents.outgoingTint);
    QList<ReportRow> rows;
    rows.reserve(items.size());
    for (const SalesReportItem& item : items) {
        // Per-row profit is revenue minus cogs. For example, 120 revenue and 150 cogs gives -30,
        // which signedProfit and profitColor then render as a loss.
        const Money profit = item.revenue - item.cogs;
        rows.append({ item.productName,
                      item.categoryName,
                      { { QString::number(std::round(item.quantity), 'f', 0), {}, QFont::Normal, {} },
                        { formatCurrencyCompact(item.revenue), {}, QFont::DemiBold, {} },
                        { ReportFigures::signedProfit(profit), ReportFigures::profitColor(profit), QFont::Bold, {} } },
                      {} });
    }
    // The whole list is handed over at once, replacing the table's earlier rows.
    table->setRows(std::move(rows));
}
