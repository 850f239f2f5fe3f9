/*
 * Fills the inventory report tab from the inventory report provider. The constructor lays out four
 * stat cards, two alert tables with headings for low-stock and out-of-stock products, and a table
 * of every product, then subscribes to the provider and draws once. Each provider change reruns
 * showReport, which first lets the tab body handle the states without a list. When there is a
 * list, it recomputes the totals, sorts each item by its stock class into at most one alert table,
 * and rebuilds all three tables from scratch.
 */
#include "screens/reports/inventory_tab.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/left_out_products_note.h"

#include "core/utils/formatters.h"
#include "core/utils/unreadable_text.h"
#include "providers/report_providers.h"
#include "screens/reports/report_cards.h"
#include "screens/reports/report_figures.h"
#include "screens/reports/report_tab_body.h"
#include "screens/reports/report_table.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace {

// These references are bound during static initialisation to the accents of whatever theme
// AppTheme::active() returns at that time, and the cards, headings and rows of this file share
// them.
const QColor& orange = AppTheme::active().accents.lowStockInk;
const QColor& red = AppTheme::active().accents.outOfStockInk;
const QColor& lowFill = AppTheme::active().accents.pendingTint;
const QColor& outFill = AppTheme::active().accents.outgoingTint;

// A value that cannot be read, as every list shows it.
QString inventoryShown(const InventoryReportItem& item, const char* column, const QString& text)
{
    // item.reads takes the column's name; a column it reports as unreadable shows the shared
    // unreadable text in place of the formatted value.
    return item.reads(column) ? text : UnreadableText::value();
}

// A product that runs low or is out: its stock and buy price at the right.
ReportRow alertRow(const InventoryReportItem& item)
{
    // The stock is rounded to whole units and coloured orange above zero, red otherwise, with the
    // buy price as the cell's extra text; for example, stock 2.6 shows "Stock: 3" in orange, and
    // stock 0 shows "Stock: 0" in red.
    return { inventoryShown(item, "name", item.name),
             item.categoryName,
             { { QStringLiteral("Stock: ") + QString::number(std::round(item.stock), 'f', 0), item.stock > 0 ? orange : red,
                 QFont::Bold, QStringLiteral("Buy: ") + inventoryShown(item, "buy_price", formatCurrencyCompact(item.buyPrice)) } },
             {} };
}

ReportRow stockRow(const InventoryReportItem& item)
{
    // Out-of-stock rows get the out tint and red stock text, low rows the low tint and orange;
    // normal rows leave both as default-constructed QColor values.
    const ReportFigures::StockClass stockClass = ReportFigures::stockClass(item);
    QColor fill;
    QColor stockColor;
    if (stockClass == ReportFigures::StockClass::out) {
        fill = outFill;
        stockColor = red;
    } else if (stockClass == ReportFigures::StockClass::low) {
        fill = lowFill;
        stockColor = orange;
    }
    // stockValue is optional; when it is empty, the value column shows the unreadable text instead
    // of a figure.
    const std::optional<Money> value = item.stockValue();
    return { inventoryShown(item, "name", item.name),
             inventoryShown(item, "category", item.categoryName),
             { { inventoryShown(item, "stock", formatQuantity(item.stock)), stockColor, QFont::DemiBold, {} },
               { value ? formatCurrencyCompact(*value) : UnreadableText::value(), {}, QFont::Normal, {} } },
             fill };
}

} // namespace

