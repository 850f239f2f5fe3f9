/*
 * Checks the period filters against a fixed clock. Each range test hands dateRange a Clock that
 * always returns one chosen moment, so the expected start and end depend only on the case table. A
 * range runs from the midnight that opens the period to the midnight after the clock's own day.
 * The labels and the order of the report statistics' keys are checked against fixed lists.
 */
#include "data/models/period_filter.h"
#include "data/models/report_stats.h"

#include <gtest/gtest.h>

namespace {

// Captures the moment by value, so every call returns the same time and no result depends on when
// the test runs.
Clock clockAt(const QDateTime& now)
{
    return [now] { return now; };
}

// With the defaults, local(2025, 3, 7) is the midnight that opens 7 March, which is how every
// expected start and end is written.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

TEST(PeriodFilterRange, StartsAndEndsAtMidnights)
{
    // The end is the midnight after the clock's day, not the end of the period: thisYear on 15
    // June ends at 16 June, and thisMonth on 1 March ends at 2 March.
    const struct {
        PeriodFilter period;
        QDateTime now;
        QDateTime start;
        QDateTime end;
    } cases[] = {
        { PeriodFilter::today, local(2025, 3, 7, 14, 5), local(2025, 3, 7), local(2025, 3, 8) },
        { PeriodFilter::today, local(2025, 12, 31, 23, 59, 59, 999), local(2025, 12, 31), local(2026, 1, 1) },
        // Sunday 9 March 2025: the week began on Monday the 3rd.
        { PeriodFilter::thisWeek, local(2025, 3, 9, 23), local(2025, 3, 3), local(2025, 3, 10) },
        // A Monday starts its own week.
        { PeriodFilter::thisWeek, local(2025, 3, 10, 0, 0, 1), local(2025, 3, 10), local(2025, 3, 11) },
        // Wednesday 2 April 2025: the Monday lies in March.
        { PeriodFilter::thisWeek, local(2025, 4, 2, 8), local(2025, 3, 31), local(2025, 4, 3) },
        // Thursday 1 January 2026: the Monday lies in the previous year.
        { PeriodFilter::thisWeek, local(2026, 1, 1, 12), local(2025, 12, 29), local(2026, 1, 2) },
        { PeriodFilter::thisMonth, local(2024, 2, 29, 10), local(2024, 2, 1), local(2024, 3, 1) },
        { PeriodFilter::thisMonth, local(2025, 3, 1, 0), local(2025, 3, 1), local(2025, 3, 2) },
        { PeriodFilter::thisYear, local(2025, 6, 15, 9), local(2025, 1, 1), local(2025, 6, 16) },
    };
    for (const auto& c : cases) {
        const auto range = dateRange(c.period, clockAt(c.now));
        // Uses ASSERT rather than EXPECT because the next two lines dereference the optional
        // range.
        ASSERT_TRUE(range.has_value()) << label(c.period).toStdString();
        EXPECT_EQ(range->start, c.start) << label(c.period).toStdString() << " " << c.now.toString().toStdString();
        EXPECT_EQ(range->end, c.end) << label(c.period).toStdString() << " " << c.now.toString().toStdString();
    }
}

// Neither of these periods has a range computed from the clock, so dateRange must return no value
// for them.
TEST(PeriodFilterRange, AllTimeAndCustomHaveNoRange)
{
    EXPECT_FALSE(dateRange(PeriodFilter::allTime, clockAt(local(2025, 3, 7))).has_value());
    EXPECT_FALSE(dateRange(PeriodFilter::custom, clockAt(local(2025, 3, 7))).has_value());
}

TEST(PeriodFilterRange, LabelsInChipOrder)
{
    const QStringList labels { "Today", "This Week", "This Month", "This Year", "All Time", "Custom" };
    // Both the count and the order of allPeriodFilters must match the chip labels, so a new filter
    // needs a label here too.
    ASSERT_EQ(allPeriodFilters().size(), labels.size());
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(label(allPeriodFilters()[i]), labels[i]);
}

TEST(ReportStatsEntries, KeysInFixedOrder)
{
    // Amounts 1 to 7 in constructor order let the loop check that each key in entries is paired
    // with the matching field, as entry i carries i + 1 rupees.
    const ReportStats stats { Money::fromRupees(1), Money::fromRupees(2), Money::fromRupees(3), Money::fromRupees(4),
                              Money::fromRupees(5), Money::fromRupees(6), Money::fromRupees(7) };
    const QStringList keys { "totalSales", "totalPurchase", "received", "totalReturns", "toCollect", "toPay",
                             "netRevenue" };
    const auto entries = stats.entries();
    ASSERT_EQ(entries.size(), keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(entries[i].first, keys[i]);
        EXPECT_EQ(entries[i].second.rupees(), i + 1);
    }
}

} // namespace
