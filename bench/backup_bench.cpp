// Times a local backup and a restore of the seeded database with 1,000 pictures of 200 KB, each
// beside its floor: VACUUM INTO plus the same libzip archive, and extracting every entry plus an
// integrity check. The restore's goal adds one first-open fill to that floor (`BM_FirstOpenFill`
// of the same size): a restore fills the kept sums of the file it makes. The restore and its
// floor run over the 100k file (argument 0) and the million-row one (1, seeded when missing).
// Run only these with --benchmark_filter='Backup|Restore'.
#include "bench_database.h"
#include "services/backup/backup_restore.h"
#include "services/backup/backup_service.h"
#include "data/database/database_helper.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <memory>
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
    resetPeak();
    for (auto _ : st) {
        st.PauseTiming();
        auto helper = std::make_unique<DatabaseHelper>(b.database);
        BackupService service(b.environment(helper.get()));
        BackupRestore restore(service);
        st.ResumeTiming();
        const RestoreResult result = restore.restore(archive);
        if (!result.success) {
            st.SkipWithError(qPrintable(result.error));
            break; // a skipped benchmark may not pause its timer again
        }
        st.PauseTiming();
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

} // namespace

BENCHMARK(BM_Backup)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Backup)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_Restore)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
