// Times the dashboard's figure lists over the seeded database that kestova_bench prepares:
// opening each list from cold (the transaction list not yet loaded) against the bare SQL of the
// list it reads, the selection of its rows over the loaded list, and the first paint of
// "Received" once the list is loaded.

#include "core/theme/app_theme.h"
#include "core/ui/navigator.h"
#include "core/utils/kpi_selection.h"
#include "data/database/database_helper.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"
#include "screens/home/kpi_detail_screen.h"
#include "screens/home/kpi_transaction_model.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

const QDateTime benchNow(QDate(2025, 12, 31), QTime(20, 0));

struct Bench {
    QString path;
    std::unique_ptr<DatabaseHelper> helper;
    sqlite3* bare = nullptr;
};
Bench* bench = nullptr;

// Steps a statement reading every column the way a loader must (text and numbers), as the
// floor of a repository read.
std::size_t stepAll(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(bench->bare, sql, -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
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

// The list's two SELECTs as the repository sends them for the whole list.
void BM_Bare_TransactionList(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepAll(
            "SELECT id, type, status, party_id, party_name, party_type, total_amount, paid_amount, payment_method, "
            "notes, invoice_number, reference_id, shipping_name, shipping_address, shipping_phone, created_at, "
            "updated_at FROM transactions ORDER BY created_at DESC, rowid DESC"));
        benchmark::DoNotOptimize(stepAll(
            "SELECT id, transaction_id, product_id, product_name, quantity, price, gst_percent, gst_amount, total, "
            "description, unit, hsn_code, serial_number, warranty_info, discount_percent, discount_amount "
            "FROM transaction_items ORDER BY rowid"));
    }
}

std::unique_ptr<ProviderScope> newScope()
{
    return std::make_unique<ProviderScope>(*bench->helper, ProviderScopeOptions{{}, [] { return benchNow; }});
}

// The repository's read alone, for the share of the page's own work.
void BM_TransactionListRead(benchmark::State& state)
{
    auto scope = newScope();
    for (auto _ : state)
        benchmark::DoNotOptimize(scope->transactionRepository().getAllTransactions().result().size());
}

void waitForRows(KpiDetailScreen& screen, ProviderScope& scope)
{
    while (!scope.transactionsProvider().state().isLoaded())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(screen.model()->rowCount());
}

// A fresh scope each time: the list loads, the rows are selected and laid out.
void BM_KpiListCold(benchmark::State& state, KpiType type)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scope = newScope();
        Navigator navigator;
        navigator.resize(1366, 860);
        state.ResumeTiming();
        auto* screen = new KpiDetailScreen(*scope, navigator, type);
        navigator.push(screen);
        waitForRows(*screen, *scope);
        state.PauseTiming();
        navigator.pushAndRemoveAll(new QWidget());
        scope.reset();
        state.ResumeTiming();
    }
}

QList<AppTransaction>& loadedList()
{
    static QList<AppTransaction> all = [] {
        auto scope = newScope();
        return scope->transactionRepository().getAllTransactions().result();
    }();
    return all;
}

void BM_KpiSelection(benchmark::State& state, KpiType type)
{
    const QList<AppTransaction>& all = loadedList();
    for (auto _ : state)
        benchmark::DoNotOptimize(selectKpiTransactions(type, all).size());
}

// The list already loaded: build the page, select, lay out and paint it once.
void BM_KpiReceivedFirstPaint(benchmark::State& state)
{
    auto scope = newScope();
    Observer held = scope->transactionsProvider().observe(nullptr);
    while (!scope->transactionsProvider().state().isLoaded())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Navigator navigator;
    navigator.resize(1366, 860);
    navigator.push(new QWidget());
    QImage image(navigator.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto* screen = new KpiDetailScreen(*scope, navigator, KpiType::received);
        navigator.push(screen);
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

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians; // milliseconds

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

BENCHMARK(BM_Bare_TransactionList)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransactionListRead)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KpiListCold, received, KpiType::received)->Name("BM_KpiListCold_Received")->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KpiListCold, toCollect, KpiType::toCollect)->Name("BM_KpiListCold_ToCollect")->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KpiListCold, toPay, KpiType::toPay)->Name("BM_KpiListCold_ToPay")->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KpiSelection, received, KpiType::received)->Name("BM_KpiSelection_Received")->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KpiSelection, toCollect, KpiType::toCollect)->Name("BM_KpiSelection_ToCollect")->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KpiSelection, toPay, KpiType::toPay)->Name("BM_KpiSelection_ToPay")->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KpiReceivedFirstPaint)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);

    const QString seeded = QStringLiteral(KESTOVA_BENCH_DATA_DIR "/seeded_v1.db");
    if (!QFile::exists(seeded)) {
        std::fprintf(stderr, "Run kestova_bench first: it seeds %s\n", qPrintable(seeded));
        return 1;
    }
    // A copy, so that nothing here changes the seeded file.
    const QString path = QDir::tempPath() + QStringLiteral("/kestova_ui_bench.db");
    QFile::remove(path);
    if (!QFile::copy(seeded, path))
        return 1;

    Bench state;
    bench = &state;
    state.path = path;
    state.helper = std::make_unique<DatabaseHelper>(path);
    if (sqlite3_open_v2(path.toUtf8().constData(), &state.bare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 1;

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double floor = reporter.medians["BM_Bare_TransactionList"];
    std::printf("\nmedian          operation                      goal\n");
    for (const char* name : {"BM_KpiListCold_Received", "BM_KpiListCold_ToCollect", "BM_KpiListCold_ToPay"}) {
        const double ms = reporter.medians[name];
        std::printf("%8.1f ms  %-28s x%.2f of the floor (goal x3): %s\n", ms, name, ms / floor,
                    ms <= 3 * floor ? "met" : "MISSED");
    }
    for (const char* name : {"BM_KpiSelection_Received", "BM_KpiSelection_ToCollect", "BM_KpiSelection_ToPay"}) {
        const double ms = reporter.medians[name];
        std::printf("%8.1f ms  %-28s goal 50 ms: %s\n", ms, name, ms < 50 ? "met" : "MISSED");
    }
    const double paint = reporter.medians["BM_KpiReceivedFirstPaint"];
    std::printf("%8.1f ms  %-28s goal 200 ms: %s\n", paint, "BM_KpiReceivedFirstPaint", paint < 200 ? "met" : "MISSED");

    state.helper->shutdown();
    sqlite3_close(state.bare);
    QFile::remove(path);
    return 0;
}
