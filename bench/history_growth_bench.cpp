// The first screens whose rows are the same at both sizes, at 100,000 and at a million
// transactions (argument 0 and 1): the reports page's reads for Today and for All Time, a
// customer of 20,000 documents, a supplier of 5,000, and the quotations list. Each beside its
// floor: the very statements it sent, captured once and stepped through the bare SQLite C API, so
// that what the program adds to its SQL shows apart from what the SQL itself costs. The summary at
// the end of the run prints each one's growth from 100k to 1M.
//
// The two parties are added to a fresh copy of each seeded file and handed the same number of its
// documents of 2023-2025, a span both files hold at the same daily rate, so the pages show the
// same rows at both sizes.
#include "bench_database.h"

#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "data/repositories/customer_repository.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"

#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int growthCustomerDocuments = 20'000;
constexpr int growthSupplierDocuments = 5'000;

struct GrowthFile {
    std::unique_ptr<DatabaseHelper> helper;
    std::unique_ptr<TransactionRepository> transactions;
    std::unique_ptr<CustomerRepository> customers;
    std::unique_ptr<VendorRepository> vendors;
    sqlite3* bare = nullptr;
    QString customer;
    QString supplier;

    ~GrowthFile()
    {
        sqlite3_close(bare);
        transactions.reset();
        customers.reset();
        vendors.reset();
        if (helper)
            helper->shutdown();
    }
};

std::array<std::unique_ptr<GrowthFile>, 2> growthFiles;

// Hands `count` of the seeded documents of 2023-2025 (a span both files hold at the same daily
// rate) to the party, evenly spread over the span: the party's documents lie among everyone
// else's in the file, as a busy party's do, a few to a page of the table.
void handDocumentsTo(GrowthFile& file, const QString& party, const QString& name, const QString& kinds, int count)
{
    file.helper->transaction([&](QSqlDatabase& db) {
        Sql::exec(db,
                  QStringLiteral("UPDATE transactions SET party_id = ?, party_name = ? WHERE rowid IN ("
                                 "SELECT r FROM (SELECT rowid AS r, row_number() OVER (ORDER BY created_at, rowid) AS n, "
                                 "count(*) OVER () AS c FROM transactions WHERE created_at >= '2023-01-01' AND %1) "
                                 "WHERE (n * %2) / c <> ((n - 1) * %2) / c)")
                      .arg(kinds)
                      .arg(count),
                  { party, name });
    }).waitForFinished();
}

GrowthFile& growthFile(int size)
{
    auto& file = growthFiles[std::size_t(size)];
    if (file)
        return *file;
    if (!growthFiles[0] && !growthFiles[1])
        benchCloseAtEnd([] {
            for (auto& open : growthFiles)
                open.reset();
        });
    file = std::make_unique<GrowthFile>();
    const QString path = benchFreshCopyAt(size, QStringLiteral("history_growth_%1").arg(size));
    file->helper = std::make_unique<DatabaseHelper>(path);
    const Clock clock = [] { return benchClockNow(); };
    file->transactions = std::make_unique<TransactionRepository>(*file->helper, clock);
    file->customers = std::make_unique<CustomerRepository>(*file->helper, clock);
    file->vendors = std::make_unique<VendorRepository>(*file->helper, clock);
    Customer customer;
    customer.name = QStringLiteral("Growth Retail");
    file->customer = file->customers->insertCustomer(customer).result().id;
    Vendor vendor;
    vendor.name = QStringLiteral("Growth Wholesale");
    file->supplier = file->vendors->insertVendor(vendor).result().id;
    handDocumentsTo(*file, file->customer, customer.name,
                    QStringLiteral("(type IN ('SALE', 'RETURN', 'QUOTATION') AND party_id IN (SELECT id FROM customers) "
                                   "OR type = 'PAYMENT' AND party_type = 'CUSTOMER')"),
                    growthCustomerDocuments);
    handDocumentsTo(*file, file->supplier, vendor.name,
                    QStringLiteral("(type = 'PURCHASE' OR type = 'PAYMENT' AND party_type = 'VENDOR')"),
                    growthSupplierDocuments);
    file->helper->runSync([](QSqlDatabase& db) { Sql::exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); });
    sqlite3_open_v2(path.toUtf8().constData(), &file->bare, SQLITE_OPEN_READONLY, nullptr);
    return *file;
}

