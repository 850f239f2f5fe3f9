#pragma once

// The figures the report tabs derive from the loaded rows: totals, the profit sign rule, stock
// classes, the category breakdown and the chart axes. No widgets here, so tests read them bare.

#include "data/models/period_filter.h"
#include "data/models/report_rows.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

namespace ReportFigures {

// "+" and the compact amount for 0 or more, else the compact amount with its minus sign.
QString signedProfit(Money profit);
// Green for 0 or more, red below.
QColor profitColor(Money profit);
// Gross profit over revenue in percent; 0 when there is no revenue to divide by.
double grossMargin(Money revenue, Money cogs);
// "Gross Margin: -25.0%"
QString marginText(double margin);

// Cost, profit and margin leave out the products whose buy price cannot be read; the revenue
// holds them all.
struct Totals {
    Money revenue;
    Money cogs;
    Money costedRevenue; // the revenue of the products whose cost is known
    int uncosted = 0;    // the products whose buy price cannot be read
    Money profit() const { return costedRevenue - cogs; }
};
Totals totals(const QList<SalesReportItem>& items);
Totals totals(const QList<PLReportItem>& items);

// Exclusive: out at or below 0; low with a minimum above 0 and the stock within (0, minimum].
// A stock that cannot be read is neither; nor is it low when its minimum cannot be read.
enum class StockClass { normal, low, out };
StockClass stockClass(const InventoryReportItem& item);

struct InventoryTotals {
    // Each sum leaves out the products whose values it uses cannot be read.
    Money stockValue;       // stock times buy price
    Money potentialRevenue; // stock times sell price
    int lowCount = 0;
    int outCount = 0;
};
InventoryTotals inventoryTotals(const QList<InventoryReportItem>& items);

// One category's sums, in the order the categories first occur.
struct CategoryProfit {
    QString name;
    Money revenue;
    Money cogs;
    Money profit() const { return revenue - cogs; }
    // |profit| / revenue within 0..1; 0 when the revenue is not above 0.
    double barFraction() const;
};
QList<CategoryProfit> categoryBreakdown(const QList<PLReportItem>& items);

// 1.25 times the larger value, or 100 when that is not above 0.
double comparisonAxisTop(double first, double second);
// 1.2 times the largest amount (never below 0), or 100 when that is not above 0.
double trendAxisTop(const QList<RevenueChartPoint>& points);
// The value-axis labels' positions: a round step (1, 2, 2.5 or 5 times a power of ten, about a
// quarter of the top), every multiple above 0 up to the top.
QList<double> axisTicks(double top);

// The custom chip's label: the picked days as "d MMM – d MMM" (en_US) while the period is custom
// and a range is set, else "Custom".
QString customChipLabel(PeriodFilter period, const std::optional<DateRange>& range);
// The period as the documents print it: its label, and for a custom range the days it covers,
// "Custom (03 Mar 2026 – 17 Mar 2026)".
QString documentPeriodLabel(PeriodFilter period, const std::optional<DateRange>& range);

} // namespace ReportFigures
