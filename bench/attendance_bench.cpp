// The attendance page of a member with daily rows over 3 years (argument 0, the span of the
// standard seeded file) and over 30 years (argument 1, the span of the million-row file): from
// the page made until its month is drawn and painted, beside the month's rows stepped through
// the bare SQLite C API.

#include "bench_database.h"
#include "ui/kit/async_view.h"
#include "ui/kit/navigator.h"
#include "data/database/database_helper.h"
#include "data/models/staff.h"
#include "providers/provider_scope.h"
#include "screens/staff/staff_attendance_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <memory>

namespace {

// The clock every scope here reads, and the last day seeded. The bare query's December 2025 window
// is this date's month.
const QDateTime attendanceNow(QDate(2025, 12, 31), QTime(18, 0));

// Members are destroyed in reverse order, so the scope goes before the helper it holds a reference
// to.
struct AttendanceFile {
    QString path;
    std::unique_ptr<DatabaseHelper> helper;
    std::unique_ptr<ProviderScope> scope;
    Staff member;
};

// A file holding one member with a row for every day of the years before the clock's.
AttendanceFile& attendanceFile(int size)
{
    // One slot per argument, indexed by range(0), so only 0 and 1 are valid. Each file is built on
    // first use and shared by both benchmarks for the rest of the process.
    static std::array<std::unique_ptr<AttendanceFile>, 2> files;
    auto& file = files[std::size_t(size)];
    if (file)
        return *file;
    file = std::make_unique<AttendanceFile>();
    // The process id in the name keeps concurrent runs from sharing a file. Removing first
    // discards a file left by an earlier run.
    file->path = QDir::tempPath() + QStringLiteral("/%1_attendance_%2.db").arg(QCoreApplication::applicationPid()).arg(size);
    QFile::remove(file->path);
    file->helper = std::make_unique<DatabaseHelper>(file->path);
    file->member.id = QStringLiteral("member");
    file->member.name = QStringLiteral("Asha");
    // The loop starts on 1 January of the clock's year minus this count. For size 0 that is
    // 2022-01-01 to 2025-12-31, which is 1461 rows.
    const int years = size == 0 ? 3 : 30;
    file->helper->runSync([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // One transaction around every insert, so the rows commit once instead of once per
        // statement.
        query.exec(QStringLiteral("BEGIN"));
        query.prepare(QStringLiteral("INSERT INTO staff_attendance (id, staff_id, date, status, check_in, check_out, notes, "
                                     "created_at) VALUES (?, 'member', ?, ?, '09:30', '18:00', '', ?)"));
        for (QDate day(attendanceNow.date().year() - years, 1, 1); day <= attendanceNow.date(); day = day.addDays(1)) {
            // Values are bound in placeholder order: id, date, status, created_at. The other
            // columns are literals in the statement.
            query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
            query.addBindValue(day.toString(Qt::ISODate));
            // dayOfWeek 7 is Sunday, so every Sunday row is absent and every other day is present.
            query.addBindValue(day.dayOfWeek() == 7 ? QStringLiteral("absent") : QStringLiteral("present"));
            query.addBindValue(QDateTime(day, QTime(9, 30)).toString(Qt::ISODateWithMs));
            query.exec();
        }
        query.exec(QStringLiteral("COMMIT"));
    });
    file->scope = std::make_unique<ProviderScope>(*file->helper, ProviderScopeOptions { {}, [] { return attendanceNow; } });
    // Resetting the slot drops the scope, then the helper, before the file is deleted.
    benchCloseAtEnd([&file] {
        const QString path = file->path;
        file.reset();
        QFile::remove(path);
    });
    return *file;
}

void BM_AttendancePage(benchmark::State& state)
{
    AttendanceFile& file = attendanceFile(int(state.range(0)));
    Navigator navigator;
    // A fixed window size, and a blank page underneath. The screen is pushed over that page, and
    // each pop returns to it.
    navigator.resize(1366, 860);
    navigator.push(new QWidget);
    QImage image(navigator.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A fresh scope per page: nothing of the member is held from the run before.
        state.PauseTiming();
        // A new scope is built outside the timing, so its setup is not counted in the page's time.
        file.scope = std::make_unique<ProviderScope>(*file.helper, ProviderScopeOptions { {}, [] { return attendanceNow; } });
        state.ResumeTiming();
        auto* screen = new StaffAttendanceScreen(*file.scope, navigator, file.member);
        navigator.push(screen);
        auto* area = screen->findChild<AsyncView*>(QStringLiteral("attendanceArea"));
        // The page counts as loaded only when this view shows content. Events are pumped until
        // then.
        while (area->state() != AsyncView::State::Content)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QPainter painter(&image);
        // Painting into an offscreen image of the window's size puts the drawing in the measured
        // time.
        navigator.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
        // Popping and draining the events it posts happen outside the timing, ready for the next
        // page.
        state.PauseTiming();
        navigator.pop();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_Bare_AttendanceMonth(benchmark::State& state)
{
    AttendanceFile& file = attendanceFile(int(state.range(0)));
    sqlite3* db = nullptr;
    // A read-only connection opened once, so only the prepare, step and finalize are timed.
    sqlite3_open_v2(file.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // ISO date strings sort in date order, so the half-open string range selects the 31
        // December rows.
        sqlite3_prepare_v2(db,
                           "SELECT id, staff_id, date, status, check_in, check_out, notes, created_at FROM staff_attendance "
                           "WHERE staff_id = 'member' AND date >= '2025-12-01' AND date < '2026-01-01' ORDER BY date DESC",
                           -1, &statement, nullptr);
        std::size_t bytes = 0;
        // Reading each column's byte count makes SQLite produce all 8 values of every row.
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < 8; ++c)
                bytes += std::size_t(sqlite3_column_bytes(statement, c));
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
}

} // namespace

// Real time, because the page waits on the event loop rather than using CPU.
BENCHMARK(BM_AttendancePage)->Arg(0)->Arg(1)->Iterations(5)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bare_AttendanceMonth)->Arg(0)->Arg(1)->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);
