// Times the per-product reports, the top products, the report statistics and the revenue chart
// over the seeded database, each beside the same statements stepped through the bare SQLite C API.
#include "bench_database.h"

#include "data/models/period_filter.h"

#include <benchmark/benchmark.h>

namespace {

// The days picked for the custom period: the last quarter of the seeded span.
const DateRange customDays { QDateTime(QDate(2025, 10, 1), QTime(0, 0)), QDateTime(QDate(2025, 12, 31), QTime(0, 0)) };

std::string iso(const QDateTime& t)
{
    return TimeText::toIso(t).toStdString();
}

std::vector<std::string> boundsOf(PeriodFilter period)
{
    const std::optional<DateRange> range = reportRange(period, customDays, benchClockNow);
    if (!range)
        return {};
    return { iso(range->start), iso(range->end) };
}

// The repository's grouped statement over sale lines, with or without the period condition.
std::string productSalesSql(bool withPeriod, const char* order)
{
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

void bareProductSales(benchmark::State& state, PeriodFilter period, const char* order)
{
    const std::vector<std::string> bounds = boundsOf(period);
    const std::string sql = productSalesSql(!bounds.empty(), order);
    for (auto _ : state)
        benchmark::DoNotOptimize(benchStepAll(sql.c_str(), bounds));
}

void bareTopProducts(benchmark::State& state, PeriodFilter period)
{
    const std::vector<std::string> bounds = boundsOf(period);
    const std::string sql = topProductsSql(!bounds.empty());
    for (auto _ : state)
        benchmark::DoNotOptimize(benchStepAll(sql.c_str(), bounds));
}

void bareReportStats(benchmark::State& state, PeriodFilter period)
{
    const std::vector<std::string> bounds = boundsOf(period);
    const std::string sql = benchReportStatsSql(!bounds.empty());
    for (auto _ : state) {
        benchmark::DoNotOptimize(benchStepAll(sql.c_str(), bounds));
        benchmark::DoNotOptimize(benchStepAll(benchOpenBalancesSql()));
    }
}

// The chart's buckets at the benchmarks' clock (Wednesday 31 December 2025, 21:00).
std::vector<std::vector<std::string>> chartBuckets(PeriodFilter period)
{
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
            const QDate day = today.addDays(1 - today.dayOfWeek() + d);
            add(day.startOfDay(), day.addDays(1).startOfDay());
        }
        break;
    case PeriodFilter::thisMonth:
        for (int i = 1; i <= 5; ++i) {
            const QDate first(today.year(), today.month(), 1);
            add(first.addDays(7 * i - 7).startOfDay(), first.addDays(qMin(7 * i, 31)).startOfDay());
        }
        break;
    default:
        for (int month = 1; month <= 12; ++month) {
            const QDate first(today.year(), month, 1);
            add(first.startOfDay(), first.addMonths(1).startOfDay());
        }
    }
    return buckets;
}

void bareChart(benchmark::State& state, PeriodFilter period)
{
    static const char* const sql = "SELECT COALESCE(SUM(paid_amount), 0) FROM transactions "
                                   "WHERE type = 'SALE' AND status <> 'CANCELLED' AND created_at >= ? AND created_at < ?";
    const auto buckets = chartBuckets(period);
    for (auto _ : state)
        for (const auto& bounds : buckets)
            benchmark::DoNotOptimize(benchStepAll(sql, bounds));
}

std::optional<DateRange> customFor(PeriodFilter period)
{
    return period == PeriodFilter::custom ? std::optional(customDays) : std::nullopt;
}

void BM_PLReport(benchmark::State& state, PeriodFilter period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(benchTransactions().getPLReport(period, std::nullopt, customFor(period)).result().size());
}

void BM_SalesReport(benchmark::State& state, PeriodFilter period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            benchTransactions().getSalesReport(period, std::nullopt, customFor(period)).result().size());
}

void BM_InventoryReport(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(benchTransactions().getInventoryReport().result().size());
}

void BM_Bare_InventoryReport(benchmark::State& state)
{
    static const char* const sql = "SELECT p.id, p.name, COALESCE(c.name, 'Uncategorized'), p.stock, "
                                   "COALESCE(p.buy_price, 0), p.price, COALESCE(p.min_stock, 0) FROM products p "
                                   "LEFT JOIN categories c ON c.id = p.category_id ORDER BY p.name, p.rowid";
    for (auto _ : state)
        benchmark::DoNotOptimize(benchStepAll(sql));
}

