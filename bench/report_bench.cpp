// Times the per-product reports, the top products, the report statistics and the revenue chart
// over the seeded databases (argument 0: 100,000 transactions, 1: a million), each beside the
// statements the reports sent before the database kept sums, stepped through the bare SQLite C API.
#include "bench_database.h"
#include "report_floors.h"

#include "data/models/period_filter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// The benchmark argument, 0 or 1, selects the database size. novemberRepository also uses it to
// index its two-slot array.
int sizeOf(const benchmark::State& state)
{
    return int(state.range(0));
}

// Floor for the per-product reports: it runs report_floors' statement for the same period and
// size. order is the ORDER BY clause, for example "revenue - cogs DESC" for the profit report.
void bareProductSales(benchmark::State& state, PeriodFilter period, const char* order)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareProductSalesOnce(period, order, sizeOf(state)));
}

void bareTopProducts(benchmark::State& state, PeriodFilter period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareTopProductsOnce(period, sizeOf(state)));
}

void bareReportStats(benchmark::State& state, PeriodFilter period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareReportStatsOnce(period, sizeOf(state)));
}

void bareChart(benchmark::State& state, PeriodFilter period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareRevenueChartOnce(period, sizeOf(state)));
}

std::optional<DateRange> customFor(PeriodFilter period)
{
    // Only the custom period carries a range, the one from benchCustomDays; every other period
    // passes nullopt.
    return period == PeriodFilter::custom ? std::optional(benchCustomDays()) : std::nullopt;
}

void BM_PLReport(benchmark::State& state, PeriodFilter period)
{
    // Times until result() returns, so the wait for the repository's own thread is included. The
    // macro's UseRealTime measures wall time for that reason.
    TransactionRepository& repo = benchTransactionsAt(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.getPLReport(period, std::nullopt, customFor(period)).result().size());
}

void BM_SalesReport(benchmark::State& state, PeriodFilter period)
{
    TransactionRepository& repo = benchTransactionsAt(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.getSalesReport(period, std::nullopt, customFor(period)).result().size());
}

void BM_InventoryReport(benchmark::State& state)
{
    // No size argument: it always runs on benchTransactions' database.
    for (auto _ : state)
        benchmark::DoNotOptimize(benchTransactions().getInventoryReport().result().size());
}

void BM_Bare_InventoryReport(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareInventoryReportOnce());
}

void BM_TopProducts(benchmark::State& state, PeriodFilter period)
{
    TransactionRepository& repo = benchTransactionsAt(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.getTopProducts(period, customFor(period)).result().size());
}

void BM_ReportStats(benchmark::State& state, PeriodFilter period)
{
    TransactionRepository& repo = benchTransactionsAt(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.getReportStats(period, customFor(period)).result());
}

void BM_RevenueChart(benchmark::State& state, PeriodFilter period)
{
    TransactionRepository& repo = benchTransactionsAt(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.getRevenueChartData(period).result().size());
}

} // namespace

