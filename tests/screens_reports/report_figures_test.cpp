// The figures the report tabs derive from their rows.
#include "core/utils/formatters.h"
#include "screens/reports/report_figures.h"

#include <gtest/gtest.h>

namespace {

// Builds a profit-and-loss row whose product name is made from its category, with revenue and cost
// in rupees.
PLReportItem plItem(const QString& category, double revenue, double cogs)
{
    PLReportItem item;
    item.productName = category + QStringLiteral(" item");
    item.categoryName = category;
    item.revenue = Money::fromRupees(revenue);
    item.cogs = Money::fromRupees(cogs);
    return item;
}

// Sets only the stock and the minimum stock; the prices keep their defaults.
InventoryReportItem stockItem(double stock, double minStock)
{
    InventoryReportItem item;
    item.stock = stock;
    item.minStock = minStock;
    return item;
}

} // namespace

TEST(ReportFigures, ProfitSignMarginAndColour)
{
    using namespace ReportFigures;
    struct Case {
        double revenue, cogs;
        const char* profit;
        const char* margin;
        bool green;
    };
    // Profit is revenue minus cost: 50000 - 62500 = -12500, a margin of -12500 / 50000 = -25.0%.
    // At 4000 and 2500 the profit of 1500 shows as +₹1.5K with a margin of 1500 / 4000 = 37.5%. A
    // profit of zero counts as green.
    const Case cases[] = {
        { 50000, 62500, "-₹12,500", "Gross Margin: -25.0%", false },
        { 100, 100, "+₹0", "Gross Margin: 0.0%", true },           // sold at its buy price
        { 0, 300, "-₹300", "Gross Margin: 0.0%", false },          // given away: no revenue to divide by
        { 4000, 2500, "+₹1.5K", "Gross Margin: 37.5%", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profit);
        const Money profit = Money::fromRupees(c.revenue - c.cogs);
        EXPECT_EQ(signedProfit(profit), QString::fromUtf8(c.profit));
        EXPECT_EQ(marginText(grossMargin(Money::fromRupees(c.revenue), Money::fromRupees(c.cogs))), QString::fromUtf8(c.margin));
        EXPECT_EQ(profitColor(profit), c.green ? QColor(0x38, 0x8E, 0x3C) : QColor(0xD3, 0x2F, 0x2F));
    }
}

TEST(ReportFigures, StockClassesAndTotals)
{
    using namespace ReportFigures;
    struct Case {
        double stock, minStock;
        StockClass expected;
        const char* text;
    };
    // Each case sets a stock against a minimum: stock at or below zero is out, 5 against 5 and 2.5
    // against 5 are low, and 3 against 0 and 4 against -1 are normal.
    const Case cases[] = {
        { 0, 0, StockClass::out, "0" },     { 5, 5, StockClass::low, "5" },       { 6, 5, StockClass::normal, "6" },
        { 3, 0, StockClass::normal, "3" },  { -2, 5, StockClass::out, "-2" },     { 2.5, 5, StockClass::low, "2.5" },
        { 4, -1, StockClass::normal, "4" },
    };
    QList<InventoryReportItem> items;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stockClass(stockItem(c.stock, c.minStock)), c.expected);
        // The quantity text keeps a fraction such as 2.5 and the sign of -2, and shows whole
        // numbers without decimals.
        EXPECT_EQ(formatQuantity(c.stock), QString::fromUtf8(c.text));
    }

    InventoryReportItem negative = stockItem(-2, 0);
    negative.buyPrice = Money::fromRupees(600);
    negative.sellPrice = Money::fromRupees(900);
    InventoryReportItem low = stockItem(2.5, 5);
    low.buyPrice = Money::fromRupees(100);
    low.sellPrice = Money::fromRupees(150);
    // Stock value is stock times buy price: -2 × 600 + 2.5 × 100 = -950, and potential revenue is
    // stock times sell price: -2 × 900 + 2.5 × 150 = -1425. The negative stock is counted as it
    // stands; the item with stock 10 has no prices and adds nothing. Only the 2.5 is low and only
    // the -2 is out.
    const InventoryTotals sum = inventoryTotals({ negative, low, stockItem(10, 0) });
    EXPECT_DOUBLE_EQ(sum.stockValue.rupees(), -1200 + 250);
    EXPECT_DOUBLE_EQ(sum.potentialRevenue.rupees(), -1800 + 375);
    EXPECT_EQ(sum.lowCount, 1);
    EXPECT_EQ(sum.outCount, 1);
}

// A value a product's row cannot read leaves only the figures that use it: an unreadable stock
// is in no total and neither low nor out, an unreadable buy price leaves the stock value alone.
TEST(ReportFigures, InventoryTotalsLeaveOutOnlyTheFiguresOfAnUnreadableValue)
{
    using namespace ReportFigures;
    // The unreadable stock keeps this row normal though 0 is below 5, and leaves it out of every
    // total.
    InventoryReportItem noStock = stockItem(0, 5);
    noStock.buyPrice = Money::fromRupees(100);
    noStock.sellPrice = Money::fromRupees(150);
    noStock.unreadableColumns = { QStringLiteral("stock") };
    InventoryReportItem noBuyPrice = stockItem(2, 5);
    noBuyPrice.sellPrice = Money::fromRupees(30);
    noBuyPrice.unreadableColumns = { QStringLiteral("buy_price") };
    InventoryReportItem noPrice = stockItem(0, 0);
    noPrice.buyPrice = Money::fromRupees(7);
    noPrice.unreadableColumns = { QStringLiteral("price") };
    // The rows sum to a stock value of zero and a potential revenue of 2 × 30 = 60 from the row
    // without a buy price. That row is the one low item, 2 against 5; the row of stock 0 and the
    // row of -1 are the two out.
    EXPECT_EQ(stockClass(noStock), StockClass::normal);
    const InventoryTotals sum = inventoryTotals({ noStock, noBuyPrice, noPrice, stockItem(-1, 0) });
    EXPECT_DOUBLE_EQ(sum.stockValue.rupees(), 0);
    EXPECT_DOUBLE_EQ(sum.potentialRevenue.rupees(), 60);
    EXPECT_EQ(sum.lowCount, 1);
    EXPECT_EQ(sum.outCount, 2);
}