void BM_TopProducts(benchmark::State& state, PeriodFilter period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(benchTransactions().getTopProducts(period, customFor(period)).result().size());
}

void BM_ReportStats(benchmark::State& state, PeriodFilter period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(benchTransactions().getReportStats(period, customFor(period)).result());
}

void BM_RevenueChart(benchmark::State& state, PeriodFilter period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(benchTransactions().getRevenueChartData(period).result().size());
}

} // namespace

// Each runs `iterations` times per repetition; the slow all-time lists once.
#define KESTOVA_REPORT_BENCH(name, iterations, ...)                                                                 \
    BENCHMARK_CAPTURE(__VA_ARGS__)->Name(#name)->Iterations(iterations)->Repetitions(5)->Unit(benchmark::kMillisecond)

KESTOVA_REPORT_BENCH(BM_PLReport_ThisMonth, 5, BM_PLReport, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_BENCH(BM_Bare_PLReport_ThisMonth, 5, bareProductSales, m, PeriodFilter::thisMonth, "revenue - cogs DESC");
KESTOVA_REPORT_BENCH(BM_PLReport_AllTime, 1, BM_PLReport, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_Bare_PLReport_AllTime, 1, bareProductSales, a, PeriodFilter::allTime, "revenue - cogs DESC");
KESTOVA_REPORT_BENCH(BM_SalesReport_ThisMonth, 5, BM_SalesReport, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_BENCH(BM_Bare_SalesReport_ThisMonth, 5, bareProductSales, m, PeriodFilter::thisMonth, "revenue DESC");
KESTOVA_REPORT_BENCH(BM_SalesReport_AllTime, 1, BM_SalesReport, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_Bare_SalesReport_AllTime, 1, bareProductSales, a, PeriodFilter::allTime, "revenue DESC");
BENCHMARK(BM_InventoryReport)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_InventoryReport)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
KESTOVA_REPORT_BENCH(BM_TopProducts_ThisMonth, 5, BM_TopProducts, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_BENCH(BM_Bare_TopProducts_ThisMonth, 5, bareTopProducts, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_BENCH(BM_TopProducts_AllTime, 1, BM_TopProducts, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_Bare_TopProducts_AllTime, 1, bareTopProducts, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_TopProducts_Custom, 2, BM_TopProducts, c, PeriodFilter::custom);
KESTOVA_REPORT_BENCH(BM_Bare_TopProducts_Custom, 2, bareTopProducts, c, PeriodFilter::custom);
KESTOVA_REPORT_BENCH(BM_ReportStats_AllTime, 5, BM_ReportStats, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_Bare_ReportStats_AllTime, 5, bareReportStats, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_ReportStats_Custom, 5, BM_ReportStats, c, PeriodFilter::custom);
KESTOVA_REPORT_BENCH(BM_Bare_ReportStats_Custom, 5, bareReportStats, c, PeriodFilter::custom);
KESTOVA_REPORT_BENCH(BM_RevenueChart_Today, 20, BM_RevenueChart, t, PeriodFilter::today);
KESTOVA_REPORT_BENCH(BM_Bare_RevenueChart_Today, 20, bareChart, t, PeriodFilter::today);
KESTOVA_REPORT_BENCH(BM_RevenueChart_ThisWeek, 20, BM_RevenueChart, w, PeriodFilter::thisWeek);
KESTOVA_REPORT_BENCH(BM_Bare_RevenueChart_ThisWeek, 20, bareChart, w, PeriodFilter::thisWeek);
KESTOVA_REPORT_BENCH(BM_RevenueChart_ThisMonth, 10, BM_RevenueChart, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_BENCH(BM_Bare_RevenueChart_ThisMonth, 10, bareChart, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_BENCH(BM_RevenueChart_ThisYear, 5, BM_RevenueChart, y, PeriodFilter::thisYear);
KESTOVA_REPORT_BENCH(BM_Bare_RevenueChart_ThisYear, 5, bareChart, y, PeriodFilter::thisYear);
KESTOVA_REPORT_BENCH(BM_RevenueChart_AllTime, 5, BM_RevenueChart, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_Bare_RevenueChart_AllTime, 5, bareChart, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_RevenueChart_Custom, 5, BM_RevenueChart, c, PeriodFilter::custom);
KESTOVA_REPORT_BENCH(BM_Bare_RevenueChart_Custom, 5, bareChart, c, PeriodFilter::custom);
