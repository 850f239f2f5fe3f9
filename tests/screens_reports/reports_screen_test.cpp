// The reports page: its filters, the tabs over the loaded reports, and the exports.
#include "screens/reports/reports_screen.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/chip.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/navigator.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/report_providers.h"
#include "providers/sales_documents.h"
#include "screens/reports/date_range_dialog.h"
#include "screens/reports/report_bar_chart.h"
#include "screens/reports/report_cards.h"
#include "screens/reports/report_filter_row.h"
#include "screens/reports/report_tab_body.h"
#include "screens/reports/report_table.h"
#include "support/altered_products.h"
#include "support/fake_share_service.h"
#include "support/in_zone.h"
#include "support/pdf_reading.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Turns an ISO text such as 2025-04-08T09:00:00.000 into a QDateTime through TimeText; every time
// in these tests goes through it.
QDateTime at(const QString& iso)
{
    return TimeText::fromIso(iso);
}

class ReportsScreenTest : public ScopeTest {
protected:
    // Fixes now at 15:00 on 10 April 2025, which fixes this month, today, the 11 March to 10 April
    // default range and the date 20250410 in export file names.
    ReportsScreenTest() { clock.set(at("2025-04-10T15:00:00.000")); }

    ~ReportsScreenTest() override
    {
        // Closes any visible top-level window other than the screen, such as a range dialog left
        // open, so it does not outlive the test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != screen.get())
                w->close();
    }

    // The six report providers whose states and invalidated signals the tests watch.
    ReportProviders& reports = scope.extension<ReportProviders>();
    Navigator navigator;
    RecordingShareService share;
    std::unique_ptr<ReportsScreen> screen;

    // The share service is set before the show so every export lands in share; returns only once
    // all six providers have finished loading.
    ReportsScreen* open()
    {
        screen = std::make_unique<ReportsScreen>(scope, navigator);
        screen->setShareService(&share);
        screen->resize(1100, 900);
        screen->show();
        EXPECT_TRUE(waitUntil([&] { return allSettled(); }));
        return screen.get();
    }

    // True when none of the six providers is loading or reloading; every wait on the page's
    // figures goes through it.
    bool allSettled()
    {
        auto done = [](auto& provider) {
            const auto& s = provider.state();
            // A reload over an earlier value is not loading, yet still busy, so both flags are
            // checked.
            return !s.isLoading() && !s.reloading;
        };
        return done(reports.reportStatsProvider()) && done(reports.topProductsProvider())
            && done(reports.revenueChartDataProvider()) && done(reports.plReportProvider())
            && done(reports.salesReportProvider()) && done(reports.inventoryReportProvider());
    }

    // A paid sale of one line at `when`, lowering the stock of each (product id, quantity) pair as
    // a sale at the counter does.
    void sale(const QString& when, const QString& product, double total, const QString& productId = {},
              const QList<QPair<QString, double>>& stockDecreases = {})
    {
        // The clock is moved to when for the write so the transaction takes that time, then put
        // back so later reads still see 10 April.
        const QDateTime before = clock.now();
        clock.set(at(when));
        AppTransaction t;
        t.type = TransactionType::sale;
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(total);
        TransactionItem line;
        // With no product id given, the product name doubles as the id.
        line.productId = productId.isEmpty() ? product : productId;
        line.productName = product;
        line.quantity = 1;
        line.price = Money::fromRupees(total);
        line.total = Money::fromRupees(total);
        t.items = { line };
        // Without stock changes the transaction goes straight into the repository; with them,
        // through SalesDocuments::saveInvoice.
        if (stockDecreases.isEmpty())
            internals(scope).transactionRepository().insertTransaction(t).waitForFinished();
        else
            scope.extension<SalesDocuments>().saveInvoice(t, stockDecreases).waitForFinished();
        clock.set(before);
    }

    // Value text of the StatCard with that object name; the lookup is dereferenced, so the name
    // must exist.
    QString card(const char* name) { return screen->findChild<StatCard*>(QLatin1String(name))->value(); }
    // Text of the message bar currently on the screen, or empty when none is shown.
    QString message() { return MessageBar::current(screen.get()) ? MessageBar::current(screen.get())->text() : QString(); }

    Chip* chip(const char* name) { return screen->findChild<Chip*>(QLatin1String(name)); }

    // Accessible names of the checked chips in the category row, in child order.
    QStringList checkedCategoryChips()
    {
        QStringList names;
        for (Chip* c : screen->filterRow()->categoryRow()->findChildren<Chip*>())
            if (c->isChecked())
                names << c->accessibleName();
        return names;
    }

    // OK must be enabled before it is clicked, which needs the last day on or after the first; the
    // picker test shows it disabled otherwise.
    void pickRange(QDate first, QDate last)
    {
        chip("customRangeChip")->click();
        DateRangeDialog* dialog = nullptr;
        // The dialog is looked up repeatedly until shown; the assignment inside the condition
        // keeps the found pointer for the steps below.
        ASSERT_TRUE(waitUntil([&] { return (dialog = screen->window()->findChild<DateRangeDialog*>()) && dialog->isVisible(); }));
        dialog->firstCalendar()->setSelectedDate(first);
        dialog->lastCalendar()->setSelectedDate(last);
        ASSERT_TRUE(dialog->okButton()->isEnabled());
        dialog->okButton()->click();
    }