// A product whose buy price cannot be read keeps its revenue in the total, and stays out of the
// cost, the profit, the margin and the categories' profits.
TEST(ReportFigures, AnUnknownCostLeavesItsProductOutOfCostAndMargin)
{
    using namespace ReportFigures;
    // Revenue counts both products, 50 + 100 = 150, but costed revenue and cost only the inks: the
    // profit is 50 - 20 = 30 and the margin 30 / 50 = 60%. Pens has no costed product, so it gets
    // no category entry.
    PLReportItem uncosted = plItem(QStringLiteral("Pens"), 100, 0);
    uncosted.costUnreadable = true;
    const QList<PLReportItem> items { plItem(QStringLiteral("Inks"), 50, 20), uncosted };
    const Totals sum = totals(items);
    EXPECT_DOUBLE_EQ(sum.revenue.rupees(), 150);
    EXPECT_DOUBLE_EQ(sum.costedRevenue.rupees(), 50);
    EXPECT_DOUBLE_EQ(sum.cogs.rupees(), 20);
    EXPECT_DOUBLE_EQ(sum.profit().rupees(), 30);
    EXPECT_EQ(sum.uncosted, 1);
    EXPECT_DOUBLE_EQ(grossMargin(sum.costedRevenue, sum.cogs), 60);
    const QList<CategoryProfit> categories = categoryBreakdown(items);
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(categories[0].name, "Inks");
}

TEST(ReportFigures, CategoriesKeepFirstOccurrenceOrderAndBarFractions)
{
    using namespace ReportFigures;
    // The two Pens rows merge into revenue 2000 and cost 1000, a profit of 1000 and a bar of 1000
    // / 2000 = 0.5. The categories keep the order in which they first appear.
    const QList<CategoryProfit> categories = categoryBreakdown({
        plItem("Pens", 1000, 400),
        plItem("Ink", 100, 350),  // loss beyond its revenue: a full bar
        plItem("Pens", 1000, 600),
        plItem("Gifts", 0, 50),   // no revenue: an empty bar
        plItem("Paper", 200, 200) // profit 0: an empty bar
    });
    ASSERT_EQ(categories.size(), 4);
    EXPECT_EQ(categories[0].name, "Pens");
    EXPECT_DOUBLE_EQ(categories[0].profit().rupees(), 1000);
    EXPECT_DOUBLE_EQ(categories[0].barFraction(), 0.5);
    EXPECT_EQ(categories[1].name, "Ink");
    EXPECT_DOUBLE_EQ(categories[1].barFraction(), 1.0);
    EXPECT_EQ(categories[2].name, "Gifts");
    EXPECT_DOUBLE_EQ(categories[2].barFraction(), 0.0);
    EXPECT_DOUBLE_EQ(categories[3].barFraction(), 0.0);
}

TEST(ReportFigures, ChartAxes)
{
    using namespace ReportFigures;
    // The comparison axis rises from 80000 to 100000, and a zero or negative pair gets a top of
    // 100.
    EXPECT_DOUBLE_EQ(comparisonAxisTop(80000, 0), 100000);
    EXPECT_DOUBLE_EQ(comparisonAxisTop(0, 0), 100);
    EXPECT_DOUBLE_EQ(comparisonAxisTop(-50, -10), 100);
    // With 1000 the highest month the trend axis tops at 1200; with no month above zero, or no
    // months at all, the top is 100.
    EXPECT_DOUBLE_EQ(trendAxisTop({ { "Jan", Money::fromRupees(500) }, { "Feb", Money::fromRupees(-900) }, { "Mar", Money::fromRupees(1000) } }), 1200);
    EXPECT_DOUBLE_EQ(trendAxisTop({ { "Jan", Money() }, { "Feb", Money::fromRupees(-10) } }), 100);
    EXPECT_DOUBLE_EQ(trendAxisTop({}), 100);

    // Tops of 100000 and 100 are split into quarters, 1200 into steps of 500 that stop below it,
    // and a top of zero gets no ticks.
    EXPECT_EQ(axisTicks(100000), (QList<double> { 25000, 50000, 75000, 100000 }));
    EXPECT_EQ(axisTicks(100), (QList<double> { 25, 50, 75, 100 }));
    EXPECT_EQ(axisTicks(1200), (QList<double> { 500, 1000 }));
    EXPECT_TRUE(axisTicks(0).isEmpty());
}

TEST(ReportFigures, CustomChipLabel)
{
    using namespace ReportFigures;
    const DateRange march { QDate(2025, 3, 3).startOfDay(), QDate(2025, 3, 17).startOfDay() };
    const DateRange oneDay { QDate(2025, 3, 5).startOfDay(), QDate(2025, 3, 5).startOfDay() };
    // A custom range is labelled by its first and last days, even when both are the same day;
    // without a range the chip reads Custom.
    EXPECT_EQ(customChipLabel(PeriodFilter::custom, march), "3 Mar – 17 Mar");
    EXPECT_EQ(customChipLabel(PeriodFilter::custom, oneDay), "5 Mar – 5 Mar");
    EXPECT_EQ(customChipLabel(PeriodFilter::custom, std::nullopt), "Custom");
    EXPECT_EQ(customChipLabel(PeriodFilter::today, march), "Custom"); // a preset keeps the range but not the label
}
