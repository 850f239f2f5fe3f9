// Times the first open of a seeded file without the sums the database keeps (an older or
// repaired file, or one whose triggers changed form): the open fills them all from the rows.
// Beside it, its floor: the plain grouped reads of what the fill reads, stepped through the bare
// SQLite C API on the same file. Run only these with --benchmark_filter='FirstOpenFill'.
#include "bench_database.h"
#include "data/database/database_helper.h"
#include "data/database/kept_figures.h"
#include "data/database/kept_party_sums.h"
#include "data/database/kept_report_sums.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

void checkFill(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// A copy of the seeded file of that size with every kept table, trigger and index of the kept
// sums dropped, made once per size and run; each repetition works on a fresh copy of it.
QString strippedFile(int size)
{
    static QString made[2];
    if (made[size].isEmpty()) {
        made[size] = benchFreshCopyAt(size, QStringLiteral("fill_stripped_%1").arg(size));
        sqlite3* db = nullptr;
        checkFill(sqlite3_open(made[size].toUtf8().constData(), &db), db, "open");
        const QStringList names = KeptFigures::objectNames() + KeptReportSums::objectNames() + KeptPartySums::objectNames();
        std::string drops = "BEGIN;";
        sqlite3_stmt* objects = nullptr;
        // Tables last, and each drop allowed to find its object gone: a table takes its indexes with it.
        checkFill(sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'trigger', 'index') "
                                         "ORDER BY type = 'table'",
                                     -1, &objects, nullptr),
                  db, "objects");
        while (sqlite3_step(objects) == SQLITE_ROW) {
            const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objects, 0)));
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(objects, 1)));
            if (names.contains(name))
                drops += QStringLiteral("DROP %1 IF EXISTS %2;").arg(type.toUpper(), name).toStdString();
        }
        sqlite3_finalize(objects);
        drops += "COMMIT; VACUUM;";
        checkFill(sqlite3_exec(db, drops.c_str(), nullptr, nullptr, nullptr), db, "drop the kept sums");
        sqlite3_close(db);
        // 1.4 GB each at 1M: not kept from one run to the next.
        benchCloseAtEnd([path = made[size]] {
            QFile::remove(path);
            QFile::remove(path + QStringLiteral(".work"));
            QFile::remove(path + QStringLiteral(".work-journal"));
        });
    }
    return made[size];
}

// A fresh copy of the stripped file, on disk before anything is timed.
QString freshStripped(int size)
{
    const QString source = strippedFile(size);
    const QString work = source + QStringLiteral(".work");
    QFile::remove(work);
    QFile::remove(work + QStringLiteral("-journal"));
    QFile::remove(work + QStringLiteral("-wal"));
    QFile::copy(source, work);
    QFile copy(work);
    if (copy.open(QIODevice::ReadWrite))
        ::fsync(copy.handle());
    return work;
}

// A line of /proc/self/status in MB ("VmHWM", "VmRSS").
double fillStatusMb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    }
    return 0.0;
}

// The peak resident size counts from here (Linux: clear_refs 5).
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What the open showed as it went: each poll's time, step, fraction and time left.
struct FillSample {
    qint64 ms;
    WorkProgress shown;
};

