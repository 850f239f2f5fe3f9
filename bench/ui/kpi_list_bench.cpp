// Times the paged transaction lists (the dashboard's three figure lists and the quotations page)
// over the databases kestova_bench seeds (100,000 and, argument 1, 1,000,000 transactions):
// from the page's first fetch to its first screenful painted, beside the bare SQL of that first
// read; the longest UI-thread pause while "Received" is scrolled to its end by screenfuls at a
// million rows; and the peak resident memory of a process that opened the counter and then
// visited every page at a million rows (run alone: --benchmark_filter=VisitEveryPage). The same
// first screen is timed for the pages of the busiest seeded customer and supplier, beside the
// bare SQL of their first reads.

#include "ui/theme/app_theme.h"
#include "ui/kit/navigator.h"
#include "data/database/database_helper.h"
#include "providers/provider_scope.h"
#include "screens/home/home_screen.h"
#include "screens/home/kpi_detail_screen.h"
#include "screens/customers/customer_detail_screen.h"
#include "screens/home/kpi_transaction_model.h"
#include "screens/quotations/quotation_list_model.h"
#include "screens/quotations/quotations_screen.h"
#include "screens/suppliers/supplier_detail_screen.h"
#include "ui_bench_databases.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

const QDateTime benchNow(QDate(2025, 12, 31), QTime(20, 0));

struct Database {
    QString path;
    std::unique_ptr<DatabaseHelper> helper;
    sqlite3* bare = nullptr;
};
std::array<std::unique_ptr<Database>, 2> databases; // 100k, 1M (absent when not seeded)

Database* databaseAt(benchmark::State& state)
{
    Database* found = databases[std::size_t(state.range(0))].get();
    if (!found)
        state.SkipWithError("not seeded: run kestova_bench --benchmark_filter=/1 first");
    return found;
}

// Steps a statement reading every column the way a loader must, binding the texts given.
std::size_t stepAll(sqlite3* db, const std::string& sql, const std::vector<std::string>& values = {})
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(db), sql.c_str());
        std::abort();
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(statement, int(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
    std::size_t sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_TEXT:
                sum += std::size_t(sqlite3_column_bytes(statement, c)) + (sqlite3_column_text(statement, c) != nullptr);
                break;
            case SQLITE_NULL:
                break;
            default:
                sum += std::size_t(sqlite3_column_double(statement, c) != 0.0);
            }
        }
    }
    sqlite3_finalize(statement);
    return sum;
}

// The ids of a first page, as its lines are asked for.
std::vector<std::string> firstIds(sqlite3* db, const std::string& pageSql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, pageSql.c_str(), -1, &statement, nullptr);
    std::vector<std::string> ids;
    while (sqlite3_step(statement) == SQLITE_ROW && ids.size() < 100)
        ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return ids;
}

enum Page { received, toCollect, toPay, quotations };
const char* const pageNames[] = {"Received", "ToCollect", "ToPay", "Quotations"};

const std::string columns = "t.id, t.type, t.status, t.party_id, t.party_name, t.party_type, t.total_amount, "
                            "t.paid_amount, t.payment_method, t.notes, t.invoice_number, t.reference_id, "
                            "t.shipping_name, t.shipping_address, t.shipping_phone, t.created_at, t.updated_at, t.rowid";

// What the repository sends for a page: its rows' source, selection and order (the seeded
// payments never sum below 0, so the lists of balances read the kept owing documents).
std::string selection(Page page)
{
    const std::string byTime = " ORDER BY t.created_at DESC, t.rowid DESC";
    const std::string owing = " ORDER BY o.created_at DESC, t.rowid DESC";
    switch (page) {
    case received:
        return " FROM transactions t INDEXED BY idx_transactions_created_at"
               " WHERE ((t.type = 'SALE' AND t.status <> 'CANCELLED' AND (t.paid_amount) * 100.0 + 1e-7 >= 0.5)"
               " OR (t.type = 'PAYMENT' AND t.party_type = 'CUSTOMER'))" + byTime;
    case toCollect:
        return " FROM kept_owing_documents o CROSS JOIN transactions t"
               " WHERE t.type = 'SALE' AND t.status NOT IN ('CANCELLED', 'CONVERTED') AND o.doc_type = 'SALE'"
               " AND t.id = o.id" + owing;
    case toPay:
        return " FROM kept_owing_documents o CROSS JOIN transactions t"
               " WHERE t.type = 'PURCHASE' AND t.status <> 'CANCELLED' AND o.doc_type = 'PURCHASE'"
               " AND t.id = o.id" + owing;
    case quotations:
        return " FROM transactions t INDEXED BY idx_transactions_type_created_at WHERE t.type = 'QUOTATION'" + byTime;
    }
    return {};
}