    // Copies every row out of the named ReportTable's model.
    QList<ReportRow> rowsOf(const char* table)
    {
        QList<ReportRow> rows;
        ReportTableModel* model = screen->findChild<ReportTable*>(QLatin1String(table))->model();
        for (int i = 0; i < model->rowCount(); ++i)
            rows << model->rowAt(i);
        return rows;
    }
};

} // namespace

TEST_F(ReportsScreenTest, ReturningAfterAWriteReloadsAndAnExportHoldsWhatWasStored)
{
    Product ink;
    ink.name = "Ink";
    ink.stock = 10;
    ink.buyPrice = Money::fromRupees(5);
    ink.price = Money::fromRupees(9);
    // Ink: 10 in stock at a buy price of 5, so stock value reads ₹50 below.
    ink = db().runSync([&](QSqlDatabase& d) { return internals(scope).productRepository().insertProductOn(d, ink); });
    sale("2025-04-08T09:00:00.000", "Pen", 100);
    open();
    EXPECT_EQ(card("totalSalesCard"), "₹100");
    EXPECT_EQ(card("stockValueCard"), "₹50");
    // Each invalidated signal marks one provider about to reload; none should fire when nothing
    // was written.
    int invalidations = 0;
    for (ProviderBase* provider : std::initializer_list<ProviderBase*> {
             &reports.reportStatsProvider(), &reports.topProductsProvider(), &reports.revenueChartDataProvider(),
             &reports.plReportProvider(), &reports.salesReportProvider(), &reports.inventoryReportProvider() })
        QObject::connect(provider, &ProviderBase::invalidated, provider, [&] { ++invalidations; });
    const auto returnToPage = [&] {
        screen->hide();
        screen->show();
        // What was committed meanwhile reaches the reports before work queued after it is
        // answered, on the database thread and back on this one.
        bool asked = false;
        QTimer::singleShot(0, screen.get(), [&] { asked = true; });
        ASSERT_TRUE(waitUntil([&] { return asked; }));
        bool answered = false;
        // A no-op job answered back through context returns only after the database work queued
        // before it; with allSettled this means the reloads the show set off are done.
        whenReady(&context, db().run([](QSqlDatabase&) { return 0; }), [&](int) { answered = true; });
        ASSERT_TRUE(waitUntil([&] { return answered && allSettled(); }));
    };

    returnToPage(); // nothing written: nothing reloads
    EXPECT_EQ(invalidations, 0);

    // A sale at the counter with its stock change, stored while another page was in view.
    sale("2025-04-08T10:00:00.000", "Nib", 60, {}, { { ink.id, 4 } });
    returnToPage();
    // Three is the overview tab's providers: stats, top products and the revenue chart; the hidden
    // tabs wait.
    EXPECT_EQ(invalidations, 3) << "the overview in view reads it; the other tabs read it when shown";
    // 100 from the Pen sale plus 60 from the Nib sale.
    EXPECT_EQ(card("totalSalesCard"), "₹160");
    // Index 3 is inventory; showing it reloads stock, now 6 Ink at 5 each, ₹30.
    screen->tabBar()->setCurrentIndex(3);
    ASSERT_TRUE(waitUntil([&] { return allSettled(); }));
    EXPECT_EQ(card("stockValueCard"), "₹30");

    // Stored while the page is in view, just before the export: the document holds it.
    sale("2025-04-09T10:00:00.000", "Cap", 4731.37);
    struct Case {
        int tab;
        const char* text;
    };
    // The overview document holds the total 100 + 60 + 4731.37 = 4,891.37; the sales and P&L
    // documents list the Cap line.
    for (const Case& c : { Case { 0, "4,891.37" }, Case { 1, "Cap" }, Case { 2, "Cap" } }) {
        SCOPED_TRACE(c.tab);
        screen->tabBar()->setCurrentIndex(c.tab);
        share.shares.clear();
        screen->exportButton()->click();
        ASSERT_TRUE(waitUntil([&] { return share.shares.size() == 1; }));
        EXPECT_TRUE(readPdf(share.shares.first().bytes).pageTexts.join('\n').contains(QLatin1String(c.text)));
    }
    // ₹4,891.37 reads as ₹4.9K on the card.
    EXPECT_EQ(card("totalSalesCard"), "₹4.9K");
}

