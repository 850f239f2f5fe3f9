// Times a local backup and a restore of the seeded database with 1,000 pictures of 200 KB, each
// beside its floor: VACUUM INTO plus the same libzip archive, and extracting every entry plus an
// integrity check. The restore's goal adds one first-open fill to that floor (`BM_FirstOpenFill`
// of the same size): a restore fills the kept sums of the file it makes. The restore and its
// floor run over the 100k file (argument 0) and the million-row one (1, seeded when missing).
// The restore prints each step's time, the peak memory by its end, when its bar passed each tenth
// and the time left it showed against the real remainder; BM_Floor_RestoreSteps times the floor
// of each step bare. Run only these with --benchmark_filter='Backup|Restore'.
#include "bench_database.h"
#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "data/database/database_helper.h"
#include "data/database/database_schema.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zip.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int pictureCount = 1000;
constexpr int pictureBytes = 200 * 1024;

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

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What a restore reported, with the time of each report: each step's time, and the time left it
// showed at a quarter, half and three quarters of its real time against what was really left.
struct RestoreTimeline {
    struct Heard {
        qint64 ms;
        QString step;
        double fraction;
        std::optional<qint64> msLeft;
        long peakKb; // the peak so far, taken as each step begins
    };
    QMutex mutex;
    QElapsedTimer clock;
    QList<Heard> heard;

    ProgressSink sink()
    {
        clock.start();
        return [this](const WorkProgress& p) {
            QMutexLocker lock(&mutex);
            const bool begins = heard.isEmpty() || heard.last().step != p.step;
            heard.append({clock.elapsed(), p.step, p.fraction, p.msLeft, begins ? statusKilobytes("VmHWM:") : 0});
        };
    }

    // Prints the steps (a step is a run of reports of one name) and the estimates; sets counters.
    void report(benchmark::State& st, qint64 totalMs)
    {
        QMutexLocker lock(&mutex);
        std::printf("  restore steps (%.1f s in all):\n", double(totalMs) / 1000.0);
        for (qsizetype i = 0; i < heard.size();) {
            qsizetype j = i;
            while (j + 1 < heard.size() && heard[j + 1].step == heard[i].step)
                ++j;
            const qint64 end = j + 1 < heard.size() ? heard[j + 1].ms : totalMs;
            const long peakAfter = j + 1 < heard.size() ? heard[j + 1].peakKb : statusKilobytes("VmHWM:");
            std::printf("    %-28s %8.2f s  %5.3f..%5.3f  %4lld reports  peak %5.0f MB by its end\n",
                        qPrintable(heard[i].step), double(end - heard[i].ms) / 1000.0, heard[i].fraction,
                        heard[j].fraction, static_cast<long long>(j - i + 1), double(peakAfter) / 1024.0);
            i = j + 1;
        }
        // When the bar passed each tenth: a bar true to the time passes them evenly.
        std::printf("    the bar passed");
        for (int tenth = 1, i = 0; tenth < 10; ++tenth) {
            while (i < heard.size() && heard[i].fraction < tenth / 10.0)
                ++i;
            if (i < heard.size())
                std::printf(" %d0%% at %.0f%%", tenth, 100.0 * double(heard[i].ms) / double(std::max<qint64>(1, totalMs)));
        }
        std::printf(" of the time\n");
        for (const int quarter : {1, 2, 3}) {
            const qint64 at = totalMs * quarter / 4;
            const Heard* shown = nullptr;
            for (const Heard& h : heard) {
                if (h.ms <= at)
                    shown = &h;
            }
            const double left = shown && shown->msLeft ? double(*shown->msLeft) / 1000.0 : -1.0;
            const double real = double(totalMs - at) / 1000.0;
            std::printf("    at %d%% of the time (%.1f s): bar %.3f, shown %s, really %.1f s left\n", quarter * 25,
                        double(at) / 1000.0, shown ? shown->fraction : 0.0,
                        left < 0 ? "nothing" : qPrintable(QStringLiteral("%1 s").arg(left, 0, 'f', 1)), real);
            st.counters[QStringLiteral("left%1_s").arg(quarter * 25).toStdString()] = left;
            st.counters[QStringLiteral("real%1_s").arg(quarter * 25).toStdString()] = real;
        }
        std::fflush(stdout);
        heard.clear();
    }
};

// A documents folder with the pictures (random bytes: they compress as little as photos do) and
// the seeded database, made once per run.
struct BackupBench {
    QTemporaryDir root{QStringLiteral(KESTOVA_BENCH_DATA_DIR "/backup-XXXXXX")};
    QString documents = root.filePath(QStringLiteral("Documents"));
    QString database = root.filePath(QStringLiteral("data/kestova.db"));
    QString settings = root.filePath(QStringLiteral("prefs.ini"));

