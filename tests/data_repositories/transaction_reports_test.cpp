/*
 * Exercises the repository's report queries (profit and loss, sales, top products, report
 * statistics, inventory and the revenue chart) against a small set of documents written through
 * the shared transaction fixture. TransactionReportsTest adds helpers that insert product rows
 * directly, build lines whose unit price is the total over the quantity, and store a fully paid
 * document at a chosen time. PerProductReportsTest seeds one month of mixed documents and pins the
 * clock, so every period resolves against Wednesday 12 March 2025. The tests compare whole result
 * lists, so the expected order is part of each check. Tests that change the clock or rows do so
 * before calling the repository.
 */
#include "transaction_fixture.h"

#include <gtest/gtest.h>

namespace {

class TransactionReportsTest : public TransactionRepositoryTest {
protected:
    // Writes the product row straight into the table with a sale price of twice the buy price,
    // stock 7 and minimum stock 2, so tests vary only id, name, category and buy price; buy price
    // 4 gives price 8, as the inventory test expects.
    void product(const QString& id, const QString& name, const QString& categoryId, double buyPrice)
    {
        execSql("INSERT INTO products (id, name, price, buy_price, stock, min_stock, category_id, created_at, "
                "updated_at) VALUES (?, ?, ?, ?, 7, 2, ?, '2025-01-01T00:00:00.000', '2025-01-01T00:00:00.000')",
                { id, name, buyPrice * 2, buyPrice, categoryId });
    }

    // The unit price is derived from the line total: 36 over quantity 3 gives 12 each. Every
    // caller here passes a quantity of at least 1, so the division never sees zero.
    static TransactionItem line(const QString& productId, const QString& name, double quantity, double total)
    {
        TransactionItem item;
        item.productId = productId;
        item.productName = name;
        item.quantity = quantity;
        item.price = Money::fromRupees(total / quantity);
        item.total = Money::fromRupees(total);
        return item;
    }

    // Stores a document whose total is the sum of its line totals and whose paid amount equals
    // that total, so every sale written here is fully settled. It defaults to a completed sale
    // with no party.
    void sale(const char* when, QList<TransactionItem> lines, TransactionStatus status = TransactionStatus::completed,
              const QString& party = {}, TransactionType type = TransactionType::sale)
    {
        // The document starts with zero total and paid; both are filled in from the lines below.
        AppTransaction t = document(type, 0, 0, status, party);
        for (const TransactionItem& l : lines)
            t.totalAmount += l.total;
        t.paidAmount = t.totalAmount;
        // The lines are moved only after the loop has summed them, since the moved-from list can
        // no longer be read.
        t.items = std::move(lines);
        store(t, at(when));
    }
};

// Wednesday 12 March 2025. Pen (Stationery, bought at 4) is also sold as "Blue Pen"; Ink (Other,
// bought at 20); the Widget's product was deleted.
class PerProductReportsTest : public TransactionReportsTest {
protected:
    // Of the six documents, only the 12 March sale, the refunded 5 March sale and the 10 February
    // sale count as sales. The cancelled sale, the quotation and the return exist so that the
    // reports can be seen to leave them out.
    void SetUp() override
    {
        product("pen", "Pen", "cat_5", 4);
        product("ink", "Ink", "cat_7", 20);
        using S = TransactionStatus;
        sale("2025-03-12T09:00:00.000", { line("pen", "Pen", 2, 20), line("ink", "Ink", 1, 50) }, S::completed, "c1");
        sale("2025-03-05T12:00:00.000", { line("pen", "Pen", 1, 10), line("gone", "Widget", 3, 36) }, S::refunded, "c2");
        sale("2025-03-06T12:00:00.000", { line("pen", "Pen", 100, 1000) }, S::cancelled, "c1");
        sale("2025-03-07T12:00:00.000", { line("ink", "Ink", 9, 900) }, S::pending, "c1", TransactionType::quotation);
        sale("2025-03-08T12:00:00.000", { line("pen", "Pen", 5, 50) }, S::completed, "c1", TransactionType::returnTx);
        sale("2025-02-10T12:00:00.000", { line("pen", "Blue Pen", 1, 12), line("ink", "Ink", 2, 100) }, S::completed, "c1");
        // 15:00 on Wednesday puts only the 09:00 sale in today and only the 10 to 16 March week in
        // thisWeek, and it leaves the February sale outside thisMonth.
        now = at("2025-03-12T15:00:00.000");
    }