// The steps' times, the time left told at a quarter, half and three quarters of the real time
// against what was really left, and when the bar first had a step.
void printFillRun(const std::vector<FillSample>& samples, qint64 totalMs)
{
    std::fprintf(stderr, "fill: %lld ms\n", (long long)totalMs);
    qint64 firstStep = -1;
    QString step;
    qint64 stepStart = 0;
    double stepFrom = 0;
    for (const FillSample& s : samples) {
        if (firstStep < 0 && !s.shown.step.isEmpty())
            firstStep = s.ms;
        if (s.shown.step != step) {
            if (!step.isEmpty())
                std::fprintf(stderr, "  %-36s %7lld ms  %5.1f%% .. %5.1f%%\n", qPrintable(step),
                             (long long)(s.ms - stepStart), stepFrom * 100, s.shown.fraction * 100);
            step = s.shown.step;
            stepStart = s.ms;
            stepFrom = s.shown.fraction;
        }
    }
    if (!step.isEmpty())
        std::fprintf(stderr, "  %-36s %7lld ms  %5.1f%% .. end\n", qPrintable(step), (long long)(totalMs - stepStart),
                     stepFrom * 100);
    std::fprintf(stderr, "  first step shown at %lld ms\n", (long long)firstStep);
    // The longest stretch in which the bar did not move.
    qint64 still = 0, stillFrom = 0, since = 0;
    double last = -1;
    for (const FillSample& s : samples) {
        if (s.shown.fraction != last) {
            last = s.shown.fraction;
            since = s.ms;
        } else if (s.ms - since > still) {
            still = s.ms - since;
            stillFrom = since;
        }
    }
    std::fprintf(stderr, "  longest still bar: %lld ms from %lld ms at %.1f%%\n", (long long)still, (long long)stillFrom,
                 last * 100);
    for (double at : { 0.25, 0.5, 0.75 }) {
        const qint64 when = qint64(totalMs * at);
        for (const FillSample& s : samples) {
            if (s.ms < when)
                continue;
            std::fprintf(stderr, "  at %2.0f%% of the time (%lld ms): bar %5.1f%%, told %s, really %lld ms left\n",
                         at * 100, (long long)s.ms, s.shown.fraction * 100,
                         s.shown.msLeft ? qPrintable(QString::number(*s.shown.msLeft) + QStringLiteral(" ms left"))
                                        : "nothing",
                         (long long)(totalMs - s.ms));
            break;
        }
    }
}

void BM_FirstOpenFill(benchmark::State& state)
{
    const int size = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshStripped(size);
        resetPeakMemory();
        const double before = fillStatusMb("VmRSS");
        state.ResumeTiming();
        std::vector<FillSample> samples;
        QElapsedTimer clock;
        clock.start();
        {
            DatabaseHelper helper(path);
            QFuture<void> opened = helper.run([](QSqlDatabase&) {});
            while (!opened.isFinished()) {
                samples.push_back({ clock.elapsed(), helper.preparingReportsProgress() });
                QThread::msleep(20);
            }
            opened.waitForFinished();
            const qint64 total = clock.elapsed();
            state.PauseTiming();
            const double peak = fillStatusMb("VmHWM");
            const double after = fillStatusMb("VmRSS");
            printFillRun(samples, total);
            std::fprintf(stderr, "  memory: before %.0f MB, peak %.0f MB, resident after the fill %.0f MB\n", before,
                         peak, after);
            state.counters["peak_MB"] = peak;
            state.counters["after_MB"] = after;
        }
        state.counters["closed_MB"] = fillStatusMb("VmRSS");
        state.ResumeTiming();
    }
}

// The plain grouped reads: the documents by day (what the per-day, balance and party sums read)
// and the lines of sales with their documents by month and product (what the product sums read).
const char* const floorStatements[] = {
    "SELECT substr(created_at, 1, 10), SUM(total_amount), SUM(paid_amount) FROM transactions GROUP BY 1",
    "SELECT substr(t.created_at, 1, 7), i.product_id, i.product_name, SUM(i.total), SUM(i.quantity), COUNT(*) "
    "FROM transaction_items i JOIN transactions t ON t.id = i.transaction_id "
    "WHERE t.type = 'SALE' AND t.status <> 'CANCELLED' GROUP BY 1, 2, 3",
};

void BM_Floor_FirstOpenFill(benchmark::State& state)
{
    const int size = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshStripped(size);
        state.ResumeTiming();
        sqlite3* db = nullptr;
        checkFill(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
        std::size_t rows = 0;
        for (const char* sql : floorStatements) {
            sqlite3_stmt* stmt = nullptr;
            checkFill(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db, sql);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                ++rows;
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

// The fill runs on the database thread: measured by the time that passes.
BENCHMARK(BM_FirstOpenFill)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Floor_FirstOpenFill)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