    explicit BackupBench(int size)
    {
        QDir().mkpath(documents + QStringLiteral("/images"));
        QDir().mkpath(QFileInfo(database).absolutePath());
        QFile::rename(benchFreshCopyAt(size, QStringLiteral("backup_bench_%1").arg(size)), database);
        QRandomGenerator random(20);
        QByteArray bytes(pictureBytes, 0);
        for (int i = 0; i < pictureCount; ++i) {
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
            QFile file(QStringLiteral("%1/images/%2.jpg").arg(documents).arg(i, 4, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
    }

    BackupEnvironment environment(DatabaseHelper* helper) const
    {
        BackupEnvironment env;
        env.database = helper;
        env.databaseFilePath = database;
        env.documentsDir = documents;
        const QString file = settings;
        env.settings = [file] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
        return env;
    }

    void clearBackups() const
    {
        QDir(documents + QStringLiteral("/kestova_backups")).removeRecursively();
    }
};

BackupBench& state(int size = 0)
{
    static std::unique_ptr<BackupBench> benches[2];
    if (!benches[size])
        benches[size] = std::make_unique<BackupBench>(size);
    return *benches[size];
}

void BM_Backup(benchmark::State& st)
{
    BackupBench& b = state();
    DatabaseHelper helper(b.database);
    BackupService service(b.environment(&helper));
    resetPeak();
    for (auto _ : st) {
        const BackupResult result = service.createLocalBackup();
        if (!result.success) {
            st.SkipWithError(qPrintable(result.error.value_or(QString())));
            break; // a skipped benchmark may not pause its timer again
        }
        st.PauseTiming();
        b.clearBackups();
        st.ResumeTiming();
    }
    st.counters["peak_MB"] = double(statusKilobytes("VmHWM:")) / 1024.0;
}

void BM_Floor_Backup(benchmark::State& st)
{
    BackupBench& b = state();
    const QString snapshot = b.root.filePath(QStringLiteral("snapshot.db"));
    const QString archive = b.root.filePath(QStringLiteral("floor.zip"));
    sqlite3* db = nullptr;
    sqlite3_open_v2(b.database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList pictures;
    QDirIterator it(b.documents + QStringLiteral("/images"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pictures << it.next();
    for (auto _ : st) {
        QFile::remove(snapshot);
        const std::string sql = "VACUUM INTO '" + snapshot.toStdString() + "'";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        int error = 0;
        zip_t* zip = zip_open(archive.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        auto add = [&](const QString& name, const QString& path, int level) {
            const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(),
                                                   zip_source_file(zip, path.toUtf8().constData(), 0, -1), 0);
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, zip_uint32_t(level));
        };
        // The levels a backup uses: the fastest for the database, the default for the pictures.
        add(QStringLiteral("kestova.db"), snapshot, 1);
        for (const QString& picture : pictures)
            add(QStringLiteral("images/") + QFileInfo(picture).fileName(), picture, 6);
        zip_close(zip);
    }
    sqlite3_close(db);
}

void BM_Restore(benchmark::State& st)
{
    BackupBench& b = state(int(st.range(0)));
    const QString archive = b.root.filePath(QStringLiteral("restore.zip"));
    {
        DatabaseHelper helper(b.database);
        BackupService(b.environment(&helper)).writeArchive(archive);
    }
    // What earlier benchmarks freed is handed back first: the peak is the restore's own.
    malloc_trim(0);
    st.counters["rss_before_MB"] = double(statusKilobytes("VmRSS:")) / 1024.0;
    resetPeak();
    for (auto _ : st) {
        st.PauseTiming();
        auto helper = std::make_unique<DatabaseHelper>(b.database);
        BackupService service(b.environment(helper.get()));
        BackupRestore restore(service);
        RestoreTimeline timeline;
        service.setProgress(timeline.sink());
        st.ResumeTiming();
        QElapsedTimer took;
        took.start();
        const RestoreResult result = restore.restore(archive);
        const qint64 totalMs = took.elapsed();
        if (!result.success) {
            st.SkipWithError(qPrintable(result.error));
            break; // a skipped benchmark may not pause its timer again
        }
        st.PauseTiming();
        timeline.report(st, totalMs);
        helper.reset();
        b.clearBackups(); // the safety archive each restore leaves
        st.ResumeTiming();
    }
    st.counters["peak_MB"] = double(statusKilobytes("VmHWM:")) / 1024.0;
}

void BM_Floor_Restore(benchmark::State& st)
{
    BackupBench& b = state(int(st.range(0)));
    const QString archive = b.root.filePath(QStringLiteral("restore.zip"));
    const QString out = b.root.filePath(QStringLiteral("floor_out"));
    if (!QFileInfo::exists(archive)) {
        DatabaseHelper helper(b.database);
        BackupService(b.environment(&helper)).writeArchive(archive);
    }
    for (auto _ : st) {
        QDir(out).removeRecursively();
        QDir().mkpath(out + QStringLiteral("/images"));
        int error = 0;
        zip_t* zip = zip_open(archive.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        std::vector<char> buffer(64 * 1024);
        for (zip_int64_t i = 0; i < count; ++i) {
            QFile target(out + QLatin1Char('/') + QString::fromUtf8(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0)));
            target.open(QIODevice::WriteOnly);
            zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
            for (zip_int64_t n; (n = zip_fread(file, buffer.data(), buffer.size())) > 0;)
                target.write(buffer.data(), n);
            zip_fclose(file);
        }
        zip_discard(zip);
        sqlite3* db = nullptr;
        sqlite3_open_v2((out + QStringLiteral("/kestova.db")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "PRAGMA integrity_check", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.elapsed()) / 1000.0;
}

void execBare(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), error ? error : "?");
        std::exit(1);
    }
}

// The floor of each step of a restore, bare, on the same archive: inflating the database and the
// pictures, an integrity_check and a quick_check of the inflated file, a bare ATTACH and
// INSERT ... SELECT of its tables into a new file made by the same CREATE TABLE statements, and
// the first open of that copy through DatabaseHelper (its indexes and kept sums made).
void BM_Floor_RestoreSteps(benchmark::State& st)
{
    BackupBench& b = state(int(st.range(0)));
    const QString archive = b.root.filePath(QStringLiteral("restore.zip"));
    const QString out = b.root.filePath(QStringLiteral("floor_steps"));
    if (!QFileInfo::exists(archive)) {
        DatabaseHelper helper(b.database);
        BackupService(b.environment(&helper)).writeArchive(archive);
    }
    resetPeak();
    for (auto _ : st) {
        QDir(out).removeRecursively();
        QDir().mkpath(out + QStringLiteral("/images"));
        const QString inflated = out + QStringLiteral("/kestova.db");
        const QString copy = out + QStringLiteral("/copy.db");
        int error = 0;
        zip_t* zip = zip_open(archive.toUtf8().constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        std::vector<char> buffer(64 * 1024);
        auto inflate = [&](bool database) {
            for (zip_int64_t i = 0; i < count; ++i) {
                const QString name = QString::fromUtf8(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0));
                if ((name == QLatin1String("kestova.db")) != database)
                    continue;
                QFile target(out + QLatin1Char('/') + name);
                target.open(QIODevice::WriteOnly);
                zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
                for (zip_int64_t n; (n = zip_fread(file, buffer.data(), buffer.size())) > 0;)
                    target.write(buffer.data(), n);
                zip_fclose(file);
            }
        };
        st.counters["unzip_db_s"] = secondsOf([&] { inflate(true); });
        st.counters["unzip_pictures_s"] = secondsOf([&] { inflate(false); });
        zip_discard(zip);
        sqlite3* db = nullptr;
        sqlite3_open_v2(inflated.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        st.counters["integrity_s"] = secondsOf([&] { execBare(db, "PRAGMA integrity_check"); });
        st.counters["quick_check_s"] = secondsOf([&] { execBare(db, "PRAGMA quick_check"); });
        sqlite3_close(db);
        st.counters["copy_s"] = secondsOf([&] {
            sqlite3* fresh = nullptr;
            sqlite3_open(copy.toUtf8().constData(), &fresh);
            execBare(fresh, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA cache_size = -131072");
            execBare(fresh, "ATTACH DATABASE '" + inflated.toStdString() + "' AS staged; BEGIN");
            for (const QString& table : DatabaseSchema::tableNames()) {
                sqlite3_stmt* made = nullptr;
                sqlite3_prepare_v2(fresh, "SELECT sql FROM staged.sqlite_master WHERE type = 'table' AND name = ?", -1,
                                   &made, nullptr);
                sqlite3_bind_text(made, 1, table.toUtf8().constData(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(made) == SQLITE_ROW)
                    execBare(fresh, reinterpret_cast<const char*>(sqlite3_column_text(made, 0)));
                sqlite3_finalize(made);
                const std::string columns = DatabaseSchema::columnNames(table).join(QStringLiteral(", ")).toStdString();
                execBare(fresh, "INSERT INTO main." + table.toStdString() + " (" + columns + ") SELECT " + columns
                                    + " FROM staged." + table.toStdString());
            }
            execBare(fresh, "PRAGMA user_version = " + std::to_string(DatabaseSchema::currentVersion));
            execBare(fresh, "COMMIT; DETACH DATABASE staged");
            sqlite3_close(fresh);
        });
        st.counters["first_open_s"] = secondsOf([&] {
            DatabaseHelper helper(copy);
            helper.runSync([](QSqlDatabase&) {});
        });
    }
    st.counters["peak_MB"] = double(statusKilobytes("VmHWM:")) / 1024.0;
    QDir(out).removeRecursively();
}

} // namespace

BENCHMARK(BM_Backup)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Backup)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
// At 1M a restore takes minutes: one run each there, the restore and its floors side by side.
BENCHMARK(BM_Restore)->Arg(0)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(1)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Restore)->Arg(0)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Restore)->Arg(1)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_RestoreSteps)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