// The statement of a figure's total: a sum over the parties' kept sums.
std::string totalSql(Page page)
{
    if (page == received)
        return "SELECT COALESCE(SUM(sales_received + payments), 0) FROM kept_party_sums WHERE party_type = 'CUSTOMER'";
    return std::string("SELECT COALESCE(SUM(dues), 0) FROM kept_party_sums WHERE party_type = '")
        + (page == toPay ? "VENDOR" : "CUSTOMER") + "'";
}

// The check for a party whose payments sum below 0, made before a list of balances is read.
const char* const negativeSumSql = "SELECT COUNT(*) FROM (SELECT 1 FROM kept_party_sums WHERE party_type = 'CUSTOMER' "
                                   "AND payments < 0 LIMIT 1)";

// The first read of a page on the bare connection: the figure's total, the first 101 rows and
// the lines of the first hundred.
void BM_Bare_FirstPage(benchmark::State& state, Page page)
{
    Database* db = databaseAt(state);
    if (!db)
        return;
    const std::string pageSql = "SELECT " + columns + selection(page) + " LIMIT 101";
    const std::vector<std::string> ids = firstIds(db->bare, pageSql);
    std::string marks;
    for (std::size_t i = 0; i < ids.size(); ++i)
        marks += i ? ", ?" : "?";
    const std::string linesSql = "SELECT id, transaction_id, product_id, product_name, quantity, price, gst_percent, "
                                 "gst_amount, total, description, unit, hsn_code, serial_number, warranty_info, "
                                 "discount_percent, discount_amount FROM transaction_items WHERE transaction_id IN ("
        + marks + ") ORDER BY rowid";
    const std::string total = totalSql(page);
    for (auto _ : state) {
        if (page != quotations)
            benchmark::DoNotOptimize(stepAll(db->bare, total));
        if (page == toCollect || page == toPay)
            benchmark::DoNotOptimize(stepAll(db->bare, negativeSumSql));
        benchmark::DoNotOptimize(stepAll(db->bare, pageSql));
        if (!ids.empty())
            benchmark::DoNotOptimize(stepAll(db->bare, linesSql, ids));
    }
}

std::unique_ptr<ProviderScope> newScope(Database& db)
{
    return std::make_unique<ProviderScope>(*db.helper, ProviderScopeOptions{{}, [] { return benchNow; }});
}

struct Shown {
    QWidget* screen = nullptr;
    QListView* list = nullptr;
    TransactionPageModel* model = nullptr;
};

Shown openPage(ProviderScope& scope, Navigator& navigator, Page page)
{
    Shown shown;
    if (page == quotations) {
        auto* screen = new QuotationsScreen(scope, navigator);
        shown = {screen, screen->list(), screen->model()};
    } else {
        const KpiType type = page == received ? KpiType::received : page == toCollect ? KpiType::toCollect : KpiType::toPay;
        auto* screen = new KpiDetailScreen(scope, navigator, type);
        shown = {screen, screen->list(), screen->model()};
    }
    navigator.push(shown.screen);
    return shown;
}