// Each runs `iterations` times per repetition at both sizes; the row-by-row statements of long
// periods at a million rows take seconds, so those repeat fewer times.
#define KESTOVA_REPORT_BENCH(name, iterations, ...)                                                                 \
    BENCHMARK_CAPTURE(__VA_ARGS__)->Name(#name)->Arg(0)->Arg(1)->Iterations(iterations)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime()
// Registers two benchmarks under one name. Size 0 gets the given iterations and five repetitions;
// size 1 gets one iteration and two repetitions, because the row-by-row statements at a million
// rows take seconds.
#define KESTOVA_REPORT_FLOOR(name, iterations, ...)                                                                 \
    BENCHMARK_CAPTURE(__VA_ARGS__)->Name(#name)->Arg(0)->Iterations(iterations)->Repetitions(5)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(__VA_ARGS__)->Name(#name)->Arg(1)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond)

// The short second argument (m, a, c, t, w, y) is only BENCHMARK_CAPTURE's label; Name replaces
// the registered name.
KESTOVA_REPORT_BENCH(BM_PLReport_ThisMonth, 5, BM_PLReport, m, PeriodFilter::thisMonth);
// Floor beside the profit report: the same period, ordered by revenue minus cost of goods.
KESTOVA_REPORT_FLOOR(BM_Bare_PLReport_ThisMonth, 5, bareProductSales, m, PeriodFilter::thisMonth, "revenue - cogs DESC");
KESTOVA_REPORT_BENCH(BM_PLReport_AllTime, 1, BM_PLReport, a, PeriodFilter::allTime);
KESTOVA_REPORT_FLOOR(BM_Bare_PLReport_AllTime, 1, bareProductSales, a, PeriodFilter::allTime, "revenue - cogs DESC");
KESTOVA_REPORT_BENCH(BM_SalesReport_ThisMonth, 5, BM_SalesReport, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_FLOOR(BM_Bare_SalesReport_ThisMonth, 5, bareProductSales, m, PeriodFilter::thisMonth, "revenue DESC");
KESTOVA_REPORT_BENCH(BM_SalesReport_AllTime, 1, BM_SalesReport, a, PeriodFilter::allTime);
KESTOVA_REPORT_FLOOR(BM_Bare_SalesReport_AllTime, 1, bareProductSales, a, PeriodFilter::allTime, "revenue DESC");
// Fixed at ten iterations and run at one size only, since the inventory report takes no period or
// size.
BENCHMARK(BM_InventoryReport)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_InventoryReport)->Iterations(10)->Repetitions(5)->Unit(benchmark::kMillisecond);
KESTOVA_REPORT_BENCH(BM_TopProducts_ThisMonth, 5, BM_TopProducts, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_FLOOR(BM_Bare_TopProducts_ThisMonth, 5, bareTopProducts, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_BENCH(BM_TopProducts_AllTime, 1, BM_TopProducts, a, PeriodFilter::allTime);
KESTOVA_REPORT_FLOOR(BM_Bare_TopProducts_AllTime, 1, bareTopProducts, a, PeriodFilter::allTime);
// The custom range is benchCustomDays, the same range for the repository call and its floor.
KESTOVA_REPORT_BENCH(BM_TopProducts_Custom, 2, BM_TopProducts, c, PeriodFilter::custom);
KESTOVA_REPORT_FLOOR(BM_Bare_TopProducts_Custom, 2, bareTopProducts, c, PeriodFilter::custom);
KESTOVA_REPORT_BENCH(BM_ReportStats_AllTime, 5, BM_ReportStats, a, PeriodFilter::allTime);
KESTOVA_REPORT_FLOOR(BM_Bare_ReportStats_AllTime, 5, bareReportStats, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_ReportStats_Custom, 5, BM_ReportStats, c, PeriodFilter::custom);
KESTOVA_REPORT_FLOOR(BM_Bare_ReportStats_Custom, 5, bareReportStats, c, PeriodFilter::custom);
// Each chart benchmark is paired with a floor for the same period, so every repository time has
// its bare statement beside it.
KESTOVA_REPORT_BENCH(BM_RevenueChart_Today, 20, BM_RevenueChart, t, PeriodFilter::today);
KESTOVA_REPORT_FLOOR(BM_Bare_RevenueChart_Today, 20, bareChart, t, PeriodFilter::today);
KESTOVA_REPORT_BENCH(BM_RevenueChart_ThisWeek, 20, BM_RevenueChart, w, PeriodFilter::thisWeek);
KESTOVA_REPORT_FLOOR(BM_Bare_RevenueChart_ThisWeek, 20, bareChart, w, PeriodFilter::thisWeek);
KESTOVA_REPORT_BENCH(BM_RevenueChart_ThisMonth, 10, BM_RevenueChart, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_FLOOR(BM_Bare_RevenueChart_ThisMonth, 10, bareChart, m, PeriodFilter::thisMonth);
KESTOVA_REPORT_BENCH(BM_RevenueChart_ThisYear, 5, BM_RevenueChart, y, PeriodFilter::thisYear);
KESTOVA_REPORT_FLOOR(BM_Bare_RevenueChart_ThisYear, 5, bareChart, y, PeriodFilter::thisYear);
KESTOVA_REPORT_BENCH(BM_RevenueChart_AllTime, 5, BM_RevenueChart, a, PeriodFilter::allTime);
KESTOVA_REPORT_FLOOR(BM_Bare_RevenueChart_AllTime, 5, bareChart, a, PeriodFilter::allTime);
KESTOVA_REPORT_BENCH(BM_RevenueChart_Custom, 5, BM_RevenueChart, c, PeriodFilter::custom);
KESTOVA_REPORT_FLOOR(BM_Bare_RevenueChart_Custom, 5, bareChart, c, PeriodFilter::custom);

namespace {

// Periods that do not end with a year, as they stand in November: This Year (ten whole months
// and the days of this one) and five years to today picked as a custom range (days, a month,
// four whole years, ten months and days again).
const QDateTime novemberEvening(QDate(2025, 11, 20), QTime(18, 0));

TransactionRepository& novemberRepository(int size)
{
    // One repository per size, built on first use and kept for the rest of the run. size must be 0
    // or 1 to index the array.
    static std::array<std::unique_ptr<TransactionRepository>, 2> repositories;
    auto& repository = repositories[std::size_t(size)];
    if (!repository)
        repository = std::make_unique<TransactionRepository>(benchDatabaseAt(size), [] { return novemberEvening; });
    return *repository;
}

void BM_SalesReportInNovember(benchmark::State& state, PeriodFilter period)
{
    TransactionRepository& repo = novemberRepository(sizeOf(state));
    // Only the custom period gets a range: exactly five years, from start of day to start of day,
    // ending on the fixed day.
    const std::optional<DateRange> fiveYears = period == PeriodFilter::custom
        ? std::optional(DateRange { QDate(2020, 11, 20).startOfDay(), QDate(2025, 11, 20).startOfDay() })
        : std::nullopt;
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.getSalesReport(period, std::nullopt, fiveYears).result().size());
}

} // namespace

// This Year under the fixed clock: ten whole months plus the days of the current one.
KESTOVA_REPORT_BENCH(BM_SalesReport_ThisYearInNovember, 3, BM_SalesReportInNovember, y, PeriodFilter::thisYear);
// Five-year custom range ending on the fixed day, split into days, a month, whole years, months
// and days again.
KESTOVA_REPORT_BENCH(BM_SalesReport_FiveYearsToNovember, 3, BM_SalesReportInNovember, c, PeriodFilter::custom);