// A write is read at once by the tab in view only: a hidden tab, and every tab of a hidden page,
// asks nothing of the database until it is shown, and then shows what was written.
TEST_F(ReportsScreenTest, AWriteIsReadByTheTabInViewAndByTheOthersWhenShown)
{
    Product ink;
    ink.name = "Ink";
    ink.stock = 10;
    ink.buyPrice = Money::fromRupees(5);
    ink.price = Money::fromRupees(9);
    ink = db().runSync([&](QSqlDatabase& d) { return internals(scope).productRepository().insertProductOn(d, ink); });
    sale("2025-04-08T09:00:00.000", "Ink", 9, ink.id);
    open();
    struct Tab {
        int index;
        QList<ProviderBase*> reads;
        const char* shows; // a table of the tab, or its first card
    };
    // The providers each tab reads, matched to the signals counted below; the overview is judged
    // by its total sales card.
    const Tab tabs[] = {
        { 0, { &reports.reportStatsProvider(), &reports.topProductsProvider(), &reports.revenueChartDataProvider() },
          "totalSalesCard" },
        { 1, { &reports.salesReportProvider() }, "salesTable" },
        { 2, { &reports.plReportProvider() }, "profitableTable" },
        { 3, { &reports.inventoryReportProvider() }, "inventoryTable" },
    };
    QHash<ProviderBase*, int> loads;
    for (const Tab& tab : tabs)
        for (ProviderBase* provider : tab.reads)
            QObject::connect(provider, &ProviderBase::invalidated, &context, [&loads, provider] { ++loads[provider]; });
    const auto loadsOf = [&](const Tab& tab) {
        int n = 0;
        for (ProviderBase* provider : tab.reads)
            n += loads.value(provider);
        return n;
    };
    // The overview's total sales card text, or for other tabs every row title and cell text of the
    // table named.
    const auto shown = [&](const Tab& tab) {
        if (tab.index == 0)
            return QStringList { card(tab.shows) };
        QStringList texts;
        for (const ReportRow& row : rowsOf(tab.shows)) {
            texts << row.title;
            for (const ReportCell& cell : row.cells)
                texts << cell.text;
        }
        return texts;
    };
    // What the commit sets off has run, on the database thread and back on this one.
    const auto settle = [&] {
        drainEvents();
        ASSERT_TRUE(waitUntil([&] { return allSettled(); }));
        // After the loads settle, work still queued on the database thread is finished and its
        // answers delivered before anything is checked.
        db().finishQueuedWork();
        drainEvents();
    };
    // A counter sale of one more Ink, which writes every table the reports read.
    int sold = 1;
    // Sale n is at 1n:00 on 8 April for 9 × n rupees, e.g. the second at 12:00 for ₹18, and lowers
    // Ink's stock by one.
    const auto sellInk = [&] {
        ++sold;
        sale(QStringLiteral("2025-04-08T1%1:00:00.000").arg(sold), "Ink", 9 * sold, ink.id, { { ink.id, 1 } });
        settle();
    };

    // The page shown on the overview: the overview reads the sale, the hidden tabs do not.
    QList<QStringList> before;
    for (const Tab& tab : tabs)
        before << shown(tab);
    sellInk();
    // One load each for the overview's three providers.
    EXPECT_EQ(loadsOf(tabs[0]), 3);
    EXPECT_NE(shown(tabs[0]), before[0]) << "the tab in view did not follow the write";
    // Each hidden tab: no load and old figures until selected, then exactly one load and new
    // figures.
    for (const Tab& tab : { tabs[1], tabs[2], tabs[3] }) {
        SCOPED_TRACE(tab.index);
        EXPECT_EQ(loadsOf(tab), 0) << "a hidden tab read the write";
        EXPECT_EQ(shown(tab), before[tab.index]);
        screen->tabBar()->setCurrentIndex(tab.index);
        settle();
        EXPECT_EQ(loadsOf(tab), 1);
        EXPECT_NE(shown(tab), before[tab.index]) << "the tab shown holds the figures from before the write";
    }

    // The page hidden, on the inventory tab: nothing reads until it is shown, then only that tab.
    loads.clear();
    before.clear();
    for (const Tab& tab : tabs)
        before << shown(tab);
    // The loop above left the inventory tab current, so the page is hidden on it.
    screen->hide();
    sellInk();
    for (const Tab& tab : tabs)
        EXPECT_EQ(loadsOf(tab), 0) << "tab " << tab.index << " of the hidden page read the write";
    screen->show();
    settle();
    // Showing the page reloads only the current tab; the overview still holds off until it is
    // selected.
    EXPECT_EQ(loadsOf(tabs[3]), 1);
    EXPECT_NE(shown(tabs[3]), before[3]);
    EXPECT_EQ(loadsOf(tabs[0]), 0);
    screen->tabBar()->setCurrentIndex(0);
    settle();
    EXPECT_EQ(loadsOf(tabs[0]), 3);
    EXPECT_NE(shown(tabs[0]), before[0]);
}

