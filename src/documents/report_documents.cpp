/*
 * Builds the sales, profit-and-loss and inventory report PDFs from lists of report rows. Each
 * report is one column: a header block (logo, business name, subtitle and generation time), an
 * optional summary, then a table styled by reportTable with cells made by cell. document() lays
 * that column out with fixed margins and a page-number footer. fileName and title pick their
 * strings from static arrays indexed by Kind, so those arrays must follow the enum's order.
 */
#include "documents/report_documents.h"

#include "core/utils/formatters.h"
#include "core/utils/ink_contrast.h"
#include "core/utils/unreadable_text.h"
#include "pdf/pdf_service.h"
#include "pdf/pdf_table.h"

#include <cmath>

namespace {

const QColor reportHeading(0x00, 0x69, 0x5C);
const QColor reportGainInk(0x2E, 0x7D, 0x32);
const QColor reportShortInk(0xC6, 0x28, 0x28);
const QColor reportFooterInk(0x75, 0x75, 0x75);
// The light grey of the time and the orange of the cost (13-point bold is no large text) in the
// shades that read at 4.5:1 on the page.
const QColor reportGeneratedInk = InkContrast::readableOn(QColor(0x9E, 0x9E, 0x9E), Qt::white);
const QColor reportCostInk = InkContrast::readableOn(QColor(0xEF, 0x6C, 0x00), Qt::white);

// reportBase is const, so each sized, bold and colored call on it yields a new style and leaves
// the shared base unchanged for the next caller.
const PdfTextStyle reportBase;

PdfBlockPtr header(const std::optional<BusinessProfile>& profile, const QString& subtitle, const QDateTime& time,
                   double spaceAfter)
{
    QList<PdfBlockPtr> blocks;
    const QImage logo = PdfService::profileLogo(profile);
    if (!logo.isNull()) {
        // Keeps the logo's proportions at a height of 48 points: a 200×100 picture becomes 96×48.
        // A zero height would divide by zero, so it falls back to a 48-point square.
        const double width = logo.height() > 0 ? 48.0 * logo.width() / logo.height() : 48.0;
        blocks << pdfImage(logo, QSizeF(width, 48)) << pdfSpace(8);
    }
    // With no profile, the generic name "Business" heads the report.
    blocks << pdfText(profile ? profile->name : QStringLiteral("Business"), reportBase.sized(16).bold()) << pdfSpace(4)
           << pdfText(subtitle, reportBase.sized(12).colored(QColor(0x61, 0x61, 0x61)))
           << pdfText(QStringLiteral("Generated: ") + formatDateTime(time), reportBase.sized(9).colored(reportGeneratedInk))
           << pdfSpace(spaceAfter);
    // spaceAfter lets each report choose the gap under the header: 16 for sales, 12 for the other
    // two.
    return pdfColumn(blocks);
}

PdfTable reportTable(QList<double> weights, const QStringList& titles)
{
    PdfTable table;
    // weights holds one entry per column and lines up with titles, which become the header row.
    table.weights = std::move(weights);
    table.style.border = QColor(0xE0, 0xE0, 0xE0);
    table.style.borderWidth = 0.5;
    table.style.cellInsets = QMarginsF(5, 5, 5, 5);
    table.style.headerFill = reportHeading;
    // With repeatHeader off, the title row is printed only where the table starts, not on each
    // later page.
    table.style.repeatHeader = false;
    // The title row's cells keep 6 points of inner space inside the table's 5.
    PdfTableRow titleRow;
    for (const QString& text : titles) {
        PdfBoxStyle inset;
        inset.insets = QMarginsF(1, 1, 1, 1);
        titleRow.cells << pdfBox(pdfText(text, reportBase.sized(9).bold().colored(Qt::white)), inset);
    }
    table.header = titleRow;
    return table;
}

const QColor cellInk(0x21, 0x21, 0x21);

PdfBlockPtr cell(const QString& text, const QColor& color = cellInk, bool bold = false)
{
    // Body cells are 8-point text in cellInk unless a colour is given, and bold only on request.
    PdfTextStyle style = reportBase.sized(8).colored(color);
    return pdfText(text, bold ? style.bold() : style);
}

QString soldQuantity(double value)
{
    // Quantities print as whole numbers: 2.4 becomes "2" and 2.5 becomes "3", because std::round
    // rounds halves away from zero.
    return QString::number(std::round(value), 'f', 0);
}

PdfDocument document(const PdfBlockPtr& body)
{
    PdfPageSetup setup;
    setup.margins = QMarginsF(36, 36, 36, 36);
    // All three reports share these 36-point margins and a footer drawn by pdfPageNumberFooter in
    // 9-point footer ink.
    return PdfDocument::layout(body, setup, pdfPageNumberFooter(QStringLiteral("Kestova"), reportBase.sized(9).colored(reportFooterInk)));
}

PdfBlockPtr summaryColumn(const QString& caption, Money value, const QColor& color)
{
    // A centred caption over a centred 13-point bold compact amount, in the colour the caller
    // chose.
    return pdfColumn({ pdfText(caption, reportBase.sized(9).colored(reportFooterInk).aligned(Qt::AlignHCenter)),
                       pdfText(formatCurrencyCompact(value), reportBase.sized(13).bold().colored(color).aligned(Qt::AlignHCenter)) });
}

} // namespace