void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// From the page made (its first fetch) until its first screenful is painted.
void BM_FirstScreen(benchmark::State& state, Page page)
{
    Database* db = databaseAt(state);
    if (!db)
        return;
    auto scope = newScope(*db);
    Navigator navigator;
    navigator.resize(1366, 860);
    navigator.push(new QWidget());
    QImage image(navigator.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const Shown shown = openPage(*scope, navigator, page);
        waitFor([&] { return shown.model->status() != TransactionPageModel::Status::Loading; });
        QPainter painter(&image);
        navigator.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
        state.PauseTiming();
        navigator.pop();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// --- a party's page ---------------------------------------------------------------------------

enum PartyPage { customerPage, supplierPage };
const char* const partyPageNames[] = {"CustomerPage", "SupplierPage"};

// The seeded party of the kind with the most transactions (found once per database, untimed).
std::string busiestParty(Database& db, PartyPage page)
{
    static std::map<std::pair<Database*, int>, std::string> found;
    std::string& id = found[{&db, int(page)}];
    if (id.empty()) {
        const std::string sql = std::string("SELECT party_id FROM transactions WHERE party_id IN (SELECT id FROM ")
            + (page == customerPage ? "customers" : "vendors") + ") GROUP BY party_id ORDER BY COUNT(*) DESC, party_id LIMIT 1";
        id = firstIds(db.bare, sql).at(0);
    }
    return id;
}

// The first read of a party's page on the bare connection: the party, its figures, and the first
// 101 rows of each chip's list with the lines of the first hundred.
void BM_Bare_FirstPartyPage(benchmark::State& state, PartyPage page)
{
    Database* db = databaseAt(state);
    if (!db)
        return;
    const std::string party = busiestParty(*db, page);
    const std::string partySql = page == customerPage ? "SELECT * FROM customers WHERE id = ?" : "SELECT * FROM vendors WHERE id = ?";
    const std::string figuresSql = page == customerPage
        ? "SELECT COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
          "COALESCE(SUM(CASE WHEN type = 'SALE' AND status NOT IN ('CANCELLED', 'CONVERTED') THEN total_amount - paid_amount END), 0), "
          "COALESCE(SUM(CASE WHEN type = 'PAYMENT' THEN paid_amount END), 0), "
          "COALESCE(SUM(CASE WHEN type = 'RETURN' THEN total_amount END), 0) "
          "FROM transactions INDEXED BY idx_transactions_party_created_at WHERE party_id = ?"
        : "SELECT COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN total_amount END), 0), "
          "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
          "COALESCE(SUM(CASE WHEN type = 'PAYMENT' THEN paid_amount END), 0), "
          "COALESCE(SUM(CASE WHEN type = 'RETURN' THEN total_amount END), 0) "
          "FROM transactions INDEXED BY idx_transactions_party_created_at WHERE party_id = ?";
    const std::vector<const char*> kinds = page == customerPage
        ? std::vector<const char*>{nullptr, "SALE", "PAYMENT", "RETURN"}
        : std::vector<const char*>{nullptr, "PURCHASE", "PAYMENT"};
    struct ChipRead {
        std::string page;
        std::string lines;
        std::vector<std::string> ids;
    };
    std::vector<ChipRead> chips;
    for (const char* kind : kinds) {
        ChipRead chip;
        chip.page = "SELECT " + columns + " FROM transactions t INDEXED BY idx_transactions_party_created_at WHERE t.party_id = '"
            + party + "'" + (kind ? std::string(" AND t.type = '") + kind + "'" : std::string())
            + " ORDER BY t.created_at DESC, t.rowid DESC LIMIT 101";
        chip.ids = firstIds(db->bare, chip.page);
        std::string marks;
        for (std::size_t i = 0; i < chip.ids.size(); ++i)
            marks += i ? ", ?" : "?";
        chip.lines = "SELECT id, transaction_id, product_id, product_name, quantity, price, gst_percent, gst_amount, total, "
                     "description, unit, hsn_code, serial_number, warranty_info, discount_percent, discount_amount "
                     "FROM transaction_items WHERE transaction_id IN (" + marks + ") ORDER BY rowid";
        chips.push_back(std::move(chip));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepAll(db->bare, partySql, {party}));
        benchmark::DoNotOptimize(stepAll(db->bare, figuresSql, {party}));
        for (const ChipRead& chip : chips) {
            benchmark::DoNotOptimize(stepAll(db->bare, chip.page));
            if (!chip.ids.empty())
                benchmark::DoNotOptimize(stepAll(db->bare, chip.lines, chip.ids));
        }
    }
    state.counters["chips"] = double(chips.size());
}

// From the page made (its first reads) until its first screenful is painted.
void BM_FirstPartyScreen(benchmark::State& state, PartyPage page)
{
    Database* db = databaseAt(state);
    if (!db)
        return;
    const QString party = QString::fromStdString(busiestParty(*db, page));
    auto scope = newScope(*db);
    Navigator navigator;
    navigator.resize(1366, 860);
    navigator.push(new QWidget());
    QImage image(navigator.size(), QImage::Format_ARGB32_Premultiplied);
    int cards = 0;
    for (auto _ : state) {
        PartyDetailPage* shown = page == customerPage
            ? static_cast<PartyDetailPage*>(new CustomerDetailScreen(*scope, navigator, party))
            : static_cast<PartyDetailPage*>(new SupplierDetailScreen(*scope, navigator, party));
        navigator.push(shown);
        waitFor([&] { return !shown->isLoading(); });
        QPainter painter(&image);
        navigator.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
        state.PauseTiming();
        if (!shown->statusText().isEmpty()) {
            state.SkipWithError(shown->statusText().toStdString().c_str());
            break;
        }
        cards = shown->shownModel()->rowCount();
        navigator.pop();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cards_held"] = cards;
}

// The longest gap between two ticks of a 10 ms timer: how long the UI thread was kept from
// its events.
class PauseMeter {
public:
    PauseMeter()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 gap = clock.restart();
            longest = std::max(longest, gap);
            over50 += gap > 50;
        });
        clock.start();
        timer.start();
    }
    qint64 longestMs() const { return longest; }
    // Gaps above 50 ms.
    int longGaps() const { return over50; }