TEST_F(ReportsScreenTest, FirstShowLeavesLoadsInFlightAlone)
{
    // The page made and shown while the database thread is busy: its loads wait in line, and the
    // first show's refresh must not queue the six queries a second time behind them.
    QSemaphore gate;
    // A job blocked on the semaphore keeps the page's first loads waiting in the database queue
    // until released.
    db().run([&gate](QSqlDatabase&) { gate.acquire(); return 0; });
    int invalidations = 0;
    const QList<ProviderBase*> six { &reports.reportStatsProvider(), &reports.topProductsProvider(),
                                     &reports.revenueChartDataProvider(), &reports.plReportProvider(),
                                     &reports.salesReportProvider(), &reports.inventoryReportProvider() };
    for (ProviderBase* provider : six)
        QObject::connect(provider, &ProviderBase::invalidated, provider, [&] { ++invalidations; });
    screen = std::make_unique<ReportsScreen>(scope, navigator);
    screen->resize(1100, 900);
    screen->show();
    // The refresh runs on a zero timer after the show; one started after it fires later.
    bool refreshed = false;
    QTimer::singleShot(0, screen.get(), [&] { refreshed = true; });
    ASSERT_TRUE(waitUntil([&] { return refreshed; }));
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return allSettled(); }));
    // Zero: the first loads alone answered; the show's refresh queued nothing more.
    EXPECT_EQ(invalidations, 0);
}

TEST_F(ReportsScreenTest, PeriodAndCategoryChipsFollowTheirProviders)
{
    // No categories, so the category row starts hidden.
    db().runSync([](QSqlDatabase& d) { return QSqlQuery(d).exec("DELETE FROM categories"); });
    open();
    ASSERT_TRUE(waitUntil([&] { return scope.categoriesProvider().state().isLoaded(); }));
    EXPECT_TRUE(chip("thisMonthChip")->isChecked());
    EXPECT_EQ(chip("customRangeChip")->text(), "Custom");
    EXPECT_FALSE(screen->filterRow()->categoryRow()->isVisible()); // no categories

    ProductRepository& products = internals(scope).productRepository();
    const Category pens = products.insertCategory("Pens").result();
    products.insertCategory("Ink").result();
    // Invalidating makes the provider reread and pick up the two new categories.
    scope.categoriesProvider().invalidate();
    ASSERT_TRUE(waitUntil([&] {
        return !scope.categoriesProvider().state().reloading && screen->filterRow()->categoryRow()->isVisible();
    }));
    // Three chips: All, Pens and Ink.
    EXPECT_EQ(screen->filterRow()->categoryRow()->findChildren<Chip*>().size(), 3);

    struct Step {
        const char* click; // a chip's text, or nothing
        std::optional<QString> filterAfter;
        QStringList checkedAfter;
    };
    // Each step clicks the chip whose accessible name matches, if any, then checks the filter and
    // which chips are lit; no filter means All.
    const Step steps[] = {
        { nullptr, std::nullopt, { "All" } },
        { "Pens", pens.id, { "Pens" } },
        { "Pens", pens.id, { "Pens" } }, // the chosen chip stays chosen
        { "All", std::nullopt, { "All" } },
    };
    for (const Step& step : steps) {
        if (step.click) {
            for (Chip* c : screen->filterRow()->categoryRow()->findChildren<Chip*>())
                if (c->accessibleName() == QLatin1String(step.click))
                    c->click();
        }
        EXPECT_EQ(reports.reportCategoryFilterProvider().value(), step.filterAfter);
        EXPECT_EQ(checkedCategoryChips(), step.checkedAfter);
    }

    // A chosen category deleted elsewhere: no chip lit and empty reports, no error.
    sale("2025-04-08T09:00:00.000", "Pen", 100);
    // The filter still holds the Pens id after the category is gone and the chips are rebuilt.
    reports.reportCategoryFilterProvider().set(pens.id);
    products.deleteCategory(pens.id).waitForFinished();
    scope.categoriesProvider().invalidate();
    ASSERT_TRUE(waitUntil([&] {
        const auto& categories = scope.categoriesProvider().state();
        return allSettled() && categories.isLoaded() && !categories.reloading;
    }));
    EXPECT_EQ(screen->filterRow()->categoryRow()->findChildren<Chip*>().size(), 2); // "All" and "Ink"
    EXPECT_TRUE(checkedCategoryChips().isEmpty());
    screen->tabBar()->setCurrentIndex(1);
    // The sales tab shows its empty state rather than an error.
    EXPECT_TRUE(screen->findChild<ReportTabBody*>("salesBody")->showsEmpty());

    // A period chip moves the check from This month to Today.
    chip("todayChip")->click();
    EXPECT_EQ(reports.reportPeriodProvider().value(), PeriodFilter::today);
    EXPECT_TRUE(chip("todayChip")->isChecked());
    EXPECT_FALSE(chip("thisMonthChip")->isChecked());
}

