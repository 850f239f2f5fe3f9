// Times the reports page over the seeded database: from its creation until the six reports have
// loaded and its tabs are filled (This Month and All Time), a change to All Time on the loaded
// page, each beside the six statements stepped on the bare connection; the longest pause of the
// UI thread meanwhile and during an export; and the sales and inventory documents of 10,000
// rows beside a bare QPainter loop writing such a table.

#include "bench_database.h"
#include "report_floors.h"

#include "ui/kit/navigator.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_fonts.h"
#include "pdf/pdf_style.h"
#include "documents/report_documents.h"
#include "platform/share_service.h"
#include "providers/provider_scope.h"
#include "providers/report_providers.h"
#include "screens/reports/reports_screen.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Keeps the bytes instead of asking for a path.
class KeepingShareService : public ShareService {
public:
    ShareOutcome shareBytes(QWidget*, const QByteArray& bytes, const QString&) override
    {
        size = bytes.size();
        ++shared;
        return { ShareOutcome::Kind::Shared, {}, {} };
    }
    ShareOutcome shareFile(QWidget*, const QString&, const QString&) override { return {}; }

    qsizetype size = 0;
    int shared = 0;
};

// The longest time between two ticks of a 10 ms timer on the UI thread while it runs.
class PauseMeter {
public:
    PauseMeter()
    {
        timer.setInterval(10);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = std::max(longest, sinceTick.restart());
        });
        sinceTick.start();
        timer.start();
    }
    // The longest gap so far, including the one still open.
    qint64 longestMs() const { return std::max(longest, sinceTick.elapsed()); }

private:
    QTimer timer;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
};

std::unique_ptr<ProviderScope> newScope(int size)
{
    return std::make_unique<ProviderScope>(benchDatabaseAt(size), ProviderScopeOptions { {}, benchClockNow });
}

bool allLoaded(ReportProviders& reports)
{
    const auto done = [](auto& provider) {
        const auto& s = provider.state();
        return s.isLoaded() && !s.reloading;
    };
    return done(reports.reportStatsProvider()) && done(reports.topProductsProvider())
        && done(reports.revenueChartDataProvider()) && done(reports.plReportProvider())
        && done(reports.salesReportProvider()) && done(reports.inventoryReportProvider());
}

// The overview in view: its figures, chart and best sellers.
bool overviewLoaded(ReportProviders& reports)
{
    const auto done = [](auto& provider) {
        const auto& s = provider.state();
        return s.isLoaded() && !s.reloading;
    };
    return done(reports.reportStatsProvider()) && done(reports.topProductsProvider())
        && done(reports.revenueChartDataProvider());
}