namespace ReportDocuments {

PdfDocument sales(const QList<SalesReportItem>& items, const QString& periodLabel,
                  const std::optional<BusinessProfile>& profile, const QDateTime& time)
{
    // The product column has weight 3 and each of the four figure columns has weight 1.5.
    PdfTable table = reportTable({ 3, 1.5, 1.5, 1.5, 1.5 }, { QStringLiteral("Product"), QStringLiteral("Qty"),
                                                              QStringLiteral("Revenue"), QStringLiteral("COGS"),
                                                              QStringLiteral("Profit") });
    table.rows.reserve(items.size());
    for (const SalesReportItem& item : items) {
        // A zero profit counts as a gain. Revenue 100 with COGS 120 gives -20, printed in
        // reportShortInk.
        const Money profit = item.revenue - item.cogs;
        // The second member of each row is its fill, left empty here so the row has none.
        table.rows.append({ { cell(item.productName), cell(soldQuantity(item.quantity)), cell(formatCurrencyCompact(item.revenue)),
                              cell(formatCurrencyCompact(item.cogs)),
                              cell(formatCurrencyCompact(profit), profit >= Money() ? reportGainInk : reportShortInk) },
                            {} });
    }
    return document(pdfColumn({ header(profile, QStringLiteral("Sales Report — ") + periodLabel, time, 16),
                                pdfTable(std::move(table)) }));
}

PdfDocument profitAndLoss(const QList<PLReportItem>& items, const QString& periodLabel,
                          const std::optional<BusinessProfile>& profile, const QDateTime& time)
{
    // A product whose buy price cannot be read has revenue but no cost, and so no profit.
    Money revenue;
    // revenue adds up every item. costedRevenue and cogs add up only items whose cost can be read.
    // With A at revenue 100 and COGS 60, and B at revenue 50 with an unreadable cost, the box
    // shows revenue 150, COGS 60 and gross profit 40, not 90.
    Money costedRevenue;
    Money cogs;
    for (const PLReportItem& item : items) {
        revenue += item.revenue;
        if (item.costUnreadable)
            continue;
        costedRevenue += item.revenue;
        cogs += item.cogs;
    }
    const Money gross = costedRevenue - cogs;
    PdfBoxStyle box;
    box.border = QColor(0x80, 0xCB, 0xC4);
    box.borderWidth = 1;
    box.radius = 4;
    box.insets = QMarginsF(10, 10, 10, 10);
    // The three totals share the row through equal flex items inside a bordered, rounded box.
    const PdfBlockPtr summary = pdfBox(pdfRow({PdfRowItem::flex(summaryColumn(QStringLiteral("Total Revenue"), revenue, reportHeading)),
                                               PdfRowItem::flex(summaryColumn(QStringLiteral("Total COGS"), cogs, reportCostInk)),
                                               PdfRowItem::flex(summaryColumn(QStringLiteral("Gross Profit"), gross, gross >= Money() ? reportGainInk : reportShortInk))}),
                                       box);

    PdfTable table = reportTable({ 3, 1.5, 1.5, 1.5, 1.5 }, { QStringLiteral("Product"), QStringLiteral("Qty"),
                                                              QStringLiteral("Revenue"), QStringLiteral("COGS"),
                                                              QStringLiteral("Profit/Loss") });
    table.rows.reserve(items.size());
    for (const PLReportItem& item : items) {
        const Money profit = item.revenue - item.cogs;
        // An unreadable cost prints UnreadableText::value() in both the COGS and profit cells, in
        // plain cellInk. Otherwise a zero or positive profit gets a "+" prefix, as in "+40".
        const QString text = item.costUnreadable ? UnreadableText::value()
                                                 : (profit >= Money() ? QStringLiteral("+") : QString()) + formatCurrencyCompact(profit);
        const QString cost = item.costUnreadable ? UnreadableText::value() : formatCurrencyCompact(item.cogs);
        // The profit cell is always bold. Its colour follows item.isProfit(), not the sign of the
        // profit computed above.
        table.rows.append({ { cell(item.productName), cell(soldQuantity(item.quantity)), cell(formatCurrencyCompact(item.revenue)),
                              cell(cost), cell(text, item.costUnreadable ? cellInk : (item.isProfit() ? reportGainInk : reportShortInk), true) },
                            {} });
    }
    // Order on the page: header, summary box, a 16-point gap, then the table.
    return document(pdfColumn({ header(profile, QStringLiteral("Profit & Loss Report — ") + periodLabel, time, 12), summary,
                                pdfSpace(16), pdfTable(std::move(table)) }));
}

PdfDocument inventory(const QList<InventoryReportItem>& items, const std::optional<BusinessProfile>& profile,
                      const QDateTime& time)
{
    Money stockValue;
    Money potential;
    for (const InventoryReportItem& item : items) {
        // A missing stock value or potential revenue adds nothing to the totals. Its row still
        // prints the unreadable text through compact.
        stockValue += item.stockValue().value_or(Money());
        potential += item.potentialRevenue().value_or(Money());
    }
    const PdfBlockPtr totals = pdfRow(
        { PdfRowItem::flex(pdfText(QStringLiteral("Total Stock Value: ") + formatCurrencyCompact(stockValue),
                                   reportBase.sized(11).bold().colored(reportHeading))),
          PdfRowItem::flex(pdfText(QStringLiteral("Potential Revenue: ") + formatCurrencyCompact(potential),
                                   reportBase.sized(11).bold().colored(reportGainInk).aligned(Qt::AlignRight))) },
        12);

    PdfTable table = reportTable({ 3, 1.5, 1.5, 1.5, 2 }, { QStringLiteral("Product"), QStringLiteral("Stock"),
                                                            QStringLiteral("Buy Price"), QStringLiteral("Sell Price"),
                                                            QStringLiteral("Stock Value") });
    table.rows.reserve(items.size());
    // A value that cannot be read is printed as the screen shows it.
    const auto shown = [](const InventoryReportItem& item, const char* column, const QString& text) {
        // The column key passed to item.reads decides whether the cell shows the formatted value
        // or the unreadable text.
        return item.reads(column) ? text : UnreadableText::value();
    };
    const auto compact = [](std::optional<Money> amount) {
        return amount ? formatCurrencyCompact(*amount) : UnreadableText::value();
    };
    for (const InventoryReportItem& item : items) {
        const bool readStock = item.reads("stock");
        // Out of stock means the stock can be read and is at or below 0. Low means the stock can
        // be read, is not out, and the minimum can be read, is above 0 and is at least the stock.
        // Stock 3 with a minimum of 5 is low, stock 0 is out, and a minimum of 0 never makes a row
        // low.
        const bool out = readStock && item.stock <= 0;
        const bool low = readStock && !out && item.reads("min_stock") && item.minStock > 0 && item.stock <= item.minStock;
        // Only an out-of-stock row turns its stock figure to reportShortInk. The row fill has one
        // shade for out, another for low, and none otherwise.
        table.rows.append({ { cell(shown(item, "name", item.name)),
                              cell(shown(item, "stock", formatQuantity(item.stock)), out ? reportShortInk : QColor(Qt::black)),
                              cell(shown(item, "buy_price", formatCurrencyCompact(item.buyPrice))),
                              cell(shown(item, "price", formatCurrencyCompact(item.sellPrice))),
                              cell(compact(item.stockValue())) },
                            out ? QColor(0xFF, 0xEB, 0xEE) : (low ? QColor(0xFF, 0xF3, 0xE0) : QColor()) });
    }
    return document(pdfColumn({ header(profile, QStringLiteral("Inventory Report"), time, 12), totals, pdfSpace(12),
                                pdfTable(std::move(table)) }));
}

QString fileName(Kind kind, const QDateTime& time)
{
    // The index is the Kind value: profitAndLoss picks "pl_report_", which is followed by the time
    // as yyyyMMdd and then ".pdf".
    static const char* prefixes[] = { "sales_report_", "pl_report_", "inventory_report_" };
    return QLatin1String(prefixes[int(kind)]) + time.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
}

QString title(Kind kind)
{
    // Indexed in the same enum order as the file-name prefixes.
    static const char* titles[] = { "Sales Report", "Profit & Loss Report", "Inventory Report" };
    return QLatin1String(titles[int(kind)]);
}

} // namespace ReportDocuments