TEST_F(ReportsScreenTest, RangePickerStartsOnTheRangeAndCancelChangesNothing)
{
    open();
    chip("customRangeChip")->click();
    DateRangeDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = screen->window()->findChild<DateRangeDialog*>()) && dialog->isVisible(); }));
    EXPECT_EQ(dialog->firstDay(), QDate(2025, 3, 11)); // the 30 days up to now
    EXPECT_EQ(dialog->lastDay(), QDate(2025, 4, 10));
    // The calendars run from 1 January 2020 to today, 10 April 2025 by the fixed clock.
    EXPECT_EQ(dialog->firstCalendar()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(dialog->lastCalendar()->maximumDate(), QDate(2025, 4, 10));
    dialog->lastCalendar()->setSelectedDate(QDate(2025, 3, 1));
    EXPECT_FALSE(dialog->okButton()->isEnabled()); // last before first
    // Escape closes the dialog; the period stays thisMonth and no custom range is stored.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !screen->window()->findChild<DateRangeDialog*>(); }));
    EXPECT_EQ(reports.reportPeriodProvider().value(), PeriodFilter::thisMonth);
    EXPECT_FALSE(reports.reportCustomDateRangeProvider().value());

    pickRange(QDate(2025, 3, 5), QDate(2025, 3, 5));
    EXPECT_EQ(reports.reportPeriodProvider().value(), PeriodFilter::custom);
    // A one-day range labels the chip "5 Mar – 5 Mar".
    EXPECT_EQ(chip("customRangeChip")->text(), "5 Mar – 5 Mar");
    chip("todayChip")->click();
    // Leaving the custom period puts the label back to Custom, yet reopening starts on the range
    // last picked.
    EXPECT_EQ(chip("customRangeChip")->text(), "Custom");
    chip("customRangeChip")->click();
    ASSERT_TRUE(waitUntil([&] { return (dialog = screen->window()->findChild<DateRangeDialog*>()) && dialog->isVisible(); }));
    EXPECT_EQ(dialog->firstDay(), QDate(2025, 3, 5));
    // Rejecting keeps the period chosen since, today.
    dialog->reject();
    EXPECT_EQ(reports.reportPeriodProvider().value(), PeriodFilter::today);
}

TEST_F(ReportsScreenTest, CustomRangeCountsBothWholeDaysOnEveryTab)
{
    struct Case {
        const char* zone; // none: the process's own
        QDate first, last;
    };
    // Berlin moves its clocks on 30 March 2025.
    const Case cases[] = { { nullptr, QDate(2025, 3, 3), QDate(2025, 3, 5) },
                           { "Europe/Berlin", QDate(2025, 3, 29), QDate(2025, 3, 30) } };
    // The round number tags product names so the two cases' rows can be told apart.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone ? c.zone : "local");
        // The zone applies for this case only; nullptr keeps the process's own.
        InZone zone(c.zone);
        const QString tag = QString::number(++round);
        auto iso = [](QDate day, const char* time) { return day.toString(Qt::ISODate) + QLatin1Char('T') + QLatin1String(time); };
        // Sales at the first day's start, half a second before the last day's end, and at the next
        // day's start: only 100 + 200 = 300 fall in the range.
        sale(iso(c.first, "00:00:00.000"), "First" + tag, 100);
        sale(iso(c.last, "23:59:59.500"), "Last" + tag, 200);
        sale(iso(c.last.addDays(1), "00:00:00.000"), "After" + tag, 400);
        // The screen opens once, after the first case's sales; the second case's sales are read
        // when its range is picked.
        if (!screen)
            open();
        pickRange(c.first, c.last);
        ASSERT_TRUE(waitUntil([&] { return allSettled(); }));

        EXPECT_EQ(card("totalSalesCard"), "₹300");
        EXPECT_EQ(reports.topProductsProvider().state().value->size(), 2);
        EXPECT_EQ(card("salesRevenueCard"), "₹300");
        QStringList names;
        for (const ReportRow& row : rowsOf("salesTable"))
            names << row.title;
        // Newest first: the Last sale before the First.
        EXPECT_EQ(names, (QStringList { "Last" + tag, "First" + tag }));
        EXPECT_EQ(rowsOf("profitableTable").size(), 2);
        EXPECT_EQ(screen->findChild<QLabel*>("plTotalRevenue")->text(), "₹300");
    }
    // A new range changes the overview.
    pickRange(QDate(2025, 3, 31), QDate(2025, 3, 31));
    ASSERT_TRUE(waitUntil([&] { return allSettled() && card("totalSalesCard") == "₹400"; }));

    // The documents name the range's days.
    for (const QString& text : { QStringLiteral("Period: Custom (31 Mar 2025 – 31 Mar 2025)"),
                                 QStringLiteral("Sales Report — Custom (31 Mar 2025 – 31 Mar 2025)") }) {
        SCOPED_TRACE(text.toStdString());
        // The Period line is in the overview tab's document, the Sales Report title in the sales
        // tab's.
        screen->tabBar()->setCurrentIndex(text.startsWith("Period") ? 0 : 1);
        share.shares.clear();
        screen->exportButton()->click();
        ASSERT_TRUE(waitUntil([&] { return share.shares.size() == 1; }));
        EXPECT_TRUE(readPdf(share.shares.first().bytes).pageTexts.join('\n').contains(text))
            << readPdf(share.shares.first().bytes).pageTexts.join('\n').toStdString();
    }
}