    // Blocks on the repository's future and returns its list, so each test reads plain values.
    QList<PLReportItem> pl(PeriodFilter period, std::optional<QString> category = {},
                           std::optional<DateRange> custom = {})
    {
        return repo.getPLReport(period, category, custom).result();
    }

    // Same as pl, with the customer filter passed through as the fourth argument.
    QList<SalesReportItem> sales(PeriodFilter period, std::optional<QString> category = {},
                                 std::optional<DateRange> custom = {}, std::optional<QString> party = {})
    {
        return repo.getSalesReport(period, category, custom, party).result();
    }
};

// Worked numbers for thisMonth: the Pen's revenue is 20 + 10 = 30 and its cost is 3 × 4 = 12. Rows
// come out by profit, largest first: Widget 36 − 0, then Ink 50 − 20 = 30, then Pen 30 − 12 = 18.
TEST_F(PerProductReportsTest, ProfitAndLossGroupsSaleLinesByProductAndName)
{
    // Cancelled sales, quotations and returns stay out; the refunded sale counts; the deleted
    // product is Uncategorized at no cost.
    EXPECT_EQ(pl(PeriodFilter::thisMonth), (QList<PLReportItem> {
                                               { "Widget", "Uncategorized", Money::fromRupees(36), Money::fromRupees(0), 3 },
                                               { "Ink", "Other", Money::fromRupees(50), Money::fromRupees(20), 1 },
                                               { "Pen", "Stationery", Money::fromRupees(30), Money::fromRupees(12), 3 },
                                           }));
    // Over all time, Ink adds February's 2 units for 100, giving 150 at a cost of 3 × 20 = 60. The
    // February "Blue Pen" line has the pen's id but stays a separate row, because rows group by
    // name as well. Profits of 90, 36, 18 and 8 give this order.
    EXPECT_EQ(pl(PeriodFilter::allTime), (QList<PLReportItem> {
                                             { "Ink", "Other", Money::fromRupees(150), Money::fromRupees(60), 3 },
                                             { "Widget", "Uncategorized", Money::fromRupees(36), Money::fromRupees(0), 3 },
                                             { "Pen", "Stationery", Money::fromRupees(30), Money::fromRupees(12), 3 },
                                             { "Blue Pen", "Stationery", Money::fromRupees(12), Money::fromRupees(4), 1 },
                                         }));
    // Today holds only the 09:00 sale. Ink's profit of 30 is above the Pen's 20 − 8 = 12, so Ink
    // comes first.
    EXPECT_TRUE(pl(PeriodFilter::today).size() == 2 && pl(PeriodFilter::today)[0].productName == "Ink");
}

TEST_F(PerProductReportsTest, CategoryFilterDropsLinesOfDeletedProducts)
{
    // cat_5 keeps the pen lines under both of their names. The Widget has no product row, so no
    // category can match it.
    EXPECT_EQ(pl(PeriodFilter::allTime, QStringLiteral("cat_5")), (QList<PLReportItem> {
                                                                     { "Pen", "Stationery", Money::fromRupees(30), Money::fromRupees(12), 3 },
                                                                     { "Blue Pen", "Stationery", Money::fromRupees(12), Money::fromRupees(4), 1 },
                                                                 }));
    EXPECT_EQ(pl(PeriodFilter::allTime, QStringLiteral("")).size(), 4); // an empty id filters nothing
    // No seeded product lies in cat_1, so nothing is left.
    EXPECT_TRUE(pl(PeriodFilter::allTime, QStringLiteral("cat_1")).isEmpty());
}

TEST_F(PerProductReportsTest, CostFollowsTodaysBuyPrice)
{
    // Cost is taken from the product's buy price at query time, not from anything stored on the
    // line. After this update the Pen costs 3 × 6 = 18 against the same revenue of 30.
    execSql("UPDATE products SET buy_price = 6 WHERE id = 'pen'");
    const QList<PLReportItem> month = pl(PeriodFilter::thisMonth);
    ASSERT_EQ(month.size(), 3);
    // The Pen stays last, since its profit of 12 is still below Ink's 30 and the Widget's 36.
    EXPECT_EQ(month[2], (PLReportItem { "Pen", "Stationery", Money::fromRupees(30), Money::fromRupees(18), 3 }));
    EXPECT_TRUE(month[2].isProfit());
    // isProfit holds when revenue equals cost, and a single paisa of extra cost turns it false.
    EXPECT_TRUE((PLReportItem { "Even", "", Money::fromRupees(10), Money::fromRupees(10), 1 }).isProfit());
    EXPECT_FALSE((PLReportItem { "Loss", "", Money::fromRupees(10), Money::fromRupees(10.01), 1 }).isProfit());
}

TEST_F(PerProductReportsTest, SalesListByRevenueWithCustomerFilter)
{
    // The sales report orders by revenue (50, 36, 30), so Ink comes before the Widget here, unlike
    // the profit order.
    EXPECT_EQ(sales(PeriodFilter::thisMonth), (QList<SalesReportItem> {
                                                  { "Ink", "Other", Money::fromRupees(50), Money::fromRupees(20), 1 },
                                                  { "Widget", "Uncategorized", Money::fromRupees(36), Money::fromRupees(0), 3 },
                                                  { "Pen", "Stationery", Money::fromRupees(30), Money::fromRupees(12), 3 },
                                              }));
    // For customer c1 over all time, Ink sums 50 + 100 over 3 units and the quotation's 900 stays
    // out. The Pen has only the 12 March 2 units for 20, because the 6 March sale is cancelled and
    // the 8 March document is a return.
    EXPECT_EQ(sales(PeriodFilter::allTime, std::nullopt, std::nullopt, QStringLiteral("c1")),
              (QList<SalesReportItem> {
                  { "Ink", "Other", Money::fromRupees(150), Money::fromRupees(60), 3 },
                  { "Pen", "Stationery", Money::fromRupees(20), Money::fromRupees(8), 2 },
                  { "Blue Pen", "Stationery", Money::fromRupees(12), Money::fromRupees(4), 1 },
              }));
    // Category and customer combine: only the pen line of c2's refunded sale remains, at a cost of
    // 1 × 4.
    EXPECT_EQ(sales(PeriodFilter::allTime, QStringLiteral("cat_5"), std::nullopt, QStringLiteral("c2")),
              (QList<SalesReportItem> { { "Pen", "Stationery", Money::fromRupees(10), Money::fromRupees(4), 1 } }));
}

TEST_F(PerProductReportsTest, TopProductsRankByRevenue)
{
    // Ranks start at 1 and follow revenue order.
    EXPECT_EQ(repo.getTopProducts(PeriodFilter::thisMonth).result(),
              (QList<TopProduct> { { "Ink", Money::fromRupees(50), 1 }, { "Widget", Money::fromRupees(36), 2 }, { "Pen", Money::fromRupees(30), 3 } }));
    // Over all time there are 4 names, "Blue Pen" counted apart from "Pen".
    EXPECT_EQ(repo.getTopProducts(PeriodFilter::allTime).result().size(), 4);
    // This week runs Monday 10 to Sunday 16 March, so only the 12 March sale with its two products
    // counts. The 2020 days are ignored.
    EXPECT_TRUE(repo.getTopProducts(PeriodFilter::thisWeek, DateRange { at("2020-01-01T00:00:00.000"),
                                                                        at("2020-12-31T00:00:00.000") })
                    .result()
                    .size()
                == 2); // the picked days only count for custom
}

// Twelve products with revenues of 10 to 120 are stored in one sale on 7 March, which today covers
// at the fixture's clock. Only the ten best remain, P12 down to P3, so P1 and P2 are dropped.
TEST_F(TransactionReportsTest, TopProductsKeepTheTenBest)
{
    QList<TransactionItem> lines;
    for (int i = 1; i <= 12; ++i)
        lines.append(line(QStringLiteral("p%1").arg(i), QStringLiteral("P%1").arg(i), 1, i * 10));
    sale("2025-03-07T09:00:00.000", lines);
    const QList<TopProduct> top = repo.getTopProducts(PeriodFilter::today).result();
    ASSERT_EQ(top.size(), 10);
    EXPECT_EQ(top.first(), (TopProduct { "P12", Money::fromRupees(120), 1 }));
    EXPECT_EQ(top.last(), (TopProduct { "P3", Money::fromRupees(30), 10 }));
}

TEST_F(PerProductReportsTest, CustomRangeCoversWholePickedDays)
{
    // The picker hands in midnights: 5 March to 12 March covers the whole of 12 March too.
    const DateRange picked { at("2025-03-05T00:00:00.000"), at("2025-03-12T00:00:00.000") };
    // The range takes in the refunded 5 March sale and the 12 March sale; the cancelled sale, the
    // quotation and the return in between stay out. That leaves Widget, Ink and Pen.
    EXPECT_EQ(pl(PeriodFilter::custom, std::nullopt, picked).size(), 3);
    EXPECT_EQ(sales(PeriodFilter::custom, std::nullopt, picked).first(), (SalesReportItem { "Ink", "Other", Money::fromRupees(50), Money::fromRupees(20), 1 }));
    const DateRange lastDayOnly { at("2025-03-12T00:00:00.000"), at("2025-03-12T00:00:00.000") };
    // A start and end on the same midnight still cover that whole day: the two products of the
    // 09:00 sale.
    EXPECT_EQ(pl(PeriodFilter::custom, std::nullopt, lastDayOnly).size(), 2);
    EXPECT_EQ(repo.getTopProducts(PeriodFilter::custom, picked).result().first(), (TopProduct { "Ink", Money::fromRupees(50), 1 }));
    EXPECT_EQ(repo.getTopProducts(PeriodFilter::custom, lastDayOnly).result().size(), 2);

    // Custom without picked days covers all time; other periods ignore the picked days.
    EXPECT_EQ(pl(PeriodFilter::custom).size(), 4);
    EXPECT_EQ(pl(PeriodFilter::today, std::nullopt, picked).size(), 2);

    // An end before the start gives nothing.
    const DateRange backwards { at("2025-03-12T00:00:00.000"), at("2025-03-05T00:00:00.000") };
    // Each of the three per-product queries returns an empty list for the reversed range.
    EXPECT_TRUE(pl(PeriodFilter::custom, std::nullopt, backwards).isEmpty());
    EXPECT_TRUE(sales(PeriodFilter::custom, std::nullopt, backwards).isEmpty());
    EXPECT_TRUE(repo.getTopProducts(PeriodFilter::custom, backwards).result().isEmpty());
}

TEST_F(PerProductReportsTest, ReportStatisticsFollowTheCustomDaysButToCollectStaysAllTime)
{
    // A sale left open last month keeps "to collect" whatever the picked days.
    sale("2025-01-10T12:00:00.000", { line("pen", "Pen", 1, 40) });
    execSql("UPDATE transactions SET paid_amount = 15, status = 'PENDING' WHERE created_at LIKE '2025-01-10%'");

    // Sales and received amounts are 20 + 50 = 70 from the picked day only. The outstanding 25 is
    // still reported although 10 January lies outside that day.
    const ReportStats lastDay = repo.getReportStats(PeriodFilter::custom, DateRange { at("2025-03-12T00:00:00.000"),
                                                                                     at("2025-03-12T00:00:00.000") })
                                    .result();
    EXPECT_EQ(lastDay.totalSales.rupees(), 70);
    EXPECT_EQ(lastDay.received.rupees(), 70);
    EXPECT_EQ(lastDay.totalReturns.rupees(), 0);
    EXPECT_EQ(lastDay.toCollect.rupees(), 25);
    // A reversed range zeroes the period's totals but leaves the outstanding amount at 25.
    const ReportStats backwards = repo.getReportStats(PeriodFilter::custom, DateRange { at("2025-03-12T00:00:00.000"),
                                                                                       at("2025-03-01T00:00:00.000") })
                                      .result();
    EXPECT_EQ(backwards.totalSales.rupees(), 0);
    EXPECT_EQ(backwards.netRevenue.rupees(), 0);
    EXPECT_EQ(backwards.toCollect.rupees(), 25);
    // Custom with no picked days gives the same statistics as all time.
    EXPECT_EQ(repo.getReportStats(PeriodFilter::custom).result(), repo.getReportStats(PeriodFilter::allTime).result());
}

TEST_F(PerProductReportsTest, InventoryListsEveryProductByName)
{
    // The inserted product is inactive, has a category id that matches no category, and is given
    // no buy price or minimum stock. The expected row shows it as Uncategorized with 0 for both.
    execSql("INSERT INTO products (id, name, price, stock, category_id, is_active, created_at, updated_at) "
            "VALUES ('old', 'Abacus', 80, 0, 'cat_deleted', 0, '2025-01-01T00:00:00.000', '2025-01-01T00:00:00.000')");
    // Rows are ordered by name, so "Abacus" leads, and the inactive product is still listed.
    EXPECT_EQ(repo.getInventoryReport().result(), (QList<InventoryReportItem> {
                                                      { "old", "Abacus", "Uncategorized", 0, Money::fromRupees(0), Money::fromRupees(80), 0, {} },
                                                      { "ink", "Ink", "Other", 7, Money::fromRupees(20), Money::fromRupees(40), 2, {} },
                                                      { "pen", "Pen", "Stationery", 7, Money::fromRupees(4), Money::fromRupees(8), 2, {} },
                                                  }));
    // The category filter keeps only Ink.
    EXPECT_EQ(repo.getInventoryReport(QStringLiteral("cat_7")).result(),
              (QList<InventoryReportItem> { { "ink", "Ink", "Other", 7, Money::fromRupees(20), Money::fromRupees(40), 2, {} } }));
}

TEST_F(TransactionReportsTest, NoSalesGiveEmptyListsAndZeroBuckets)
{
    EXPECT_TRUE(repo.getPLReport(PeriodFilter::allTime).result().isEmpty());
    EXPECT_TRUE(repo.getSalesReport(PeriodFilter::allTime).result().isEmpty());
    EXPECT_TRUE(repo.getTopProducts(PeriodFilter::allTime).result().isEmpty());
    // With no sales the lists are empty, but the all-time chart still returns its twelve buckets,
    // each 0.
    const QList<RevenueChartPoint> year = repo.getRevenueChartData(PeriodFilter::allTime).result();
    ASSERT_EQ(year.size(), 12);
    for (const RevenueChartPoint& point : year)
        EXPECT_EQ(point.amount.rupees(), 0.0) << point.label.toStdString();
}

// Collects the chart labels in bucket order so that a whole chart can be compared as one joined
// string.
QStringList labels(const QList<RevenueChartPoint>& points)
{
    QStringList result;
    for (const RevenueChartPoint& p : points)
        result.append(p.label);
    return result;
}

TEST_F(TransactionReportsTest, ChartBucketsFollowTheClock)
{
    // Today gives six hourly buckets ending with the current hour, crossing midnight at 02:30.
    // thisMonth cuts the month into 7-day weeks counted from the 1st, up to the week holding
    // today: day 7 gives W1, days 8 and 10 give W2, day 30 gives W5. thisYear, and custom with no
    // days, list the months up to the current one.
    const struct {
        const char* now;
        PeriodFilter period;
        const char* labels;
    } cases[] = {
        { "2025-03-12T02:30:00.000", PeriodFilter::today, "21:00 22:00 23:00 00:00 01:00 02:00" },
        { "2025-03-12T14:05:00.000", PeriodFilter::today, "09:00 10:00 11:00 12:00 13:00 14:00" },
        { "2025-03-12T14:05:00.000", PeriodFilter::thisWeek, "Mon Tue Wed Thu Fri Sat Sun" },
        { "2025-03-10T14:05:00.000", PeriodFilter::thisMonth, "W1 W2" },
        { "2025-03-08T14:05:00.000", PeriodFilter::thisMonth, "W1 W2" },
        { "2025-03-07T14:05:00.000", PeriodFilter::thisMonth, "W1" },
        { "2025-04-30T14:05:00.000", PeriodFilter::thisMonth, "W1 W2 W3 W4 W5" },
        { "2025-03-12T14:05:00.000", PeriodFilter::thisYear, "Jan Feb Mar" },
        { "2025-03-12T14:05:00.000", PeriodFilter::custom, "Jan Feb Mar" },
        { "2025-03-12T14:05:00.000", PeriodFilter::allTime, "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec" },
    };
    for (const auto& c : cases) {
        now = at(c.now);
        // The period is printed as its number so that a failure names the case.
        EXPECT_EQ(labels(repo.getRevenueChartData(c.period).result()).join(' '), QString::fromUtf8(c.labels))
            << c.now << " " << int(c.period);
    }
}

TEST_F(TransactionReportsTest, ChartSumsPaidSalesIntoTheBucketTheyFallIn)
{
    using S = TransactionStatus;
    // The total is the paid amount plus 5, so the sums below prove that the chart adds paid
    // amounts, not totals. A payment is given "CUSTOMER" as its extra document argument, and the
    // other types an empty string.
    const auto paidSale = [&](const char* when, double paid, S status = S::completed,
                              TransactionType type = TransactionType::sale) {
        AppTransaction t = document(type, paid + 5, paid, status, "c1",
                                    type == TransactionType::payment ? QStringLiteral("CUSTOMER") : QString());
        store(t, at(when));
    };
    paidSale("2025-04-30T13:59:59.500", 10);   // the last moment of 13:00
    paidSale("2025-04-30T14:00:00.000", 20);   // the edge: the later bucket
    paidSale("2025-04-30T14:10:00.000", 30, S::cancelled);
    paidSale("2025-04-30T14:20:00.000", 40, S::completed, TransactionType::payment); // payments are no sales
    paidSale("2025-04-28T23:59:59.900", 50);   // Monday, the last moment
    paidSale("2025-04-29T00:00:00.000", 60);   // Tuesday's first
    paidSale("2025-04-07T23:59:59.999", 70);   // day 7: W1
    paidSale("2025-04-08T00:00:00.000", 80);   // day 8: W2
    paidSale("2025-05-01T10:00:00.000", 90);   // day 31 of a 30-day month: W5 (a future day)
    paidSale("2025-03-31T23:59:59.999", 100);  // March
    paidSale("2024-04-15T10:00:00.000", 110);  // last year: never in the chart
    // Wednesday 30 April 2025 at 14:30: today covers 09:00 to 14:00, and the week runs Monday 28
    // April to Sunday 4 May.
    now = at("2025-04-30T14:30:00.000");

    const auto amounts = [&](PeriodFilter period) {
        QList<double> result;
        for (const RevenueChartPoint& p : repo.getRevenueChartData(period).result())
            result.append(p.amount.rupees());
        return result;
    };
    // 13:59:59.5 falls in the 13:00 bucket and 14:00 sharp in the 14:00 bucket. The cancelled 30
    // and the payment's 40 add nothing.
    EXPECT_EQ(amounts(PeriodFilter::today), (QList<double> { 0, 0, 0, 0, 10, 20 }));
    // Monday 50, Tuesday 60, Wednesday 10 + 20 = 30, and Thursday 1 May 90. Days after today are
    // still summed.
    EXPECT_EQ(amounts(PeriodFilter::thisWeek), (QList<double> { 50, 60, 30, 90, 0, 0, 0 }));
    // W5 runs from the 29th to "day 31", the 1st of May.
    EXPECT_EQ(amounts(PeriodFilter::thisMonth), (QList<double> { 70, 80, 0, 50, 60 + 30 + 90 }));
    // The year runs to April: March 100, April 10 + 20 + 50 + 60 + 70 + 80 = 290. May's 90 falls
    // after the current month.
    EXPECT_EQ(amounts(PeriodFilter::thisYear), (QList<double> { 0, 0, 100, 290 }));
    // All time shows the twelve months of the current year: May's 90 appears, but the 2024 sale
    // does not.
    EXPECT_EQ(amounts(PeriodFilter::allTime), (QList<double> { 0, 0, 100, 290, 90, 0, 0, 0, 0, 0, 0, 0 }));
}

} // namespace
