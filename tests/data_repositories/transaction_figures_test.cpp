/*
 * Checks the figures TransactionRepository computes: the dashboard's HomeStats (received, to
 * collect, to pay), the longer ReportStats and the per-party stats, each read through the
 * fixture's blocking wrappers. Documents are stored with the fixture's clock set to chosen
 * moments, then the clock is moved to the moment the figures are asked at. The expected sums are
 * picked so each one shows which types, statuses and periods a figure takes in. The period cases
 * show each period running from its start up to the midnight that ends the clock's day.
 */
#include "transaction_fixture.h"

#include <gtest/gtest.h>

namespace {

class TransactionFiguresTest : public TransactionRepositoryTest {
protected:
    // Both wrappers block on the asynchronous call with result(), so each check sees every row
    // stored before it.
    HomeStats home(PeriodFilter period) { return repo.getHomeStats(period).result(); }
    ReportStats report(PeriodFilter period) { return repo.getReportStats(period).result(); }
};

TEST_F(TransactionFiguresTest, EmptyDatabaseGivesZeros)
{
    // With no rows, every period must give default dashboard stats and every report entry must be
    // zero.
    for (PeriodFilter period : allPeriodFilters()) {
        EXPECT_EQ(home(period), HomeStats {});
        for (const auto& [key, value] : report(period).entries())
            EXPECT_EQ(value.rupees(), 0.0) << key.toStdString();
    }
    // Parties with no documents give default stats rather than failing.
    EXPECT_EQ(repo.getCustomerStats(QStringLiteral("c1")).result(), CustomerStats {});
    EXPECT_EQ(repo.getVendorStats(QStringLiteral("v1")).result(), CustomerStats {});
}

TEST_F(TransactionFiguresTest, CustomerPaymentsLowerWhatIsToCollectDownToZero)
{
    store(document(TransactionType::sale, 100, 30, TransactionStatus::pending, "c1"));
    store(document(TransactionType::payment, 0, 50, TransactionStatus::completed, "c1", "CUSTOMER"));
    // Received is the sale's 30 plus the payment's 50; to collect is the open 70 less the 50 paid
    // since, so 20.
    EXPECT_EQ(home(PeriodFilter::today), (HomeStats { Money::fromRupees(80), Money::fromRupees(20), Money::fromRupees(0) }));
    store(document(TransactionType::payment, 0, 40, TransactionStatus::completed, "c1", "CUSTOMER"));
    // The second payment brings received to 120, and to collect, 20 less 40, floors at 0 instead
    // of going negative.
    EXPECT_EQ(home(PeriodFilter::today), (HomeStats { Money::fromRupees(120), Money::fromRupees(0), Money::fromRupees(0) }));
}

// Wednesday 12 March 2025, with last month's documents beside this month's.
class FiguresOverAMonthTest : public TransactionFiguresTest {
protected:
    void SetUp() override
    {
        // On a Wednesday the week began on Monday 10 March, so every document stamped today is in
        // this week, this month and this year.
        const QDateTime today = at("2025-03-12T09:00:00.000");
        using T = TransactionType;
        using S = TransactionStatus;
        store(document(T::sale, 1000, 600, S::pending, "c1"), today);
        store(document(T::sale, 500, 500, S::cancelled, "c1"), today);    // never counts
        store(document(T::quotation, 800, 0, S::converted, "c1"), today); // no sale
        store(document(T::sale, 300, 100, S::converted, "c2"), today);    // paid counts, not open
        store(document(T::payment, 0, 200, S::completed, "c1", "CUSTOMER"), today);
        store(document(T::payment, 0, 150, S::completed, "v1", "VENDOR"), today);
        store(document(T::purchase, 700, 200, S::pending, "v1"), today);
        store(document(T::returnTx, 120, 120, S::completed, "c1"), today);
        store(document(T::returnTx, 80, 80, S::refunded, "c1"), today);  // a refund: not in totalReturns
        store(document(T::sale, 400, 0, S::refunded, "c2"), today);      // still a sale
        store(document(T::purchase, 900, 900, S::cancelled, "v1"), today);
        const QDateTime lastMonth = at("2025-02-10T11:00:00.000");
        store(document(T::sale, 2000, 2000, S::completed, "c3"), lastMonth);
        store(document(T::purchase, 1000, 1000, S::completed, "v2"), lastMonth);
        store(document(T::payment, 0, 50, S::completed, "c3", "CUSTOMER"), lastMonth);
        // The clock is set only after the stores, because each timed store leaves it at its own
        // stamp; the figures are then asked at 15:00 of the same day.
        now = at("2025-03-12T15:00:00.000");
    }
};

TEST_F(FiguresOverAMonthTest, DashboardFigures)
{
    // to collect: open sales 1000 + 400 + 2000 less paid 600 + 0 + 2000, less customer payments 250.
    // to pay: purchases 700 + 1000 less paid 200 + 1000, less supplier payments 150.
    const struct {
        PeriodFilter period;
        // Today takes the pending sale's 600, the converted sale's 100 and the customer payment's
        // 200; the cancelled sale, the refunded sale's 0, the supplier payment and the purchase's
        // paid 200 add nothing.
        double received;
    } cases[] = {
        { PeriodFilter::today, 600 + 100 + 200 },
        { PeriodFilter::thisWeek, 900 },
        { PeriodFilter::thisMonth, 900 },
        { PeriodFilter::thisYear, 900 + 2000 + 50 },
        { PeriodFilter::allTime, 2950 },
        { PeriodFilter::custom, 2950 },
    };
    // To collect and to pay come out the same in every period, taking in last month's documents
    // even on today's figures; the period narrows only what was received, and custom gives the
    // all-time sum here.
    for (const auto& c : cases)
        EXPECT_EQ(home(c.period), (HomeStats { Money::fromRupees(c.received), Money::fromRupees(550), Money::fromRupees(350) })) << label(c.period).toStdString();
}

TEST_F(FiguresOverAMonthTest, ReportStatistics)
{
    // This month: sales 1000 + 300 + 400 = 1700 with the cancelled one left out, purchases 700,
    // received 900, returns 120 without the refunded 80, to collect 550, to pay 350, and net
    // revenue as received less purchases, 900 − 700 = 200. All time adds last month: 3700, 1700,
    // 2950 and net 2950 − 1700 = 1250.
    const struct {
        PeriodFilter period;
        ReportStats expected;
    } cases[] = {
        { PeriodFilter::thisMonth, { Money::fromRupees(1700), Money::fromRupees(700), Money::fromRupees(900), Money::fromRupees(120), Money::fromRupees(550), Money::fromRupees(350), Money::fromRupees(200) } },
        { PeriodFilter::allTime, { Money::fromRupees(3700), Money::fromRupees(1700), Money::fromRupees(2950), Money::fromRupees(120), Money::fromRupees(550), Money::fromRupees(350), Money::fromRupees(1250) } },
        { PeriodFilter::custom, { Money::fromRupees(3700), Money::fromRupees(1700), Money::fromRupees(2950), Money::fromRupees(120), Money::fromRupees(550), Money::fromRupees(350), Money::fromRupees(1250) } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(report(c.period), c.expected) << label(c.period).toStdString();

    // Purchases above what was received floor the net revenue at 0.
    store(document(TransactionType::purchase, 5000, 0, TransactionStatus::pending, "v1"));
    // The purchase above took the clock's stamp, 15:00 on 12 March, so it counts this month:
    // purchases 700 + 5000, to pay 350 + 5000, and net 900 − 5700 floors at 0.
    const ReportStats month = report(PeriodFilter::thisMonth);
    EXPECT_EQ(month.totalPurchase.rupees(), 5700);
    EXPECT_EQ(month.netRevenue.rupees(), 0);
    EXPECT_EQ(month.toPay.rupees(), 5350);
}

TEST_F(TransactionFiguresTest, PeriodEdgesAreHalfOpenAtMidnight)
{
    // Each sale's paid amount is its own bit, so a sum names the rows it counted.
    const struct {
        const char* created;
        double amount;
    } rows[] = {
        { "2025-03-09T23:59:59.999", 1 },   // Sunday before the week
        { "2025-03-10T00:00:00.000", 2 },   // Monday, the week's first moment
        { "2025-03-15T23:59:59.500", 4 },   // Saturday, half a second before midnight
        { "2025-03-16T00:00:00.000", 8 },   // Sunday midnight
        { "2025-03-16T23:59:59.500", 16 },  // Sunday, half a second before midnight
        { "2025-03-17T00:00:00.000", 32 },  // next Monday
        { "2025-02-28T23:59:59.999", 64 },  // last moment of February
        { "2024-12-31T23:59:59.999", 128 }, // last moment of last year
    };
    // Each sale is fully paid, so received and total sales count the same rows and both are
    // checked against one expected sum.
    for (const auto& row : rows)
        store(document(TransactionType::sale, row.amount, row.amount), at(row.created));

    // Each period runs from its first midnight up to, but not including, the midnight after the
    // clock's day: at Sunday noon the sale at 23:59:59.500 that evening counts, while at Saturday
    // 23:59:59.600 Sunday's rows are left out even of this week.
    const struct {
        const char* now;
        PeriodFilter period;
        double counted;
    } cases[] = {
        { "2025-03-16T12:00:00.000", PeriodFilter::today, 8 + 16 },
        { "2025-03-16T12:00:00.000", PeriodFilter::thisWeek, 2 + 4 + 8 + 16 }, // a Sunday: back to Monday
        { "2025-03-16T12:00:00.000", PeriodFilter::thisMonth, 1 + 2 + 4 + 8 + 16 },
        { "2025-03-16T12:00:00.000", PeriodFilter::thisYear, 1 + 2 + 4 + 8 + 16 + 64 },
        { "2025-03-16T12:00:00.000", PeriodFilter::allTime, 255 },
        { "2025-03-16T12:00:00.000", PeriodFilter::custom, 255 },
        { "2025-03-17T00:00:00.000", PeriodFilter::today, 32 },
        { "2025-03-17T00:00:00.000", PeriodFilter::thisWeek, 32 }, // a Monday starts its own week
        { "2025-03-15T23:59:59.600", PeriodFilter::today, 4 },
        { "2025-03-15T23:59:59.600", PeriodFilter::thisWeek, 2 + 4 },
        { "2025-03-01T08:00:00.000", PeriodFilter::thisMonth, 0 },
        { "2025-03-01T08:00:00.000", PeriodFilter::thisWeek, 64 }, // Saturday 1 March: week began 24 Feb
        { "2025-01-01T00:00:00.000", PeriodFilter::thisYear, 0 },
    };
    // At 1 March the month holds nothing yet, since February's 64 falls before it and every March
    // row falls after that day; at 1 January the year likewise holds nothing, 128 being last
    // year's.
    for (const auto& c : cases) {
        // Only the clock moves between cases; the stored rows stay the same.
        now = at(c.now);
        EXPECT_EQ(home(c.period).received.rupees(), c.counted) << c.now << " " << label(c.period).toStdString();
        EXPECT_EQ(report(c.period).totalSales.rupees(), c.counted) << c.now << " " << label(c.period).toStdString();
    }
}

TEST_F(TransactionFiguresTest, SumsAreInPaiseAndReceivedIsFlooredOnlyOnTheDashboard)
{
    store(document(TransactionType::sale, 0.1, 0.1));
    store(document(TransactionType::sale, 0.2, 0.2));
    // Summed in paise, 0.10 + 0.20 is exactly 0.30; doubles added in rupees would give
    // 0.30000000000000004 and fail this exact comparison.
    EXPECT_EQ(home(PeriodFilter::today).received.rupees(), 0.3);
    EXPECT_EQ(report(PeriodFilter::today).totalSales.rupees(), 0.3);

    const AppTransaction odd = store(document(TransactionType::sale, 10, 0));
    // The negative paid amount is written straight into the table, going round the repository.
    execSql(QStringLiteral("UPDATE transactions SET paid_amount = -5.3 WHERE id = ?"), { odd.id });
    // The report keeps the raw sum, 0.30 + 0 − 5.30 = −5.00, while the dashboard floors received
    // at 0.
    EXPECT_EQ(report(PeriodFilter::today).received.rupees(), -5.0);
    EXPECT_EQ(home(PeriodFilter::today).received.rupees(), 0.0);
}

TEST_F(TransactionFiguresTest, PartyFigures)
{
    using T = TransactionType;
    using S = TransactionStatus;
    store(document(T::sale, 1000, 300, S::pending, "c1"));
    store(document(T::sale, 500, 500, S::cancelled, "c1"));
    store(document(T::sale, 200, 50, S::converted, "c1"));
    store(document(T::payment, 0, 100, S::completed, "c1", ""));          // any party_type
    store(document(T::payment, 0, 40, S::cancelled, "c1", "CUSTOMER"));   // any status
    store(document(T::returnTx, 60, 60, S::completed, "c1"));
    store(document(T::returnTx, 30, 30, S::refunded, "c1"));
    store(document(T::sale, 999, 0, S::pending, "c2"));
    store(document(T::sale, 100, 0, S::pending, "c3"));
    store(document(T::payment, 0, 150, S::completed, "c3", "CUSTOMER"));

    store(document(T::purchase, 800, 200, S::pending, "v1"));
    store(document(T::purchase, 300, 300, S::cancelled, "v1"));
    store(document(T::payment, 0, 100, S::completed, "v1", "VENDOR"));
    store(document(T::returnTx, 50, 50, S::completed, "v1"));
    store(document(T::purchase, 100, 100, S::completed, "v2"));
    store(document(T::payment, 0, 20, S::completed, "v2", "VENDOR"));

    // Per party the three figures work out as paid, still owed and returned. For c1, paid is 300 +
    // 50 from the sales, the cancelled one left out, plus both payments whatever their party type
    // or status; owed is the pending sale's 700 less those 140, the converted sale not being open;
    // returned is 60 + 30, the refunded return included.
    const struct {
        const char* party;
        bool supplier;
        CustomerStats expected;
    } cases[] = {
        { "c1", false, { Money::fromRupees(300 + 50 + 100 + 40), Money::fromRupees(700 - 140), Money::fromRupees(90) } },
        { "c2", false, { Money::fromRupees(0), Money::fromRupees(999), Money::fromRupees(0) } },
        { "c3", false, { Money::fromRupees(150), Money::fromRupees(0), Money::fromRupees(0) } }, // paid beyond what is owed: outstanding floors at 0
        { "v1", true, { Money::fromRupees(300), Money::fromRupees(500), Money::fromRupees(50) } },
        { "v2", true, { Money::fromRupees(120), Money::fromRupees(0), Money::fromRupees(0) } },
        { "nobody", false, { Money::fromRupees(0), Money::fromRupees(0), Money::fromRupees(0) } },
    };
    // v1 paid 200 on the purchase and 100 by payment and owes 800 − 200 − 100 = 500, its cancelled
    // purchase left out; v2's 120 paid is more than its 100, so it owes 0.
    for (const auto& c : cases) {
        const QString party = QString::fromUtf8(c.party);
        // Supplier stats come back in the same CustomerStats type as customer stats.
        const CustomerStats stats = c.supplier ? repo.getVendorStats(party).result()
                                               : repo.getCustomerStats(party).result();
        EXPECT_EQ(stats, c.expected) << c.party;
    }
}

} // namespace