TEST_F(ReportsScreenTest, ExportTakesOnlyFiguresOfTheCurrentFilters)
{
    sale("2025-04-08T09:00:00.000", "Pen", 100);
    open();
    struct Case {
        int tab;
        const char* message;
        const char* fileName;
    };
    const Case cases[] = { { 0, "Stats not loaded yet", "report_20250410.pdf" },
                           { 1, "No sales data to export", "sales_report_20250410.pdf" },
                           { 2, "No P&L data to export", "pl_report_20250410.pdf" } };
    // The period alternates between allTime and thisYear so each case changes it.
    PeriodFilter next = PeriodFilter::allTime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        screen->tabBar()->setCurrentIndex(c.tab);
        // A slowed load after a period change: the message, never the previous figures.
        QSemaphore gate;
        // Blocks the database so the new period's load is still pending when Export is pressed.
        db().run([&gate](QSqlDatabase&) { gate.acquire(); return 0; });
        reports.reportPeriodProvider().set(next);
        next = next == PeriodFilter::allTime ? PeriodFilter::thisYear : PeriodFilter::allTime;
        share.shares.clear();
        screen->exportButton()->click();
        // With the new period not yet loaded, each tab names what it lacks and shares nothing.
        EXPECT_EQ(message(), QString::fromUtf8(c.message));
        EXPECT_TRUE(share.shares.isEmpty());
        gate.release();
        ASSERT_TRUE(waitUntil([&] { return allSettled(); }));

        // A reload with unchanged inputs stays exportable: the export waits for it.
        db().run([&gate](QSqlDatabase&) { gate.acquire(); return 0; });
        // A reload with the period unchanged: the click is held until the reload answers, then the
        // export goes out.
        reports.invalidateAll();
        screen->exportButton()->click();
        QTest::qWait(20); // no export while the reload is held: a fixed wait is the check
        EXPECT_TRUE(share.shares.isEmpty());
        gate.release();
        ASSERT_TRUE(waitUntil([&] { return share.shares.size() == 1; }));
        // File names carry the fixed date 20250410.
        EXPECT_EQ(share.shares.first().fileName, QString::fromUtf8(c.fileName));
        EXPECT_TRUE(share.shares.first().bytes.startsWith("%PDF"));
        ASSERT_TRUE(waitUntil([&] { return allSettled(); }));
    }

    // Nothing in stock to list; a failed share reads as such.
    screen->tabBar()->setCurrentIndex(3);
    screen->exportButton()->click();
    EXPECT_EQ(message(), "No inventory data to export");
    screen->tabBar()->setCurrentIndex(1);
    // A failed share outcome is reported in the message bar.
    share.answer = ShareOutcome::Kind::Failed;
    screen->exportButton()->click();
    ASSERT_TRUE(waitUntil([&] { return message() == "Export failed: disk full"; }));
}

TEST_F(ReportsScreenTest, OverviewOfAnEmptyDatabaseAndOfOneSidedFigures)
{
    open();
    // On an empty database every money card reads ₹0 and the low-stock count 0.
    for (const char* name : { "totalSalesCard", "totalPurchaseCard", "receivedCard", "toCollectCard", "toPayCard",
                              "totalReturnsCard", "netRevenueCard" })
        EXPECT_EQ(card(name), "₹0") << name;
    EXPECT_EQ(card("lowStockCard"), "0");
    // Cards with no figures are hidden; the trend chart still shows, with an axis topped at 100
    // and its bar labels.
    EXPECT_FALSE(screen->findChild<QWidget*>("salesPurchaseCard")->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget*>("collectPayCard")->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget*>("topProductsCard")->isVisible());
    auto* trend = screen->findChild<ReportBarChart*>("revenueChart");
    EXPECT_TRUE(trend->isVisible());
    EXPECT_EQ(trend->axisTop(), 100);
    EXPECT_FALSE(trend->barLabels().isEmpty());

    sale("2025-04-08T09:00:00.000", "Pen", 80000);
    // All time takes in the 8 April sale whatever the period was.
    chip("allTimeChip")->click();
    ASSERT_TRUE(waitUntil([&] { return allSettled() && card("totalSalesCard") == "₹80.0K"; }));
    auto* compare = screen->findChild<ReportBarChart*>("salesPurchaseChart");
    EXPECT_TRUE(compare->isVisible());
    // The axis top rounds 80,000 up to 100,000, labelled in quarters up to ₹1.00L, one lakh.
    EXPECT_EQ(compare->axisTop(), 100000);
    EXPECT_EQ(compare->valueLabels(), (QStringList { "₹25.0K", "₹50.0K", "₹75.0K", "₹1.00L" }));
    // Two bars: sales 80,000 and purchases 0.
    EXPECT_EQ(compare->barValues(), (QList<double> { 80000, 0 }));
    EXPECT_EQ(compare->toolTipFor(0), "₹80.0K");
    // The sale was fully paid, so nothing is left to collect or pay and that card stays hidden.
    EXPECT_FALSE(screen->findChild<QWidget*>("collectPayCard")->isVisible());
    EXPECT_TRUE(screen->findChild<QWidget*>("topProductsCard")->isVisible());
}

