// A counter sale on the program's window over the seeded databases: the shell with every page
// built (as the program keeps them), three products in the cart, "Create Invoice" clicked, until
// the last change is painted on the window. Beside it, the floor: the same sale stored by bare
// SQLite on a worker thread and shown by bare Qt (the three products' stock in a grid of every
// product and the day's total in a label), timed the same way. The counters place the road's
// steps after the click (ms): the sale stored, the products patched, the low-stock count asked
// and shown, the day's figures shown; ui_cpu_ms is the UI thread's processor time from the click
// to the last paint, which other processes cannot lengthen. The statements the click sets off on
// the database thread are traced: statements_ms runs from the sale's first statement to the end of
// the last one that follows it (the work a scan made at once waits behind), statements counts
// them, and KESTOVA_BENCH_STATEMENTS=1 prints those of the last sale.

#include "core/ui/navigator.h"
#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "providers/provider_scope.h"
#include "screens/home/home_screen.h"
#include "screens/main_shell/main_shell.h"
#include "ui_bench_databases.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QLabel>
#include <QMutex>
#include <QListView>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QThreadPool>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

const QDateTime saleBenchNow(QDate(2025, 12, 31), QTime(20, 0));

double uiThreadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The end of every repaint of a window (widgets paint when their window handles its update
// request): the last one after a click is when the screen stopped changing.
class PaintClock : public QObject {
public:
    PaintClock()
    {
        timer.start();
        qApp->installEventFilter(this);
    }
    ~PaintClock() override { qApp->removeEventFilter(this); }

    qint64 now() const { return timer.nsecsElapsed(); }

    QElapsedTimer timer;
    qint64 lastPaintEnd = 0;
    double lastPaintCpu = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest || inside)
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!(widget && widget->isWindow()) && !qobject_cast<QWindow*>(watched))
            return false;
        inside = true;
        watched->event(event);
        inside = false;
        lastPaintEnd = now();
        lastPaintCpu = uiThreadCpuMs();
        return true;
    }

private:
    bool inside = false;
};

// Runs the event loop until nothing is busy and nothing has been painted for a while.
void settle(PaintClock& paints, const std::function<bool()>& busy, qint64 quietNs = 150'000'000)
{
    QTimer tick;
    tick.start(5);
    qint64 lastBusy = paints.now();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 now = paints.now();
        if (busy())
            lastBusy = now;
        if (now - std::max(lastBusy, paints.lastPaintEnd) > quietNs)
            return;
    }
}

