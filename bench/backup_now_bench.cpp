// Times Backup Now's archive of the database alone (the copy, its check, the archive, the read-back
// and the retention: `createLocalBackup`) over the seeded 100k and 1M files, beside its floor: a
// bare VACUUM INTO of the same file and libzip deflating the copy at the level Backup Now uses.
// Beside the time, how well the time left it showed held, and its peak memory.
// The floor at level 6 (what Backup Now used before) is there for comparison at 100k. A third
// benchmark stores sales through the counter's road while Backup Now copies the file.
//
//   build/bench/kestova_bench --benchmark_filter='BackupNow'
#include "bench_database.h"
#include "services/backup/backup_service.h"
#include "services/backup/zip_archive.h"
#include "data/database/database_helper.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QtConcurrent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <zip.h>

namespace {

double megabytes(const QString& path)
{
    return double(QFileInfo(path).size()) / 1048576.0;
}

double loadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// A documents folder without pictures and a preferences file of its own.
struct BackupNowPlaces {
    QTemporaryDir root{QStringLiteral(KESTOVA_BENCH_DATA_DIR "/backup-now-XXXXXX")};
    QString documents = root.filePath(QStringLiteral("Documents"));

    BackupEnvironment environment(DatabaseHelper& helper) const
    {
        BackupEnvironment env;
        env.database = &helper;
        env.databaseFilePath = helper.filePath();
        env.documentsDir = documents;
        env.tempDir = root.path();
        const QString settings = root.filePath(QStringLiteral("prefs.ini"));
        env.settings = [settings] { return std::make_unique<QSettings>(settings, QSettings::IniFormat); };
        return env;
    }
};

// The process's peak resident memory (VmHWM) in MB; resetPeakMemory() starts it again from what
// is resident now (Linux: /proc/self/clear_refs).
double peakMemoryMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Every report a job gave, with when it came (ms since the job began).
struct HeardProgress {
    QElapsedTimer clock;
    QList<std::pair<qint64, WorkProgress>> reports;