// The tabs fill from the providers' change notices; the last posted events are laid out too.
template <typename Done>
void waitFor(ReportProviders& reports, Done done)
{
    while (!done(reports))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

void waitForFilledTabs(ReportProviders& reports)
{
    waitFor(reports, allLoaded);
}

// A page over a fresh scope, with the period chosen before it is made.
struct Page {
    explicit Page(PeriodFilter period, int size = 0)
        : scope(newScope(size))
        , reports(scope->extension<ReportProviders>())
    {
        reports.reportPeriodProvider().set(period);
        navigator.resize(1366, 860);
        navigator.push(new QWidget());
        navigator.show();
    }

    void open()
    {
        screen = new ReportsScreen(*scope, navigator);
        screen->setShareService(&share);
        navigator.push(screen);
    }

    ~Page()
    {
        navigator.pushAndRemoveAll(new QWidget());
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ProviderScope> scope;
    ReportProviders& reports;
    Navigator navigator;
    KeepingShareService share;
    ReportsScreen* screen = nullptr;
};

// Pages are made and taken down with the timer stopped. The first screen is the overview with
// its figures, chart and best sellers; the page is open when every tab has its rows.
void BM_ReportsPageOpen(benchmark::State& state, PeriodFilter period, bool firstScreen)
{
    qint64 longest = 0;
    std::unique_ptr<Page> page;
    for (auto _ : state) {
        state.PauseTiming();
        page.reset();
        page = std::make_unique<Page>(period, int(state.range(0)));
        state.ResumeTiming();
        PauseMeter meter;
        page->open();
        if (firstScreen)
            waitFor(page->reports, overviewLoaded);
        else
            waitForFilledTabs(page->reports);
        longest = std::max(longest, meter.longestMs());
        // The hidden tabs finish outside the timing: a page is not taken down under its loads.
        state.PauseTiming();
        waitForFilledTabs(page->reports);
        state.ResumeTiming();
    }
    state.counters["ui_pause_ms"] = double(longest);
}

void BM_ReportsPageToAllTime(benchmark::State& state)
{
    qint64 longest = 0;
    std::unique_ptr<Page> page;
    for (auto _ : state) {
        state.PauseTiming();
        page.reset();
        page = std::make_unique<Page>(PeriodFilter::thisMonth, int(state.range(0)));
        page->open();
        waitForFilledTabs(page->reports);
        state.ResumeTiming();
        PauseMeter meter;
        page->reports.reportPeriodProvider().set(PeriodFilter::allTime);
        waitForFilledTabs(page->reports);
        longest = std::max(longest, meter.longestMs());
    }
    state.counters["ui_pause_ms"] = double(longest);
}

// All Time chosen by mistake on the loaded page, This Month 0.3 s later: timed from the second
// choice until This Month's overview shows.
void BM_ReportsPageAllTimeThenThisMonth(benchmark::State& state)
{
    std::unique_ptr<Page> page;
    for (auto _ : state) {
        state.PauseTiming();
        page.reset();
        page = std::make_unique<Page>(PeriodFilter::thisMonth, int(state.range(0)));
        page->open();
        waitForFilledTabs(page->reports);
        page->reports.reportPeriodProvider().set(PeriodFilter::allTime);
        QElapsedTimer mistake;
        mistake.start();
        while (mistake.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.ResumeTiming();
        page->reports.reportPeriodProvider().set(PeriodFilter::thisMonth);
        waitFor(page->reports, overviewLoaded);
        state.PauseTiming();
        waitForFilledTabs(page->reports); // the rest settles outside the timing
        state.ResumeTiming();
    }
}

void BM_Bare_ReportsPage(benchmark::State& state, PeriodFilter period)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareReportsPageOnce(period, int(state.range(0))));
}

// "Export PDF" on a tab of the loaded All Time page until the bytes are handed over.
void BM_ReportsPageExport(benchmark::State& state, int tab)
{
    Page page(PeriodFilter::allTime);
    page.open();
    waitForFilledTabs(page.reports);
    page.screen->tabBar()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    qint64 longest = 0;
    for (auto _ : state) {
        const int before = page.share.shared;
        PauseMeter meter;
        page.screen->exportCurrentTab();
        while (page.share.shared == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        longest = std::max(longest, meter.longestMs());
    }
    state.counters["ui_pause_ms"] = double(longest);
    state.counters["pdf_kb"] = double(page.share.size) / 1024;
}

// The inventory tab of 10,000 products scrolled a screen at a time: each step moves the view
// and paints the page as the screen would show it.
void BM_ReportsInventoryScrollStep(benchmark::State& state)
{
    Page page(PeriodFilter::allTime);
    page.open();
    waitForFilledTabs(page.reports);
    page.screen->tabBar()->setCurrentIndex(3);
    QCoreApplication::processEvents();
    auto* scroll = page.screen->findChild<QScrollArea*>(QStringLiteral("inventoryBodyScroll"));
    if (!scroll) {
        state.SkipWithError("no inventory scroll area");
        return;
    }
    QScrollBar* bar = scroll->verticalScrollBar();
    QImage frame(page.navigator.size(), QImage::Format_ARGB32_Premultiplied);
    int position = 0;
    for (auto _ : state) {
        position = position + bar->pageStep() > bar->maximum() ? 0 : position + bar->pageStep();
        bar->setValue(position);
        QPainter painter(&frame);
        page.navigator.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(frame.bits());
    }
    state.counters["scroll_range_px"] = double(bar->maximum());
}

// The all-time lists of the seeded database: every product sold, every product in stock.
const QList<SalesReportItem>& allTimeSales()
{
    static const QList<SalesReportItem> items =
        benchTransactions().getSalesReport(PeriodFilter::allTime, std::nullopt, std::nullopt).result();
    return items;
}

const QList<InventoryReportItem>& inventoryItems()
{
    static const QList<InventoryReportItem> items = benchTransactions().getInventoryReport().result();
    return items;
}

void BM_SalesReportPdf(benchmark::State& state)
{
    const auto& items = allTimeSales();
    qsizetype pages = 0;
    for (auto _ : state) {
        const PdfDocument document = ReportDocuments::sales(items, QStringLiteral("All Time"), std::nullopt, benchClockNow());
        benchmark::DoNotOptimize(document.toPdf(QStringLiteral("Sales Report")).size());
        pages = document.pages.size();
    }
    state.counters["rows"] = double(items.size());
    state.counters["pages"] = double(pages);
}

void BM_InventoryReportPdf(benchmark::State& state)
{
    const auto& items = inventoryItems();
    qsizetype pages = 0;
    for (auto _ : state) {
        const PdfDocument document = ReportDocuments::inventory(items, std::nullopt, benchClockNow());
        benchmark::DoNotOptimize(document.toPdf(QStringLiteral("Inventory Report")).size());
        pages = document.pages.size();
    }
    state.counters["rows"] = double(items.size());
    state.counters["pages"] = double(pages);
}

// The floor of a report document: 10,000 rows of five cells, 8 pt, with a line under each row,
// painted straight onto QPdfWriter, 37 rows a page.
void BM_Bare_PdfTable(benchmark::State& state)
{
    PdfFonts::ensureLoaded();
    const auto& items = allTimeSales();
    PdfTextStyle cell;
    cell.size = 8;
    const QFont font = PdfFonts::fontFor(cell);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
        QPainter painter(&writer);
        painter.setFont(font);
        painter.setPen(QColor(0x21, 0x21, 0x21));
        const double width = painter.viewport().width();
        const double rowHeight = 20;
        double y = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (y + rowHeight > painter.viewport().height()) {
                writer.newPage();
                y = 0;
            }
            const SalesReportItem& item = items[i];
            const QString texts[] = { item.productName, item.categoryName, QString::number(item.quantity),
                                      QString::number(item.revenue.rupees(), 'f', 2), QString::number(item.revenue.rupees(), 'f', 2) };
            for (int c = 0; c < 5; ++c)
                painter.drawText(QRectF(c * width / 5 + 4, y, width / 5 - 8, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                                 texts[c]);
            painter.setPen(QColor(0xE0, 0xE0, 0xE0));
            painter.drawLine(QPointF(0, y + rowHeight), QPointF(width, y + rowHeight));
            painter.setPen(QColor(0x21, 0x21, 0x21));
            y += rowHeight;
        }
        painter.end();
        benchmark::DoNotOptimize(buffer.data().size());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_ReportsPageOpen, fm, PeriodFilter::thisMonth, true)->Name("BM_ReportsPageFirstScreen_ThisMonth")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReportsPageOpen, fa, PeriodFilter::allTime, true)->Name("BM_ReportsPageFirstScreen_AllTime")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReportsPageOpen, m, PeriodFilter::thisMonth, false)->Name("BM_ReportsPageOpen_ThisMonth")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Bare_ReportsPage, m, PeriodFilter::thisMonth)->Name("BM_Bare_ReportsPage_ThisMonth")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportsPageOpen, a, PeriodFilter::allTime, false)->Name("BM_ReportsPageOpen_AllTime")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Bare_ReportsPage, a, PeriodFilter::allTime)->Name("BM_Bare_ReportsPage_AllTime")->Arg(0)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Bare_ReportsPage, a, PeriodFilter::allTime)->Name("BM_Bare_ReportsPage_AllTime")->Arg(1)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportsPageToAllTime)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportsPageAllTimeThenThisMonth)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReportsPageExport, sales, 1)->Name("BM_ReportsPageExport_Sales")->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReportsPageExport, inventory, 3)->Name("BM_ReportsPageExport_Inventory")->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReportsInventoryScrollStep)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SalesReportPdf)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InventoryReportPdf)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_PdfTable)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