// Whether a paint of a window ended after since, running the event loop up to a second more for
// one: without it the last paint is one from before the click, and the time from the click to it
// is no time at all.
bool paintedSince(PaintClock& paints, qint64 since)
{
    QTimer tick;
    tick.start(5);
    const qint64 deadline = paints.now() + 1'000'000'000;
    while (paints.lastPaintEnd <= since) {
        if (paints.now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Only what is observed: reading another would start a load the program does not make.
template <typename T>
bool pending(LoadedProvider<T>& provider)
{
    if (!provider.isObserved())
        return false;
    const auto& state = provider.state();
    return state.isLoading() || state.reloading;
}

// The statements the database thread runs while recording, each with its start and end on
// the steady clock.
class StatementTrace {
public:
    struct Ran {
        QString sql;
        qint64 start = 0;
        qint64 end = 0;
    };

    explicit StatementTrace(DatabaseHelper& helper)
        : helper(helper)
    {
        helper.runSync([this](QSqlDatabase& db) {
            sqlite3_trace_v2(Sql::handleOf(db), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &StatementTrace::traced, this);
        });
    }
    ~StatementTrace()
    {
        helper.runSync([](QSqlDatabase& db) { sqlite3_trace_v2(Sql::handleOf(db), 0, nullptr, nullptr); });
    }

    void record()
    {
        QMutexLocker lock(&mutex);
        ran.clear();
        recording = true;
    }
    // Once every job queued by then has run: what the sale set off, in the order it ran.
    QList<Ran> stop()
    {
        helper.finishQueuedWork();
        QMutexLocker lock(&mutex);
        recording = false;
        return ran;
    }

private:
    static qint64 nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    static int traced(unsigned type, void* self, void* statement, void* detail)
    {
        auto* trace = static_cast<StatementTrace*>(self);
        QMutexLocker lock(&trace->mutex);
        if (!trace->recording)
            return 0;
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        if (type == SQLITE_TRACE_STMT) {
            // A trigger's statements come as comments inside the one that fired them.
            const char* text = static_cast<const char*>(detail);
            if (text && text[0] == '-' && text[1] == '-')
                return 0;
            trace->ran.append(Ran { QString::fromUtf8(sqlite3_sql(stmt)), nowNs(), 0 });
            trace->open.insert(stmt, trace->ran.size() - 1);
        } else if (type == SQLITE_TRACE_PROFILE) {
            const auto at = trace->open.find(stmt);
            if (at != trace->open.end()) {
                trace->ran[*at].end = nowNs();
                trace->open.erase(at);
            }
        }
        return 0;
    }

    DatabaseHelper& helper;
    QMutex mutex;
    bool recording = false;
    QList<Ran> ran;
    QHash<sqlite3_stmt*, qsizetype> open;
};

// When a step of the road happened after the click, in ms (the first time only).
struct Step {
    const char* name;
    qint64 at = -1;
    double total = 0;
    void mark(qint64 now, qint64 start)
    {
        if (at < 0 && start > 0)
            at = now - start;
    }
};

void BM_CounterSale_OnScreen(benchmark::State& state)
{
    const UiBenchDatabase db = uiBenchDatabase(int(state.range(0)));
    if (!db.helper) {
        state.SkipWithError("not seeded: run kestova_bench --benchmark_filter=/1 first");
        return;
    }
    QApplication::setCursorFlashTime(0); // a blinking caret would repaint on its own
    PaintClock paints;
    ProviderScope scope(*db.helper, ProviderScopeOptions { {}, [] { return saleBenchNow; } });
    Navigator navigator;
    navigator.resize(1366, 860);
    navigator.show();
    auto* shell = new MainShell(scope, navigator);
    navigator.push(shell);
    auto* home = shell->findChild<HomeScreen*>();
    auto* create = home->findChild<QPushButton*>(QStringLiteral("createInvoiceButton"));
    const auto busy = [&] {
        return home->isSaving() || pending(scope.productsProvider()) || pending(scope.lowStockCountProvider())
            || pending(scope.homeStatsProvider()) || pending(scope.customersProvider())
            || pending(scope.transactionsProvider()) || pending(scope.invoicesProvider());
    };
    settle(paints, busy, 500'000'000);

    qint64 start = 0;
    Step stored { "stored_ms" }, patched { "products_ms" }, lowAsked { "low_stock_asked_ms" },
        lowShown { "low_stock_shown_ms" }, figures { "day_figures_ms" };
    QObject marks;
    QObject::connect(&scope.transactionsProvider(), &ProviderBase::invalidated, &marks,
                     [&] { stored.mark(paints.now(), start); });
    QObject::connect(&scope.productsProvider(), &ProviderBase::changed, &marks, [&] {
        if (scope.productsProvider().state().isLoaded())
            patched.mark(paints.now(), start);
    });
    QObject::connect(&scope.lowStockCountProvider(), &ProviderBase::invalidated, &marks,
                     [&] { lowAsked.mark(paints.now(), start); });
    QObject::connect(&scope.lowStockCountProvider(), &ProviderBase::changed, &marks, [&] {
        if (scope.lowStockCountProvider().state().isLoaded() && !scope.lowStockCountProvider().state().reloading)
            lowShown.mark(paints.now(), start);
    });
    QObject::connect(&scope.homeStatsProvider(), &ProviderBase::changed, &marks, [&] {
        if (scope.homeStatsProvider().state().isLoaded() && !scope.homeStatsProvider().state().reloading)
            figures.mark(paints.now(), start);
    });

    QList<Product> sellable;
    for (const Product& p : *scope.productsProvider().state().value)
        if (p.isActive && p.stock >= 50)
            sellable.append(p);
    QRandomGenerator random(23);
    double cpu = 0;
    double statementsMs = 0;
    double statementCount = 0;
    QList<StatementTrace::Ran> lastRan;
    StatementTrace trace(*db.helper);
    std::vector<Step*> steps { &stored, &patched, &lowAsked, &lowShown, &figures };
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            home->addToCart(sellable[random.bounded(int(sellable.size()))]);
        settle(paints, busy);
        db.helper->finishQueuedWork();
        for (Step* step : steps)
            step->at = -1;
        trace.record();
        start = paints.now();
        const double cpuStart = uiThreadCpuMs();
        create->click();
        settle(paints, busy);
        if (!paintedSince(paints, start)) {
            state.SkipWithError("nothing was painted after the click");
            break;
        }
        state.SetIterationTime(double(paints.lastPaintEnd - start) / 1e9);
        cpu += paints.lastPaintCpu - cpuStart;
        for (Step* step : steps)
            step->total += double(step->at) / 1e6;
        start = 0;
        lastRan = trace.stop();
        if (!lastRan.isEmpty()) {
            qint64 end = 0;
            for (const StatementTrace::Ran& ran : lastRan)
                end = std::max(end, ran.end);
            statementsMs += double(end - lastRan.first().start) / 1e6;
            statementCount += double(lastRan.size());
        }
    }
    const double runs = double(state.iterations());
    state.counters["ui_cpu_ms"] = cpu / runs;
    state.counters["statements_ms"] = statementsMs / runs;
    state.counters["statements"] = statementCount / runs;
    if (qEnvironmentVariableIntValue("KESTOVA_BENCH_STATEMENTS") != 0 && !lastRan.isEmpty()) {
        std::fprintf(stderr, "Statements of the last sale (ms from its first, ms taken):\n");
        for (const StatementTrace::Ran& ran : lastRan)
            std::fprintf(stderr, "%8.2f %7.2f  %s\n", double(ran.start - lastRan.first().start) / 1e6,
                         double(ran.end - ran.start) / 1e6, ran.sql.simplified().left(150).toUtf8().constData());
    }
    for (const Step* step : steps)
        state.counters[step->name] = step->total / runs;
}

// One statement on the bare connection, stepped to its end; aborts on an error.
void bareExec(sqlite3* db, const char* sql, const QStringList& texts = {}, double number = 0)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sqlite3_errmsg(db), sql);
        std::abort();
    }
    int index = 1;
    if (number != 0)
        sqlite3_bind_double(statement, index++, number);
    for (const QString& text : texts)
        sqlite3_bind_text(statement, index++, text.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_finalize(statement);
}

