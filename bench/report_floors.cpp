/*
 * Builds the reports' statements as plain SQL and steps each once on the read-only raw connection
 * of the database that `size` picks, returning the summed checksum of what was read. A period
 * becomes two ISO bounds through reportRange under the benchmarks' fixed clock. No range means no
 * bounds, and the statement is then built without its period condition. The revenue chart is
 * stepped once per bucket computed here, and bareReportsPageOnce adds the six lists together.
 */
#include "report_floors.h"

#include "bench_database.h"

#include "core/utils/clock.h"

#include <string>
#include <vector>

namespace {

// Bounds use the same TimeText form the seeding stores in created_at, so the half-open conditions
// compare correctly as text.
std::string iso(const QDateTime& t)
{
    return TimeText::toIso(t).toStdString();
}

// Gives start, then end, for the two placeholders of the period condition; the custom period takes
// benchCustomDays. When reportRange gives no range the vector is empty, and callers then leave the
// condition out, so placeholders and bound values agree in number.
std::vector<std::string> boundsOf(PeriodFilter period)
{
    const std::optional<DateRange> range = reportRange(period, benchCustomDays(), benchClockNow);
    if (!range)
        return {};
    return { iso(range->start), iso(range->end) };
}

// The repository's grouped statement over sale lines, with or without the period condition.
std::string productSalesSql(bool withPeriod, const char* order)
{
    // The period condition lands inside WHERE, before GROUP BY. `order` is appended as raw SQL, so
    // callers pass a whole ordering such as "revenue - cogs DESC". A missing buy price counts as 0
    // in cogs.
    return std::string("SELECT i.product_name, COALESCE(c.name, 'Uncategorized'), SUM(i.total) AS revenue, "
                       "SUM(i.quantity * COALESCE(p.buy_price, 0)) AS cogs, SUM(i.quantity) "
                       "FROM transaction_items i JOIN transactions t ON t.id = i.transaction_id "
                       "LEFT JOIN products p ON p.id = i.product_id LEFT JOIN categories c ON c.id = p.category_id "
                       "WHERE t.type = 'SALE' AND t.status <> 'CANCELLED'")
        + (withPeriod ? " AND t.created_at >= ? AND t.created_at < ?" : "")
        + " GROUP BY i.product_id, i.product_name ORDER BY " + order;
}

std::string topProductsSql(bool withPeriod)
{
    return std::string("SELECT i.product_name, SUM(i.total) AS revenue FROM transaction_items i "
                       "JOIN transactions t ON t.id = i.transaction_id WHERE t.type = 'SALE' AND t.status <> 'CANCELLED'")
        + (withPeriod ? " AND t.created_at >= ? AND t.created_at < ?" : "")
        + " GROUP BY i.product_id, i.product_name ORDER BY revenue DESC LIMIT 10";
}

// The chart's buckets at the benchmarks' clock (Wednesday 31 December 2025, 21:00).
std::vector<std::vector<std::string>> chartBuckets(PeriodFilter period)
{
    // Today gives six one-hour buckets ending with the clock's hour: at 21:00, hours 16 through
    // 21, the last running to 22:00.
    const QDateTime now = benchClockNow();
    const QDate today = now.date();
    std::vector<std::vector<std::string>> buckets;
    const auto add = [&](const QDateTime& start, const QDateTime& end) { buckets.push_back({ iso(start), iso(end) }); };
    switch (period) {
    case PeriodFilter::today:
        for (int hour = now.time().hour() - 5; hour <= now.time().hour(); ++hour)
            add(QDateTime(today, QTime(hour, 0)), QDateTime(today, QTime(hour, 0)).addSecs(3600));
        break;
    case PeriodFilter::thisWeek:
        for (int d = 0; d < 7; ++d) {
            // Qt numbers Monday 1 through Sunday 7, so 1 - dayOfWeek steps back to Monday: on a
            // Wednesday (3) the first bucket starts two days earlier.
            const QDate day = today.addDays(1 - today.dayOfWeek() + d);
            add(day.startOfDay(), day.addDays(1).startOfDay());
        }
        break;
    case PeriodFilter::thisMonth:
        for (int i = 1; i <= 5; ++i) {
            const QDate first(today.year(), today.month(), 1);
            // Buckets start on days 1, 8, 15, 22 and 29; the cap qMin(35, 31) makes the fifth end
            // 31 days after the first.
            add(first.addDays(7 * i - 7).startOfDay(), first.addDays(qMin(7 * i, 31)).startOfDay());
        }
        break;
    default:
        // All time, custom and any other period fall here: the twelve calendar months of the
        // clock's year.
        for (int month = 1; month <= 12; ++month) {
            const QDate first(today.year(), month, 1);
            add(first.startOfDay(), first.addMonths(1).startOfDay());
        }
    }
    return buckets;
}

} // namespace

const DateRange& benchCustomDays()
{
    // Built once on the first call; every caller gets the same object.
    static const DateRange days { QDateTime(QDate(2025, 10, 1), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(0, 0)) };
    return days;
}

std::size_t bareProductSalesOnce(PeriodFilter period, const char* order, int size)
{
    const std::vector<std::string> bounds = boundsOf(period);
    return benchStepAllAt(size, productSalesSql(!bounds.empty(), order).c_str(), bounds);
}

std::size_t bareTopProductsOnce(PeriodFilter period, int size)
{
    const std::vector<std::string> bounds = boundsOf(period);
    return benchStepAllAt(size, topProductsSql(!bounds.empty()).c_str(), bounds);
}

std::size_t bareReportStatsOnce(PeriodFilter period, int size)
{
    const std::vector<std::string> bounds = boundsOf(period);
    return benchStepAllAt(size, benchReportStatsSql(!bounds.empty()).c_str(), bounds)
        + benchStepAllAt(size, benchOpenBalancesSql());
}

std::size_t bareRevenueChartOnce(PeriodFilter period, int size)
{
    static const char* const sql = "SELECT COALESCE(SUM(paid_amount), 0) FROM transactions "
                                   "WHERE type = 'SALE' AND status <> 'CANCELLED' AND created_at >= ? AND created_at < ?";
    std::size_t sum = 0;
    // One statement per bucket, each prepared, bound and finalized on its own: a year runs twelve,
    // a week seven.
    for (const auto& bounds : chartBuckets(period))
        sum += benchStepAllAt(size, sql, bounds);
    return sum;
}

std::size_t bareInventoryReportOnce(int size)
{
    static const char* const sql = "SELECT p.id, p.name, COALESCE(c.name, 'Uncategorized'), p.stock, "
                                   "COALESCE(p.buy_price, 0), p.price, COALESCE(p.min_stock, 0) FROM products p "
                                   "LEFT JOIN categories c ON c.id = p.category_id ORDER BY p.name, p.rowid";
    return benchStepAllAt(size, sql);
}

std::size_t bareReportsPageOnce(PeriodFilter period, int size)
{
    // The sales list runs twice, in profit and in revenue order; inventory takes no period.
    return bareReportStatsOnce(period, size) + bareTopProductsOnce(period, size) + bareRevenueChartOnce(period, size)
        + bareProductSalesOnce(period, "revenue - cogs DESC", size) + bareProductSalesOnce(period, "revenue DESC", size)
        + bareInventoryReportOnce(size);
}