private:
    int over50 = 0;
    QTimer timer;
    QElapsedTimer clock;
    qint64 longest = 0;
};

// "Received" scrolled from its newest row to its oldest, a screenful at a time, on a shown page
// (every step painted); one run.
void BM_ScrollToEnd(benchmark::State& state, Page page)
{
    Database* db = databaseAt(state);
    if (!db)
        return;
    for (auto _ : state) {
        auto scope = newScope(*db);
        Navigator navigator;
        navigator.resize(1366, 860);
        navigator.show();
        const Shown shown = openPage(*scope, navigator, page);
        waitFor([&] { return shown.model->status() != TransactionPageModel::Status::Loading; });
        QScrollBar* bar = shown.list->verticalScrollBar();
        {
            // What the machine alone does to the timer: the same meter over an idle event loop.
            PauseMeter idle;
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            state.counters["idle_longest_pause_ms"] = double(idle.longestMs());
            state.counters["idle_gaps_over_50ms"] = idle.longGaps();
        }
        PauseMeter meter;
        // The UI thread's own processor time per step of work (a scroll, or one pass of the event
        // loop): unlike the timer's gaps, it does not count the time other processes held the
        // processor.
        double longestWork = 0;
        int workOver50 = 0;
        const auto work = [&](const std::function<void()>& step) {
            timespec before{}, after{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
            step();
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
            const double ms = (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
            longestWork = std::max(longestWork, ms);
            workOver50 += ms > 50;
        };
        qint64 steps = 0;
        for (;;) {
            work([&] { bar->setValue(bar->value() + bar->pageStep()); });
            work([] { QCoreApplication::processEvents(); });
            if (++steps % 20000 == 0)
                std::fprintf(stderr, "%lld steps, longest pause %lld ms\n", steps, meter.longestMs());
            if (bar->value() == bar->maximum()) {
                while (shown.model->isFetching())
                    work([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); });
                work([] { QCoreApplication::processEvents(); });
                if (bar->value() == bar->maximum() && !shown.model->canFetchMore({}))
                    break;
            }
        }
        state.counters["longest_ui_work_ms"] = longestWork;
        state.counters["ui_work_over_50ms"] = workOver50;
        state.counters["steps"] = double(steps);
        state.counters["longest_pause_ms"] = double(meter.longestMs());
        state.counters["gaps_over_50ms"] = meter.longGaps();
        state.counters["rows_held"] = shown.model->rowCount();
    }
}

long statusKilobytes(const char* field);

// The counter (products, customers, the dashboard's figures) and then each paged list in turn, as
// a person would visit them at a million transactions: the process's peak resident memory
// afterwards, with "Received" scrolled some way down.
void BM_VisitEveryPage(benchmark::State& state)
{
    Database* db = databaseAt(state);
    if (!db)
        return;
    for (auto _ : state) {
        auto scope = newScope(*db);
        Navigator navigator;
        navigator.resize(1366, 860);
        navigator.show();
        auto* home = new HomeScreen(*scope, navigator);
        navigator.push(home);
        waitFor([&] {
            return scope->productsProvider().state().isLoaded() && scope->customersProvider().state().isLoaded()
                && scope->homeStatsProvider().state().isLoaded();
        });
        for (Page page : {received, toCollect, toPay, quotations}) {
            const Shown shown = openPage(*scope, navigator, page);
            waitFor([&] { return shown.model->status() != TransactionPageModel::Status::Loading; });
            QScrollBar* bar = shown.list->verticalScrollBar();
            for (int step = 0; step < 2000; ++step) {
                bar->setValue(bar->value() + bar->pageStep());
                QCoreApplication::processEvents();
                if (bar->value() == bar->maximum()) {
                    waitFor([&] { return !shown.model->isFetching(); });
                    QCoreApplication::processEvents();
                    if (!shown.model->canFetchMore({}))
                        break;
                }
            }
            navigator.pop();
            QCoreApplication::processEvents();
        }
        state.counters["peak_rss_mb"] = double(statusKilobytes("VmHWM:") / 1024);
    }
}

long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians; // milliseconds

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
                medians[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

std::unique_ptr<Database> openCopy(const QString& seededName, const QString& workName)
{
    const QString seeded = QStringLiteral(KESTOVA_BENCH_DATA_DIR "/") + seededName;
    if (!QFile::exists(seeded))
        return nullptr;
    // A copy, so that nothing here changes the seeded file.
    auto db = std::make_unique<Database>();
    // Named per process, so that two runs at once do not replace each other's copies.
    db->path = QDir::tempPath() + QStringLiteral("/%1_%2").arg(QCoreApplication::applicationPid()).arg(workName);
    QFile::remove(db->path);
    if (!QFile::copy(seeded, db->path))
        return nullptr;
    db->helper = std::make_unique<DatabaseHelper>(db->path);
    db->helper->runSync([](QSqlDatabase&) {}); // opened, indexes made, before anything is timed
    if (sqlite3_open_v2(db->path.toUtf8().constData(), &db->bare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return nullptr;
    return db;
}

} // namespace

UiBenchDatabase uiBenchDatabase(int size)
{
    const Database* db = databases[std::size_t(size)].get();
    return db ? UiBenchDatabase { db->path, db->helper.get() } : UiBenchDatabase {};
}

#define PAGE_BENCHMARKS(page)                                                                                        \
    BENCHMARK_CAPTURE(BM_Bare_FirstPage, page, page)->Name(std::string("BM_Bare_FirstPage_") + pageNames[page])     \
        ->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);                                            \
    BENCHMARK_CAPTURE(BM_FirstScreen, page, page)->Name(std::string("BM_FirstScreen_") + pageNames[page])           \
        ->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)

PAGE_BENCHMARKS(received);
PAGE_BENCHMARKS(toCollect);
PAGE_BENCHMARKS(toPay);
PAGE_BENCHMARKS(quotations);
#define PARTY_PAGE_BENCHMARKS(page)                                                                                  \
    BENCHMARK_CAPTURE(BM_Bare_FirstPartyPage, page, page)->Name(std::string("BM_Bare_FirstPage_") + partyPageNames[page]) \
        ->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);                                            \
    BENCHMARK_CAPTURE(BM_FirstPartyScreen, page, page)->Name(std::string("BM_FirstScreen_") + partyPageNames[page])  \
        ->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)