// What a page reads, as it starts its reads (futures on the database thread), waited for.
enum class GrowthScreen { reportsToday, reportsAllTime, customer, supplier, quotations };

std::size_t readScreen(GrowthFile& file, GrowthScreen screen)
{
    TransactionRepository& repo = *file.transactions;
    std::size_t rows = 0;
    const auto reports = [&](PeriodFilter period) {
        auto stats = repo.getReportStats(period);
        auto top = repo.getTopProducts(period);
        auto chart = repo.getRevenueChartData(period);
        auto pl = repo.getPLReport(period);
        auto sales = repo.getSalesReport(period);
        auto inventory = repo.getInventoryReport();
        benchmark::DoNotOptimize(stats.result());
        rows = std::size_t(top.result().size() + chart.result().size() + pl.result().size() + sales.result().size()
                           + inventory.result().size());
    };
    const auto party = [&](const QString& id, bool customer, std::vector<std::optional<TransactionType>> chips) {
        auto figures = customer ? repo.getCustomerStats(id) : repo.getVendorStats(id);
        QList<QFuture<TransactionPage>> pages;
        for (const std::optional<TransactionType>& type : chips) {
            TransactionListQuery query;
            query.partyId = id;
            query.type = type;
            pages.append(repo.getTransactionPage(query, std::nullopt, PageSide::olderThan, 100));
        }
        if (customer)
            benchmark::DoNotOptimize(file.customers->getCustomer(id).result());
        else
            benchmark::DoNotOptimize(file.vendors->getVendor(id).result());
        benchmark::DoNotOptimize(figures.result());
        for (QFuture<TransactionPage>& page : pages)
            rows += std::size_t(page.result().rows.size());
    };
    switch (screen) {
    case GrowthScreen::reportsToday: reports(PeriodFilter::today); break;
    case GrowthScreen::reportsAllTime: reports(PeriodFilter::allTime); break;
    case GrowthScreen::customer:
        party(file.customer, true, { std::nullopt, TransactionType::sale, TransactionType::payment, TransactionType::returnTx });
        break;
    case GrowthScreen::supplier:
        party(file.supplier, false, { std::nullopt, TransactionType::purchase, TransactionType::payment });
        break;
    case GrowthScreen::quotations: {
        TransactionListQuery query;
        query.type = TransactionType::quotation;
        rows = std::size_t(repo.getTransactionPage(query, std::nullopt, PageSide::olderThan, 100).result().rows.size());
        break;
    }
    }
    return rows;
}

std::mutex growthCaptureMutex;
std::vector<std::string>* growthCaptured = nullptr;

int captureStatement(unsigned, void*, void* statement, void*)
{
    std::lock_guard lock(growthCaptureMutex);
    if (growthCaptured) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql)
            growthCaptured->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

// The statements a screen's reads sent, in their order, with their values in their text.
std::vector<std::string> statementsOf(GrowthFile& file, GrowthScreen screen)
{
    std::vector<std::string> sent;
    {
        std::lock_guard lock(growthCaptureMutex);
        growthCaptured = &sent;
    }
    file.helper->runSync([](QSqlDatabase& db) {
        sqlite3_trace_v2(Sql::handleOf(db), SQLITE_TRACE_PROFILE, captureStatement, nullptr);
    });
    readScreen(file, screen);
    file.helper->runSync([](QSqlDatabase& db) { sqlite3_trace_v2(Sql::handleOf(db), 0, nullptr, nullptr); });
    std::lock_guard lock(growthCaptureMutex);
    growthCaptured = nullptr;
    return sent;
}

