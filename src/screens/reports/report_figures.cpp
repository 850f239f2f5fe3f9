/*
 * Computes report figures from the loaded rows as plain functions over Money and doubles. Totals
 * and the category breakdown walk the rows once, leaving out the cost of any row whose buy price
 * cannot be read. The inventory totals classify each row and add only the values that can be read.
 * The axis helpers pick a chart top with headroom and a round tick step for it. The period helpers
 * format a date range for the filter chip and for printed documents.
 */
#include "screens/reports/report_figures.h"
#include "ui/theme/app_theme.h"

#include "core/utils/formatters.h"

#include <QLocale>
#include <QMap>
#include <algorithm>
#include <cmath>

namespace ReportFigures {

QString signedProfit(Money profit)
{
    const QString amount = formatCurrencyCompact(profit);
    // Zero counts as a profit and gets the "+" too.
    return profit >= Money() ? QStringLiteral("+") + amount : amount;
}

QColor profitColor(Money profit)
{
    return profit >= Money() ? AppTheme::active().accents.profitInk : AppTheme::active().accents.lossInk;
}

double grossMargin(Money revenue, Money cogs)
{
    // Example: a revenue of 200 and a cogs of 150 give 50 / 200 × 100 = 25. The sum is done in
    // paise as doubles, and a revenue at or below 0 returns 0.
    return revenue > Money() ? double((revenue - cogs).paise()) / double(revenue.paise()) * 100.0 : 0.0;
}

QString marginText(double margin)
{
    // The margin is shown with one decimal, so 25 prints as "25.0%".
    return QStringLiteral("Gross Margin: ") + QString::number(margin, 'f', 1) + QStringLiteral("%");
}

template <typename Item>
Totals sumOf(const QList<Item>& items)
{
    Totals sum;
    for (const Item& item : items) {
        sum.revenue += item.revenue;
        // Example: items with revenues 100 and 50, the second uncosted, with a cogs of 60 give
        // revenue 150, costedRevenue 100, profit 40 and uncosted 1.
        if (item.costUnreadable) {
            ++sum.uncosted;
            continue;
        }
        sum.costedRevenue += item.revenue;
        sum.cogs += item.cogs;
    }
    return sum;
}

Totals totals(const QList<SalesReportItem>& items) { return sumOf(items); }
Totals totals(const QList<PLReportItem>& items) { return sumOf(items); }

StockClass stockClass(const InventoryReportItem& item)
{
    // A stock that cannot be read is treated as normal, never as low or out.
    if (!item.reads("stock"))
        return StockClass::normal;
    if (item.stock <= 0.0)
        return StockClass::out;
    // A minimum of 0 means no minimum. Example: a stock of 3 with a minimum of 5 is low, while a
    // stock of 0 is out whatever the minimum.
    if (item.reads("min_stock") && item.minStock > 0.0 && item.stock <= item.minStock)
        return StockClass::low;
    return StockClass::normal;
}

InventoryTotals inventoryTotals(const QList<InventoryReportItem>& items)
{
    InventoryTotals sum;
    for (const InventoryReportItem& item : items) {
        // A value that cannot be read adds zero instead of skipping the whole row.
        sum.stockValue += item.stockValue().value_or(Money());
        sum.potentialRevenue += item.potentialRevenue().value_or(Money());
        switch (stockClass(item)) {
        case StockClass::low: ++sum.lowCount; break;
        case StockClass::out: ++sum.outCount; break;
        case StockClass::normal: break;
        }
    }
    return sum;
}

double CategoryProfit::barFraction() const
{
    if (revenue <= Money())
        return 0.0;
    // Losses draw bars as long as profits of the same size. Example: a revenue of 100 and a cogs
    // of 250 give 150 / 100 = 1.5, clamped to 1.
    return std::clamp(std::abs(double(profit().paise())) / double(revenue.paise()), 0.0, 1.0);
}

QList<CategoryProfit> categoryBreakdown(const QList<PLReportItem>& items)
{
    QList<CategoryProfit> categories;
    // This maps each name to its index in categories, so the result keeps first-occurrence order
    // rather than the QMap's sorted key order.
    QMap<QString, qsizetype> place;
    for (const PLReportItem& item : items) {
        if (item.costUnreadable)
            continue; // no profit to share without its cost
        auto found = place.constFind(item.categoryName);
        if (found == place.constEnd()) {
            found = place.insert(item.categoryName, categories.size());
            // A new category starts with zero revenue and cogs.
            categories.append(CategoryProfit { item.categoryName, {}, {} });
        }
        CategoryProfit& category = categories[*found];
        category.revenue += item.revenue;
        category.cogs += item.cogs;
    }
    return categories;
}

double comparisonAxisTop(double first, double second)
{
    // This leaves 25% headroom, and a larger value of 0 or below falls back to 100.
    const double top = std::max(first, second) * 1.25;
    return top > 0.0 ? top : 100.0;
}

double trendAxisTop(const QList<RevenueChartPoint>& points)
{
    double maximum = 0.0;
    for (const RevenueChartPoint& point : points)
        maximum = std::max(maximum, point.amount.rupees());
    // The maximum starts at 0, so negative amounts never lower the top.
    return maximum > 0.0 ? maximum * 1.2 : 100.0;
}

QList<double> axisTicks(double top)
{
    QList<double> ticks;
    // The negated comparison also rejects NaN.
    if (!(top > 0.0) || !std::isfinite(top))
        return ticks;
    const double raw = top / 4.0;
    // Example: a top of 1000 gives a raw step of 250 and a magnitude of 100. The factors 1 and 2
    // fall short, 2.5 meets it, so the step is 250 and the ticks are 250, 500, 750 and 1000.
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude * 10.0;
    for (double factor : { 1.0, 2.0, 2.5, 5.0, 10.0 }) {
        if (magnitude * factor >= raw) {
            step = magnitude * factor;
            break;
        }
    }
    // The tiny tolerance keeps the last tick when the top is an exact multiple that floating-point
    // error places just below it.
    for (int i = 1; step * i <= top * (1.0 + 1e-9); ++i)
        ticks.append(step * i);
    return ticks;
}

QString customChipLabel(PeriodFilter period, const std::optional<DateRange>& range)
{
    if (period != PeriodFilter::custom || !range)
        return QStringLiteral("Custom");
    // A fixed locale keeps the month abbreviations independent of the system locale.
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const QString format = QStringLiteral("d MMM");
    return locale.toString(range->start.date(), format) + QStringLiteral(" – ") + locale.toString(range->end.date(), format);
}

QString documentPeriodLabel(PeriodFilter period, const std::optional<DateRange>& range)
{
    // Every non-custom period, and a custom one without a range, prints just its label.
    if (period != PeriodFilter::custom || !range)
        return label(period);
    return label(period) + QStringLiteral(" (") + formatDate(range->start) + QStringLiteral(" – ") + formatDate(range->end)
        + QLatin1Char(')');
}

} // namespace ReportFigures