    ProgressSink sink()
    {
        clock.start();
        reports.clear();
        return [this](const WorkProgress& p) { reports.append({clock.elapsed(), p}); };
    }
    // What the bar showed `at` ms into the job (the last report, carried on as the panel does),
    // against what really remained of its `whole` ms.
    double ratioAt(qint64 at, qint64 whole) const
    {
        const std::pair<qint64, WorkProgress>* last = nullptr;
        for (const auto& heard : reports) {
            if (heard.first <= at)
                last = &heard;
        }
        if (!last)
            return -1;
        const std::optional<qint64> left = last->second.msLeftAfter(at - last->first);
        return left && whole > at ? double(*left) / double(whole - at) : -1;
    }
    // The time from the first report of the step to the first of the next, s.
    QList<std::pair<QString, double>> steps(qint64 whole) const
    {
        QList<std::pair<QString, qint64>> began;
        for (const auto& [at, p] : reports) {
            if (began.isEmpty() || began.last().first != p.step)
                began.append({p.step, at});
        }
        QList<std::pair<QString, double>> took;
        for (qsizetype i = 0; i < began.size(); ++i)
            took.append({began[i].first, double((i + 1 < began.size() ? began[i + 1].second : whole) - began[i].second) / 1000.0});
        return took;
    }
};

// Backup Now as the screen runs it, the time left it showed at a quarter, a half and three
// quarters of its real time against what really remained (1 is exact), each step's seconds and the
// peak memory of the run. KESTOVA_BENCH_PROGRESS=1 prints every report.
void BM_BackupNow(benchmark::State& st)
{
    DatabaseHelper& helper = benchDatabaseAt(int(st.range(0)));
    helper.runSync([](QSqlDatabase&) {}); // opened (its log made) before the clock runs
    BackupNowPlaces places;
    QDir().mkpath(places.documents);
    BackupService service(places.environment(helper));
    HeardProgress heard;
    double archive = 0;
    double peak = 0;
    std::array<double, 3> ratios{};
    QList<std::pair<QString, double>> steps;
    for (auto _ : st) {
        resetPeakMemory();
        service.setProgress(heard.sink());
        const BackupResult result = service.createLocalBackup();
        const qint64 whole = heard.clock.elapsed();
        if (!result.success) {
            st.SkipWithError(qPrintable(result.error.value_or(QString())));
            break; // a skipped benchmark may not pause its timer again
        }
        st.PauseTiming();
        peak = std::max(peak, peakMemoryMB());
        for (int quarter = 1; quarter <= 3; ++quarter)
            ratios[std::size_t(quarter - 1)] = heard.ratioAt(whole * quarter / 4, whole);
        steps = heard.steps(whole);
        if (qEnvironmentVariableIntValue("KESTOVA_BENCH_PROGRESS")) {
            for (const auto& [at, p] : heard.reports)
                std::printf("%8lld ms  %-26s %6.3f  %s\n", at, qPrintable(p.step), p.fraction, qPrintable(p.timeLeftText()));
        }
        archive = megabytes(*result.path);
        QDir(places.documents + QStringLiteral("/kestova_backups")).removeRecursively();
        st.ResumeTiming();
    }
    st.counters["database_MB"] = megabytes(helper.filePath());
    st.counters["archive_MB"] = archive;
    st.counters["left_q1_ratio"] = ratios[0];
    st.counters["left_q2_ratio"] = ratios[1];
    st.counters["left_q3_ratio"] = ratios[2];
    // The steps in their order: the copy, its check, the compression, the read-back.
    for (qsizetype i = 0; i < steps.size() && i < 4; ++i)
        st.counters["step" + std::to_string(i + 1) + "_s"] = steps[i].second;
    st.counters["peak_MB"] = peak;
    st.counters["load"] = loadAverage();
}

void BM_Floor_BackupNow(benchmark::State& st)
{
    DatabaseHelper& helper = benchDatabaseAt(int(st.range(0)));
    helper.runSync([](QSqlDatabase&) {});
    const int level = int(st.range(1));
    BackupNowPlaces places;
    const QString snapshot = places.root.filePath(QStringLiteral("snapshot.db"));
    const QString archive = places.root.filePath(QStringLiteral("floor.zip"));
    sqlite3* db = nullptr;
    sqlite3_open_v2(helper.filePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : st) {
        QFile::remove(snapshot);
        const std::string sql = "VACUUM INTO '" + snapshot.toStdString() + "'";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            st.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        int error = 0;
        zip_t* zip = zip_open(archive.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        const zip_int64_t index = zip_file_add(zip, "kestova.db", zip_source_file(zip, snapshot.toUtf8().constData(), 0, -1), 0);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, zip_uint32_t(level));
        zip_close(zip);
    }
    sqlite3_close(db);
    st.counters["archive_MB"] = megabytes(archive);
    st.counters["load"] = loadAverage();
    QFile::remove(snapshot);
}

// Backup Now with the counter storing a sale every 100 ms meanwhile, through the program's road on
// the window's connection: the longest any of them took, against the 5 s after which a sale that
// waits fails as "database is locked".
void BM_SaleDuringBackupNow(benchmark::State& st)
{
    DatabaseHelper& helper = benchDatabaseAt(int(st.range(0)));
    helper.runSync([](QSqlDatabase&) {});
    BackupNowPlaces places;
    QDir().mkpath(places.documents);
    BackupService service(places.environment(helper));
    const QString settings = places.root.filePath(QStringLiteral("scope.ini"));
    ProviderScope scope(helper, ProviderScopeOptions{
                                    [settings] { return std::make_unique<QSettings>(settings, QSettings::IniFormat); },
                                    [] { return benchClockNow(); }});
    std::vector<double> took; // ms, each sale
    int failed = 0;
    for (auto _ : st) {
        QFuture<BackupResult> backup = QtConcurrent::run([&service] { return service.createLocalBackup(); });
        while (!backup.isFinished()) {
            AppTransaction sale;
            sale.type = TransactionType::sale;
            sale.status = TransactionStatus::completed;
            sale.partyName = QStringLiteral("Walk-in");
            sale.totalAmount = Money::fromRupees(120);
            sale.paidAmount = Money::fromRupees(120);
            sale.paymentMethod = PaymentMethod::cash;
            QElapsedTimer timer;
            timer.start();
            QFuture<AppTransaction> stored = scope.extension<SalesDocuments>().saveInvoice(sale, {});
            while (!stored.isFinished())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            took.push_back(double(timer.nsecsElapsed()) / 1e6);
            try {
                stored.waitForFinished();
            } catch (...) {
                ++failed;
            }
            QThread::msleep(100);
            QCoreApplication::processEvents();
        }
        if (!backup.result().success) {
            st.SkipWithError(qPrintable(backup.result().error.value_or(QString())));
            break;
        }
        st.PauseTiming();
        QDir(places.documents + QStringLiteral("/kestova_backups")).removeRecursively();
        st.ResumeTiming();
    }
    helper.finishQueuedWork();
    std::sort(took.begin(), took.end());
    const auto at = [&took](double share) { return took.empty() ? 0.0 : took[std::size_t(share * double(took.size() - 1))]; };
    st.counters["sales"] = double(took.size());
    st.counters["failed"] = failed;
    st.counters["median_sale_ms"] = at(0.5);
    st.counters["p95_sale_ms"] = at(0.95);
    st.counters["longest_sale_ms"] = at(1.0);
    st.counters["load"] = loadAverage();
}

} // namespace

BENCHMARK(BM_SaleDuringBackupNow)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BackupNow)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Floor_BackupNow)
    ->Args({0, ZipArchive::fastestLevel})
    ->Args({1, ZipArchive::fastestLevel})
    ->Args({0, 6})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