std::size_t stepGrowthStatement(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        return 0;
    std::size_t sum = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            sum += sqlite3_column_type(stmt, c) == SQLITE_TEXT ? std::size_t(sqlite3_column_bytes(stmt, c))
                                                               : std::size_t(sqlite3_column_double(stmt, c) != 0.0);
    }
    sqlite3_finalize(stmt);
    return sum;
}

void BM_Growth(benchmark::State& state, GrowthScreen screen)
{
    GrowthFile& file = growthFile(int(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state)
        rows = readScreen(file, screen);
    state.counters["rows"] = double(rows);
}

// The same from a cold start: the file's pages dropped from the kernel's cache and the
// connection's own, as when the program opens a large file it has not read for a while. Pages
// read one by one then come from the disk: what reads a row per document costs the most here.
void BM_GrowthCold(benchmark::State& state, GrowthScreen screen)
{
    GrowthFile& file = growthFile(int(state.range(0)));
    const QString path = file.helper->runSync([](QSqlDatabase& db) {
        Sql::exec(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        return db.databaseName();
    });
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        file.helper->runSync([](QSqlDatabase& db) { Sql::exec(db, QStringLiteral("PRAGMA shrink_memory")); });
        QFile cached(path);
        if (cached.open(QIODevice::ReadOnly)) {
            ::posix_fadvise(cached.handle(), 0, 0, POSIX_FADV_DONTNEED);
            cached.close();
        }
        state.ResumeTiming();
        rows = readScreen(file, screen);
    }
    state.counters["rows"] = double(rows);
}

void BM_Bare_Growth(benchmark::State& state, GrowthScreen screen)
{
    GrowthFile& file = growthFile(int(state.range(0)));
    const std::vector<std::string> sent = statementsOf(file, screen);
    for (auto _ : state) {
        std::size_t sum = 0;
        for (const std::string& sql : sent)
            sum += stepGrowthStatement(file.bare, sql);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["statements"] = double(sent.size());
}

} // namespace

#define KESTOVA_GROWTH_BENCH(name, screen)                                                                         \
    BENCHMARK_CAPTURE(BM_Growth, name, screen)->Name("BM_Growth_" #name)->Arg(0)->Arg(1)->Repetitions(7)           \
        ->Unit(benchmark::kMillisecond)->UseRealTime();                                                            \
    BENCHMARK_CAPTURE(BM_Bare_Growth, name, screen)->Name("BM_Bare_Growth_" #name)->Arg(0)->Arg(1)->Repetitions(7) \
        ->Unit(benchmark::kMillisecond)->UseRealTime()

#define KESTOVA_GROWTH_COLD_BENCH(name, screen)                                                                    \
    BENCHMARK_CAPTURE(BM_GrowthCold, name, screen)->Name("BM_GrowthCold_" #name)->Arg(0)->Arg(1)->Iterations(1)    \
        ->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime()

KESTOVA_GROWTH_BENCH(ReportsToday, GrowthScreen::reportsToday);
KESTOVA_GROWTH_BENCH(ReportsAllTime, GrowthScreen::reportsAllTime);
KESTOVA_GROWTH_BENCH(Customer20k, GrowthScreen::customer);
KESTOVA_GROWTH_BENCH(Supplier5k, GrowthScreen::supplier);
KESTOVA_GROWTH_BENCH(Quotations, GrowthScreen::quotations);
KESTOVA_GROWTH_COLD_BENCH(ReportsToday, GrowthScreen::reportsToday);
KESTOVA_GROWTH_COLD_BENCH(ReportsAllTime, GrowthScreen::reportsAllTime);
KESTOVA_GROWTH_COLD_BENCH(Customer20k, GrowthScreen::customer);
KESTOVA_GROWTH_COLD_BENCH(Supplier5k, GrowthScreen::supplier);
KESTOVA_GROWTH_COLD_BENCH(Quotations, GrowthScreen::quotations);