struct BareShown {
    QList<std::pair<QString, double>> stock; // product id, stock now
    qint64 dayTotal = 0;                     // paise
};

// The sale in bare SQL: one transaction row, three lines, three stock changes, one commit; then
// the three products' stock and the day's total read back.
BareShown bareSale(sqlite3* db, const QStringList& products)
{
    const QString now = saleBenchNow.toString(Qt::ISODateWithMs);
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    bareExec(db, "BEGIN IMMEDIATE");
    bareExec(db,
             "INSERT INTO transactions (id, type, status, party_id, party_name, party_type, total_amount, paid_amount, "
             "payment_method, notes, invoice_number, reference_id, shipping_name, shipping_address, shipping_phone, "
             "created_at, updated_at) VALUES (?, 'SALE', 'COMPLETED', '', '', '', 354, 354, 'CASH', '', 'INV-25-9999', "
             "'', '', '', '', ?, ?)",
             { id, now, now });
    for (const QString& product : products) {
        bareExec(db,
                 "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, price, "
                 "gst_percent, gst_amount, total, description, unit, hsn_code, serial_number, warranty_info, "
                 "discount_percent, discount_amount) VALUES (?, ?, ?, 'Product', 1, 100, 18, 18, 118, '', '', '', '', "
                 "'', 0, 0)",
                 { QUuid::createUuid().toString(QUuid::WithoutBraces), id, product });
        bareExec(db, "UPDATE products SET stock = MAX(0, stock + ?), updated_at = ? WHERE id = ?", { now, product }, -1);
    }
    bareExec(db, "COMMIT");
    BareShown shown;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, stock FROM products WHERE id IN (?, ?, ?)", -1, &statement, nullptr);
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_text(statement, i + 1, products[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW)
        shown.stock.append({ QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                             sqlite3_column_double(statement, 1) });
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT sale_total FROM kept_day_sums WHERE day = ?", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, now.left(10).toUtf8().constData(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW)
        shown.dayTotal = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return shown;
}

void BM_Bare_CounterSale_OnScreen(benchmark::State& state)
{
    const UiBenchDatabase db = uiBenchDatabase(int(state.range(0)));
    if (!db.helper) {
        state.SkipWithError("not seeded: run kestova_bench --benchmark_filter=/1 first");
        return;
    }
    sqlite3* bare = nullptr;
    if (sqlite3_open_v2(db.path.toUtf8().constData(), &bare, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the copy");
        return;
    }
    sqlite3_busy_timeout(bare, 5000);
    QApplication::setCursorFlashTime(0);
    PaintClock paints;

    // Every product in a grid, by name, as the counter shows them.
    QStandardItemModel model;
    QHash<QString, QStandardItem*> items;
    QStringList sellable;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(bare, "SELECT id, name, price, stock FROM products ORDER BY name", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString id = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        auto* item = new QStandardItem(QStringLiteral("%1\n%2 in stock")
                                           .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))))
                                           .arg(sqlite3_column_double(statement, 3)));
        model.appendRow(item);
        items.insert(id, item);
        if (sqlite3_column_double(statement, 3) >= 50)
            sellable.append(id);
    }
    sqlite3_finalize(statement);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* total = new QLabel(QStringLiteral("Today: -"), &window);
    column->addWidget(total);
    auto* grid = new QListView(&window);
    grid->setViewMode(QListView::IconMode);
    grid->setUniformItemSizes(true);
    grid->setGridSize(QSize(180, 90));
    grid->setModel(&model);
    column->addWidget(grid, 1);
    auto* create = new QPushButton(QStringLiteral("Create Invoice"), &window);
    column->addWidget(create);
    window.resize(1366, 860);
    window.show();

    QThreadPool worker; // one database thread, as the program has
    worker.setMaxThreadCount(1);
    QRandomGenerator random(29);
    QStringList products;
    bool saving = false;
    QObject::connect(create, &QPushButton::clicked, &window, [&] {
        saving = true;
        auto* watcher = new QFutureWatcher<BareShown>(&window);
        QObject::connect(watcher, &QFutureWatcherBase::finished, &window, [&, watcher] {
            watcher->deleteLater();
            const BareShown shown = watcher->result();
            for (const auto& [id, stock] : shown.stock) {
                QStandardItem* item = items.value(id);
                item->setText(item->text().section(QLatin1Char('\n'), 0, 0) + QStringLiteral("\n%1 in stock").arg(stock));
            }
            total->setText(QStringLiteral("Today: %1").arg(double(shown.dayTotal) / 100.0, 0, 'f', 2));
            saving = false;
        });
        watcher->setFuture(QtConcurrent::run(&worker, [bare, products] { return bareSale(bare, products); }));
    });
    const auto busy = [&] { return saving; };
    settle(paints, busy, 500'000'000);
    double cpu = 0;
    for (auto _ : state) {
        products.clear();
        for (int i = 0; i < 3; ++i)
            products << sellable[random.bounded(int(sellable.size()))];
        const qint64 start = paints.now();
        const double cpuStart = uiThreadCpuMs();
        create->click();
        settle(paints, busy);
        if (!paintedSince(paints, start)) {
            state.SkipWithError("nothing was painted after the click");
            break;
        }
        state.SetIterationTime(double(paints.lastPaintEnd - start) / 1e9);
        cpu += paints.lastPaintCpu - cpuStart;
    }
    state.counters["ui_cpu_ms"] = cpu / double(state.iterations());
    worker.waitForDone();
    sqlite3_close(bare);
}

} // namespace

BENCHMARK(BM_CounterSale_OnScreen)->Arg(0)->Arg(1)->Iterations(10)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_CounterSale_OnScreen)->Arg(0)->Arg(1)->Iterations(10)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