PARTY_PAGE_BENCHMARKS(customerPage);
PARTY_PAGE_BENCHMARKS(supplierPage);
BENCHMARK(BM_VisitEveryPage)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollToEnd, received, received)->Name("BM_ScrollToEnd_Received")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);

    databases[0] = openCopy(QStringLiteral("seeded_v1.db"), QStringLiteral("kestova_ui_bench.db"));
    if (!databases[0]) {
        std::fprintf(stderr, "Run kestova_bench first: it seeds " KESTOVA_BENCH_DATA_DIR "/seeded_v1.db\n");
        return 1;
    }
    databases[1] = openCopy(QStringLiteral("seeded_1m_v1.db"), QStringLiteral("kestova_ui_bench_1m.db"));
    const long before = statusKilobytes("VmHWM:");

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-32s %10s %10s %10s %8s\n", "median (ms)", "100k", "1M", "growth", "floor 1M");
    std::vector<const char*> names(std::begin(pageNames), std::end(pageNames));
    names.insert(names.end(), std::begin(partyPageNames), std::end(partyPageNames));
    for (const char* name : names) {
        const std::string screen = std::string("BM_FirstScreen_") + name;
        // A page a filter left out was not measured: it has no row, rather than one of zeros.
        if (!reporter.medians.contains(screen + "/0") && !reporter.medians.contains(screen + "/1"))
            continue;
        const double small = reporter.medians[screen + "/0"];
        const double large = reporter.medians[screen + "/1"];
        const double floor = reporter.medians[std::string("BM_Bare_FirstPage_") + name + "/1"];
        std::printf("%-32s %10.1f %10.1f %10.2f %8.1f  goal < 1000 ms, growth < 1.5: %s\n", screen.c_str(), small,
                    large, small > 0 ? large / small : 0.0, floor,
                    large > 0 && large < 1000 && large / small < 1.5 ? "met" : "MISSED");
    }
    std::printf("peak resident memory: %ld MB (%ld MB once the databases were open)\n",
                statusKilobytes("VmHWM:") / 1024, before / 1024);

    for (auto& db : databases) {
        if (!db)
            continue;
        db->helper->shutdown();
        sqlite3_close(db->bare);
        QFile::remove(db->path);
    }
    return 0;
}