TEST_F(ReportsScreenTest, ListTabsShowTheirRows)
{
    ProductRepository& products = internals(scope).productRepository();
    // Each product's price is twice its buy price.
    auto product = [&](const char* name, double stock, double minStock, double buy) {
        Product p;
        p.name = QString::fromUtf8(name);
        p.stock = stock;
        p.minStock = minStock;
        p.buyPrice = Money::fromRupees(buy);
        p.price = Money::fromRupees(buy * 2);
        return db().runSync([&](QSqlDatabase& d) { return products.insertProductOn(d, p); });
    };
    const Product pen = product("Pen", 3, 5, 40);
    product("Ink", 0, 2, 100);
    product("Paper", 20, 5, 10);
    // Pen bought at 40 and sold for 30: a loss of 10.
    sale("2025-04-08T09:00:00.000", "Pen", 30, pen.id); // sold below its buy price
    open();

    const QList<ReportRow> sales = rowsOf("salesTable");
    ASSERT_EQ(sales.size(), 1);
    // Cell 0 is the quantity sold, cell 2 the profit, here -₹10.
    EXPECT_EQ(sales[0].cells[0].text, "1");
    EXPECT_EQ(sales[0].cells[2].text, "-₹10");
    EXPECT_TRUE(rowsOf("profitableTable").isEmpty());
    EXPECT_EQ(rowsOf("lossTable").size(), 1);
    // Checked against the screen, since a hidden heading is not visible to it.
    EXPECT_FALSE(screen->findChild<QWidget*>("profitableHeading")->isVisibleTo(screen.get()));

    // A product whose buy price cannot be read has no profit: it sits in neither group.
    db().runSync([&](QSqlDatabase& d) {
        QSqlQuery q(d);
        q.prepare("UPDATE products SET buy_price = 'abc' WHERE id = ?");
        q.addBindValue(pen.id);
        return q.exec();
    });
    // The screen is rebuilt so its providers load the altered row afresh.
    screen.reset();
    open();
    ASSERT_TRUE(waitUntil([&] { return allSettled() && rowsOf("lossTable").isEmpty(); }));
    EXPECT_TRUE(rowsOf("profitableTable").isEmpty());
    EXPECT_TRUE(rowsOf("lossTable").isEmpty());
    EXPECT_FALSE(screen->findChild<QWidget*>("lossHeading")->isVisibleTo(screen.get()));

    // Ink at 0 is out of stock, Pen at 3 under a minimum of 5 is low, Paper at 20 is neither.
    EXPECT_EQ(card("lowStockItemsCard"), "1 items");
    EXPECT_EQ(card("outOfStockItemsCard"), "1 items");
    const QList<ReportRow> stock = rowsOf("inventoryTable");
    ASSERT_EQ(stock.size(), 3);
    EXPECT_EQ(stock[0].title, "Ink");
    // Out-of-stock rows are tinted red, low-stock rows orange, others not at all.
    EXPECT_EQ(stock[0].fill, QColor(0xFF, 0xEB, 0xEE));
    EXPECT_FALSE(stock[1].fill.isValid()); // Paper
    EXPECT_EQ(stock[2].fill, QColor(0xFF, 0xF3, 0xE0)); // Pen, 3 of at least 5
    EXPECT_EQ(rowsOf("lowStockList").value(0).cells.value(0).text, "Stock: 3");
    EXPECT_EQ(rowsOf("outOfStockList").value(0).title, "Ink");

    // A product whose id cannot be read is listed nowhere, and the tab says it left one out.
    auto* note = screen->findChild<QLabel*>("leftOutProductsNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isHidden());
    // Pen's stored id is set to NULL so its row cannot be read.
    alterStoredProduct(db(), pen.id, "id", "NULL");
    screen.reset();
    open();
    // Inventory drops to Ink and Paper, and the note counts the one left out.
    ASSERT_TRUE(waitUntil([&] { return allSettled() && rowsOf("inventoryTable").size() == 2; }));
    note = screen->findChild<QLabel*>("leftOutProductsNote");
    ASSERT_TRUE(waitUntil([&] { return !note->isHidden(); }));
    EXPECT_EQ(note->text(), "1 product could not be read and is not shown");
}

TEST_F(ReportsScreenTest, ChartsFollowTheTheme)
{
    sale("2025-04-08T09:00:00.000", "Pen", 80000);
    open();
    const ThemeData before = AppTheme::active();
    auto* compare = screen->findChild<ReportBarChart*>("salesPurchaseChart");
    QList<QColor> labelColours;
    for (const ThemeData& theme : { AppTheme::lightTheme(), AppTheme::darkTheme() }) {
        AppTheme::apply(theme, nullptr, 0);
        QCoreApplication::processEvents();
        // The vertical axis label colour is recorded per theme; the two must differ.
        labelColours << compare->chart()->axes(Qt::Vertical).first()->labelsColor();
        QImage image(screen->size(), QImage::Format_ARGB32);
        image.fill(theme.pageBackground);
        screen->render(&image);
        // Screenshots are written only when the folder variable is set.
        const QString out = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
        if (!out.isEmpty())
            image.save(out + (theme.dark ? "/reports_dark.png" : "/reports_light.png"));
        // The chart draws no background of its own in either theme.
        EXPECT_FALSE(compare->chart()->isBackgroundVisible());
    }
    AppTheme::apply(before, nullptr, 0);
    EXPECT_NE(labelColours[0], labelColours[1]);
}

TEST_F(ReportsScreenTest, FiguresReadOnTheirCardsInBothThemes)
{
    open();
    const ThemeData before = AppTheme::active();
    const QList<StatCard*> cards = screen->findChildren<StatCard*>();
    ASSERT_GE(cards.size(), 7);
    for (const ThemeData& theme : { AppTheme::lightTheme(), AppTheme::darkTheme() }) {
        AppTheme::apply(theme, nullptr, 0);
        QCoreApplication::processEvents();
        for (StatCard* card : cards) {
            auto* value = card->findChild<QLabel*>("statValue");
            value->ensurePolished();
            // 4.5:1 is the WCAG AA contrast for normal text against the card's fill.
            EXPECT_GE(AppTheme::contrastRatio(value->palette().color(QPalette::WindowText), theme.cardFill), 4.5)
                << card->objectName().toStdString() << (theme.dark ? " dark" : " light");
        }
    }
    // Restores the theme active before the test so later tests see it unchanged.
    AppTheme::apply(before, nullptr, 0);
}

// Every tab in both themes at the smallest window, a large one and a 4K display at ratio 2,
// with a shop's worth of figures: written to KESTOVA_SCREENSHOTS to be looked at.
TEST_F(ReportsScreenTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
    // Fails at once without a folder to write to.
    ASSERT_FALSE(folder.isEmpty()) << "set KESTOVA_SCREENSHOTS to a folder to write them";
    ProductRepository& products = internals(scope).productRepository();
    const QString stationery = products.insertCategory("Stationery & Paper").result().id;
    const QString drinks = products.insertCategory("Drinks").result().id;
    struct Item {
        const char* name;
        QString category;
        double price, buyPrice, stock, minStock;
    };
    // A name long enough to elide, a low-stock and an out-of-stock item, coffee sold below its buy
    // price, and a stapler with no category.
    const Item items[] = {
        { "Gel Pen Blue 0.5 mm, box of ten with a very long name that must elide", stationery, 120, 80, 40, 10 },
        { "A4 Copier Paper 500 sheets", stationery, 310, 260, 3, 5 },
        { "Green Tea 100 bags", drinks, 240, 150, 0, 4 },
        { "Filter Coffee 500 g", drinks, 420, 450, 12, 2 },
        { "Stapler", QString(), 95, 60, 25, 0 },
    };
    QList<Product> stored;
    for (const Item& item : items) {
        Product p;
        p.name = QString::fromUtf8(item.name);
        p.categoryId = item.category;
        p.price = Money::fromRupees(item.price);
        p.buyPrice = Money::fromRupees(item.buyPrice);
        p.stock = item.stock;
        p.minStock = item.minStock;
        stored << products.insertProduct(p).result();
    }
    // Day d sells stored[d % 5] for price × (d % 4 + 1), e.g. day 1 sells the paper for 310 × 2 =
    // ₹620.
    for (int day = 1; day <= 10; ++day) {
        const Product& p = stored[day % stored.size()];
        sale(QStringLiteral("2025-04-%1T10:00:00.000").arg(day, 2, 10, QLatin1Char('0')), p.name,
             p.price.rupees() * (day % 4 + 1), p.id);
    }
    // A purchase of 18,500 with 12,000 paid leaves 6,500 to pay.
    AppTransaction purchase;
    purchase.type = TransactionType::purchase;
    purchase.totalAmount = Money::fromRupees(18500);
    purchase.paidAmount = Money::fromRupees(12000);
    internals(scope).transactionRepository().insertTransaction(purchase).waitForFinished();
    open();

    const ThemeData before = AppTheme::active();
    const struct {
        QSize size;
        qreal ratio;
    } sizes[] = { { { 1024, 600 }, 1 }, { { 2560, 1440 }, 1 }, { { 1920, 1080 }, 2 } };
    const char* const tabs[] = { "overview", "sales", "pl", "inventory" };
    for (const ThemeData& theme : { AppTheme::lightTheme(), AppTheme::darkTheme() }) {
        AppTheme::apply(theme, nullptr, 0);
        for (const auto& s : sizes) {
            screen->resize(s.size);
            for (int tab = 0; tab < 4; ++tab) {
                screen->tabBar()->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                // The image holds size × ratio device pixels, and the pixel ratio makes the screen
                // render at its logical size.
                QImage image(s.size * s.ratio, QImage::Format_ARGB32);
                image.setDevicePixelRatio(s.ratio);
                image.fill(theme.pageBackground);
                screen->render(&image);
                ASSERT_TRUE(image.save(QStringLiteral("%1/reports_%2_%3_%4x%5@%6.png")
                                           .arg(folder, QLatin1String(tabs[tab]), theme.dark ? "dark" : "light")
                                           .arg(s.size.width())
                                           .arg(s.size.height())
                                           .arg(s.ratio)));
            }
        }
    }
    // Puts back the theme active before the test.
    AppTheme::apply(before, nullptr, 0);
}