InventoryTab::InventoryTab(ProviderScope& scope, ReportProviders& reports, QWidget* parent)
    : QWidget(parent)
    , reports(reports)
{
    setObjectName(QStringLiteral("inventoryTab"));
    body = ReportTabBody::install(this, QStringLiteral("inventoryBody"), QStringLiteral("inventory_2"),
                             QStringLiteral("No inventory items found"));
    QWidget* host = body->columnHost();
    QVBoxLayout* column = body->column();

    stockValueCard = new StatCard(QStringLiteral("stockValueCard"), QStringLiteral("Stock Value"), QStringLiteral("inventory_2"),
                                  AppTheme::active().accents.brand, AppTheme::active().accents.brandTint, host);
    potentialCard = new StatCard(QStringLiteral("potentialRevenueCard"), QStringLiteral("Potential Revenue"),
                                 QStringLiteral("arrow_upward"), AppTheme::active().accents.profitInk, AppTheme::active().accents.settledTint, host);
    column->addWidget(new StatRow({ stockValueCard, potentialCard }, host));
    lowCard = new StatCard(QStringLiteral("lowStockItemsCard"), QStringLiteral("Low Stock"), QStringLiteral("warning"), orange,
                           lowFill, host);
    outCard = new StatCard(QStringLiteral("outOfStockItemsCard"), QStringLiteral("Out of Stock"), QStringLiteral("remove_circle"),
                           red, outFill, host);
    column->addWidget(new StatRow({ lowCard, outCard }, host));
    // A product whose id cannot be read is in no list and no figure here: it is counted.
    column->addWidget(new LeftOutProductsNote(scope, host));

    const QList<ReportColumn> alertColumns { { QStringLiteral("Product"), 3, 0, Qt::AlignLeft },
                                             { QStringLiteral("Stock"), 1, 0, Qt::AlignRight } };
    lowHeading = reportHeading(QStringLiteral("lowStockHeading"), QStringLiteral("Low Stock Items"), QStringLiteral("warning"),
                               orange, host);
    column->addWidget(lowHeading);
    lowTable = new ReportTable(QStringLiteral("lowStockList"), alertColumns, false, 56);
    lowCardHost = reportTableCard(lowTable, host);
    column->addWidget(lowCardHost);
    outHeading = reportHeading(QStringLiteral("outOfStockHeading"), QStringLiteral("Out of Stock"),
                               QStringLiteral("remove_circle"), red, host);
    column->addWidget(outHeading);
    outTable = new ReportTable(QStringLiteral("outOfStockList"), alertColumns, false, 56);
    outCardHost = reportTableCard(outTable, host);
    column->addWidget(outCardHost);

    // Built without a title; showReport writes the title together with the item count on each
    // report.
    allHeading = reportHeading(QStringLiteral("allInventoryHeading"), {}, {}, {}, host);
    column->addWidget(allHeading);
    allTable = new ReportTable(QStringLiteral("inventoryTable"),
                               { { QStringLiteral("Product"), 3, 0, Qt::AlignLeft },
                                 { QStringLiteral("Stock"), 1, 0, Qt::AlignRight },
                                 { QStringLiteral("Value"), 1, 0, Qt::AlignRight } },
                               true);
    column->addWidget(reportTableCard(allTable, host));
    column->addStretch(1);

    // The observer is kept in a member for the tab's lifetime, and the immediate call draws
    // whatever state the provider already holds.
    observer = reports.inventoryReportProvider().observe(this, [this] { showReport(); });
    showReport();
}

void InventoryTab::showReport()
{
    const auto& state = reports.inventoryReportProvider().state();
    // When followList returns false, nothing below runs, so the cards and tables keep their
    // previous contents.
    if (!body->followList(state))
        return;
    const QList<InventoryReportItem>& items = *state.value;
    const ReportFigures::InventoryTotals sum = ReportFigures::inventoryTotals(items);
    stockValueCard->setValue(formatCurrencyCompact(sum.stockValue));
    potentialCard->setValue(formatCurrencyCompact(sum.potentialRevenue));
    lowCard->setValue(QString::number(sum.lowCount) + QStringLiteral(" items"));
    outCard->setValue(QString::number(sum.outCount) + QStringLiteral(" items"));

    QList<ReportRow> low;
    QList<ReportRow> out;
    QList<ReportRow> all;
    all.reserve(items.size());
    // Each item goes into at most one alert list but always into the full list; for example, 10
    // items with 2 low and 1 out give alert tables of 2 and 1 rows and the heading "All Inventory
    // (10 items)".
    for (const InventoryReportItem& item : items) {
        switch (ReportFigures::stockClass(item)) {
        case ReportFigures::StockClass::low: low.append(alertRow(item)); break;
        case ReportFigures::StockClass::out: out.append(alertRow(item)); break;
        case ReportFigures::StockClass::normal: break;
        }
        all.append(stockRow(item));
    }
    // Visibility is read from the lists before they are moved into the tables, since a moved-from
    // QList must not be relied on for its size.
    lowHeading->setVisible(!low.isEmpty());
    lowCardHost->setVisible(!low.isEmpty());
    outHeading->setVisible(!out.isEmpty());
    outCardHost->setVisible(!out.isEmpty());
    lowTable->setRows(std::move(low));
    outTable->setRows(std::move(out));
    // The count label is located inside the heading widget by its object name.
    allHeading->findChild<QLabel*>(QStringLiteral("allInventoryHeading"))
        ->setText(QStringLiteral("All Inventory (") + QString::number(items.size()) + QStringLiteral(" items)"));
    allTable->setRows(std::move(all));
}
