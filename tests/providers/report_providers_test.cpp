#include "providers/report_providers.h"

#include "ui/kit/navigator.h"
#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"
#include "screens/reports/reports_screen.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTabBar>
#include <QThread>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QDateTime at(const char* iso)
{
    return TimeText::fromIso(QString::fromUtf8(iso));
}

class ReportProvidersTest : public ScopeTest {
protected:
    ReportProvidersTest() { clock.set(at("2025-03-12T15:00:00.000")); }

    ReportProviders& reports = scope.extension<ReportProviders>();

    void settleAll()
    {
        settled(reports.reportStatsProvider());
        settled(reports.plReportProvider());
        settled(reports.salesReportProvider());
        settled(reports.inventoryReportProvider());
        settled(reports.revenueChartDataProvider());
        settled(reports.topProductsProvider());
    }

    // A paid sale of one line, stored at `when` (the clock is put back afterwards).
    void sale(const char* when, const QString& product, double total, const QString& party = {})
    {
        const QDateTime before = clock.now();
        clock.set(at(when));
        AppTransaction t;
        t.type = TransactionType::sale;
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(total);
        t.partyId = party;
        TransactionItem line;
        line.productId = product;
        line.productName = product;
        line.quantity = 1;
        line.price = Money::fromRupees(total);
        line.total = Money::fromRupees(total);
        t.items = { line };
        internals(scope).transactionRepository().insertTransaction(t).waitForFinished();
        clock.set(before);
    }

    double plRevenue() { return settled(reports.plReportProvider()).value->value(0).revenue.rupees(); }
};

TEST_F(ReportProvidersTest, StartOnThisMonthWithNothingSelected)
{
    EXPECT_EQ(reports.reportPeriodProvider().value(), PeriodFilter::thisMonth);
    EXPECT_FALSE(reports.reportCategoryFilterProvider().value());
    EXPECT_FALSE(reports.reportCustomDateRangeProvider().value());
    EXPECT_FALSE(reports.reportCustomerFilterProvider().value());
    EXPECT_EQ(&scope.extension<ReportProviders>(), &reports);
}

TEST_F(ReportProvidersTest, DashboardPeriodLeavesTheReportsAlone)
{
    sale("2025-03-12T09:00:00.000", "Pen", 100);
    settleAll();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (ProviderBase* p : std::initializer_list<ProviderBase*> {
             &reports.reportStatsProvider(), &reports.plReportProvider(), &reports.salesReportProvider(),
             &reports.inventoryReportProvider(), &reports.revenueChartDataProvider(), &reports.topProductsProvider() })
        spies.push_back(std::make_unique<QSignalSpy>(p, &ProviderBase::changed));

    scope.periodFilterProvider().set(PeriodFilter::allTime);
    scope.periodFilterProvider().set(PeriodFilter::thisWeek);
    QCoreApplication::processEvents();
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0);
    EXPECT_TRUE(reports.plReportProvider().state().isLoaded());
    EXPECT_EQ(reports.reportStatsProvider().state().value->totalSales.rupees(), 100);
}

TEST_F(ReportProvidersTest, EachReportFollowsTheSelectionsItUses)
{
    sale("2025-03-12T09:00:00.000", "Pen", 100, "c1");
    sale("2025-03-03T09:00:00.000", "Ink", 40, "c2");
    sale("2025-01-20T09:00:00.000", "Pen", 7, "c1");
    settleAll();
    EXPECT_EQ(reports.reportStatsProvider().state().value->totalSales.rupees(), 140);

    // A custom range while the period is not custom: the lists that take it reload, unchanged.
    const QList<PLReportItem> before = *reports.plReportProvider().state().value;
    reports.reportCustomDateRangeProvider().set(DateRange { at("2025-03-12T00:00:00.000"), at("2025-03-12T00:00:00.000") });
    EXPECT_TRUE(reports.plReportProvider().state().isLoading());
    EXPECT_TRUE(reports.salesReportProvider().state().isLoading());
    EXPECT_TRUE(reports.reportStatsProvider().state().isLoading());
    EXPECT_TRUE(reports.topProductsProvider().state().isLoading());
    EXPECT_TRUE(reports.revenueChartDataProvider().state().isLoaded());
    EXPECT_TRUE(reports.inventoryReportProvider().state().isLoaded());
    EXPECT_EQ(*settled(reports.plReportProvider()).value, before);

    // Custom with the picked day: statistics, top products and the lists cover that whole day.
    reports.reportPeriodProvider().set(PeriodFilter::custom);
    EXPECT_EQ(settled(reports.reportStatsProvider()).value->totalSales.rupees(), 100);
    EXPECT_EQ(settled(reports.topProductsProvider()).value->size(), 1);
    EXPECT_EQ(settled(reports.salesReportProvider()).value->size(), 1);
    EXPECT_EQ(settled(reports.revenueChartDataProvider()).value->size(), 3); // months of this year

    reports.reportCustomDateRangeProvider().set(std::nullopt);
    EXPECT_EQ(settled(reports.reportStatsProvider()).value->totalSales.rupees(), 147);
    EXPECT_EQ(plRevenue(), 107);

    reports.reportCustomerFilterProvider().set(QStringLiteral("c2"));
    EXPECT_TRUE(reports.plReportProvider().state().isLoaded());
    EXPECT_EQ(settled(reports.salesReportProvider()).value->size(), 1);
    EXPECT_EQ(reports.salesReportProvider().state().value->first().productName, "Ink");
}

TEST_F(ReportProvidersTest, CategoryFilterReachesTheListsAndInventory)
{
    db().runSync([](QSqlDatabase& d) {
        QSqlQuery(d).exec("INSERT INTO products (id, name, price, stock, category_id, created_at, updated_at) VALUES "
                          "('Pen', 'Pen', 10, 3, 'cat_5', '2025-01-01T00:00:00.000', '2025-01-01T00:00:00.000'), "
                          "('Ink', 'Ink', 10, 3, 'cat_7', '2025-01-01T00:00:00.000', '2025-01-01T00:00:00.000')");
    });
    sale("2025-03-12T09:00:00.000", "Pen", 100);
    sale("2025-03-11T09:00:00.000", "Ink", 40);
    settleAll();
    EXPECT_EQ(reports.inventoryReportProvider().state().value->size(), 2);

    reports.reportCategoryFilterProvider().set(QStringLiteral("cat_7"));
    EXPECT_TRUE(reports.reportStatsProvider().state().isLoaded());
    EXPECT_EQ(settled(reports.inventoryReportProvider()).value->size(), 1);
    EXPECT_EQ(settled(reports.plReportProvider()).value->size(), 1);
    EXPECT_EQ(plRevenue(), 40);
    EXPECT_EQ(settled(reports.salesReportProvider()).value->first().productName, "Ink");
    EXPECT_EQ(settled(reports.topProductsProvider()).value->size(), 2);
}

TEST_F(ReportProvidersTest, ReportsPageReloadsTheSixWhenMade)
{
    sale("2025-03-12T09:00:00.000", "Pen", 100);
    settleAll();
    sale("2025-03-12T10:00:00.000", "Ink", 60); // stored while no page showed the reports

    Navigator navigator;
    ReportsScreen page(scope, navigator);
    page.resize(1024, 700);
    page.show(); // the page reloads each tab once it is first shown
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const auto& stats = reports.reportStatsProvider().state();
        return stats.value && stats.value->totalSales.rupees() == 160;
    }, 5000));
    page.tabBar()->setCurrentIndex(int(ReportTab::sales));
    EXPECT_EQ(settled(reports.salesReportProvider()).value->size(), 2);
    page.tabBar()->setCurrentIndex(int(ReportTab::profitAndLoss));
    EXPECT_EQ(settled(reports.plReportProvider()).value->size(), 2);
    EXPECT_EQ(settled(reports.topProductsProvider()).value->size(), 2);
    EXPECT_EQ(settled(reports.revenueChartDataProvider()).value->at(1).amount.rupees(), 160); // W2: 8 to 14 March
    EXPECT_EQ(reports.revenueChartDataProvider().state().value->size(), 2);
}

// Holds the database thread until released, and records the statements run meanwhile.
class HeldDatabase {
public:
    explicit HeldDatabase(DatabaseHelper& helper)
        : helper(helper)
    {
        helper.runSync([this](QSqlDatabase& db) {
            sqlite3_trace_v2(Sql::handleOf(db), SQLITE_TRACE_STMT, &HeldDatabase::trace, this);
        });
        blocker = helper.run([this](QSqlDatabase&) { gate.acquire(); });
    }
    ~HeldDatabase()
    {
        release();
        helper.runSync([](QSqlDatabase& db) { sqlite3_trace_v2(Sql::handleOf(db), 0, nullptr, nullptr); });
    }
    void release()
    {
        if (!released) {
            released = true;
            gate.release();
        }
    }
    // The statements run so far that match.
    template <typename Match>
    int ran(Match match)
    {
        QMutexLocker lock(&mutex);
        return int(std::count_if(statements.begin(), statements.end(), match));
    }

private:
    static int trace(unsigned, void* self, void* statement, void*)
    {
        auto* held = static_cast<HeldDatabase*>(self);
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        QMutexLocker lock(&held->mutex);
        held->statements << QString::fromUtf8(sql);
        sqlite3_free(sql);
        return 0;
    }

    DatabaseHelper& helper;
    QSemaphore gate;
    QFuture<void> blocker;
    bool released = false;
    QMutex mutex;
    QStringList statements;
};

TEST_F(ReportProvidersTest, TheTabInViewLoadsBeforeTheOthers)
{
    sale("2025-03-12T09:00:00.000", "Pen", 100);
    QStringList loaded;
    const auto watch = [&](auto& provider, const char* name) {
        observers.push_back(provider.observe(&context, [&provider, &loaded, name] {
            if (provider.state().isLoaded() && !loaded.contains(QLatin1String(name)))
                loaded << QLatin1String(name);
        }));
    };
    // The sale's commit reaches the reports now, as the event loop would have told it long since:
    // told after their loads began, it would ask them all again, in an order of its own.
    QCoreApplication::processEvents();
    reports.setVisibleTab(ReportTab::inventory);
    {
        HeldDatabase held(db());
        watch(reports.reportStatsProvider(), "stats");
        watch(reports.topProductsProvider(), "top");
        watch(reports.revenueChartDataProvider(), "chart");
        watch(reports.plReportProvider(), "pl");
        watch(reports.salesReportProvider(), "sales");
        watch(reports.inventoryReportProvider(), "inventory");
        // Sales comes into view while everything still waits: it goes before the hidden ones.
        reports.setVisibleTab(ReportTab::sales);
    }
    settleAll();
    ASSERT_EQ(loaded.size(), 6);
    EXPECT_EQ(loaded.mid(0, 2), (QStringList { "inventory", "sales" }));
}

// After a write the tab in view is asked again before the hidden reports: with the thread idle,
// the first load asked begins at once and the others wait for it.
TEST_F(ReportProvidersTest, AWriteAsksTheTabInViewAgainFirst)
{
    sale("2025-03-12T09:00:00.000", "Pen", 100);
    settleAll();
    reports.setVisibleTab(ReportTab::sales);
    QStringList asked;
    const auto watch = [&](ProviderBase& provider, const char* name) {
        QObject::connect(&provider, &ProviderBase::invalidated, &context,
                         [&asked, name] { asked << QLatin1String(name); });
    };
    watch(reports.reportStatsProvider(), "stats");
    watch(reports.topProductsProvider(), "top");
    watch(reports.revenueChartDataProvider(), "chart");
    watch(reports.plReportProvider(), "pl");
    watch(reports.salesReportProvider(), "sales");
    watch(reports.inventoryReportProvider(), "inventory");

    sale("2025-03-12T10:00:00.000", "Ink", 60);
    QCoreApplication::processEvents(); // the commit reaches the reports
    ASSERT_EQ(asked.size(), 5) << asked.join(' ').toStdString();
    EXPECT_EQ(asked.first(), "sales");
    EXPECT_FALSE(asked.contains("inventory")); // no product or category was written
    EXPECT_EQ(settled(reports.salesReportProvider()).value->size(), 2);
    EXPECT_EQ(settled(reports.reportStatsProvider()).value->totalSales.rupees(), 160);
}

// A commit that reaches a report whose load waits on the database thread is read by that load:
// asking again would run its queries a second time.
TEST_F(ReportProvidersTest, AWriteWhileAReportWaitsToLoadIsReadByThatLoad)
{
    sale("2025-03-12T09:00:00.000", "Pen", 100, "c1");
    settleAll();
    int asked = 0;
    QObject::connect(&reports.salesReportProvider(), &ProviderBase::invalidated, &context, [&] { ++asked; });
    QSemaphore gate;
    {
        HeldDatabase held(db());
        // The sales tab is hidden: its load for the customer waits behind every other job.
        reports.reportCustomerFilterProvider().set(QStringLiteral("c1"));
        ASSERT_EQ(asked, 1);
        AppTransaction ink;
        ink.type = TransactionType::sale;
        ink.totalAmount = ink.paidAmount = Money::fromRupees(40);
        ink.partyId = QStringLiteral("c1");
        TransactionItem line;
        line.productId = line.productName = QStringLiteral("Ink");
        line.quantity = 1;
        line.price = line.total = Money::fromRupees(40);
        ink.items = { line };
        QFuture<AppTransaction> written = internals(scope).transactionRepository().insertTransaction(ink);
        db().run([&gate](QSqlDatabase&) { gate.acquire(); });
        held.release();
        ASSERT_TRUE(finish(written).ok());
        QCoreApplication::processEvents(); // the commit reaches the reports
        EXPECT_TRUE(reports.salesReportProvider().state().isLoading());
        EXPECT_EQ(asked, 1) << "the waiting load was asked again";
        gate.release();
    }
    EXPECT_EQ(settled(reports.salesReportProvider()).value->size(), 2);
    EXPECT_EQ(asked, 1);
}

TEST_F(ReportProvidersTest, APeriodLeftBeforeItsLoadsBeganCostsNoQuery)
{
    sale("2025-03-12T09:00:00.000", "Pen", 100);
    sale("2024-03-12T09:00:00.000", "Ink", 60);
    settleAll();
    {
        HeldDatabase held(db());
        // All Time picked by mistake, then This Month while its loads still wait.
        reports.reportPeriodProvider().set(PeriodFilter::allTime);
        reports.reportPeriodProvider().set(PeriodFilter::thisMonth);
        held.release();
        settleAll();
        EXPECT_GT(held.ran([](const QString& s) { return s.contains("FROM kept_day_sums WHERE 1 AND day >= '2025-03-01'"); }), 0);
        EXPECT_EQ(held.ran([](const QString& s) { return s.endsWith("FROM kept_day_sums WHERE 1"); }), 0)
            << "the all-time figures were read";
        EXPECT_EQ(held.ran([](const QString& s) { return s.contains("FROM kept_product_totals WHERE lines <> 0)"); }), 0)
            << "an all-time list was read";
    }
    EXPECT_EQ(reports.reportStatsProvider().state().value->totalSales.rupees(), 100);
    EXPECT_EQ(reports.salesReportProvider().state().value->size(), 1);
}


// The loads of hidden tabs run only after all other work and read through the scope's
// repositories: a scope that goes while they wait must wait for them, or they read freed memory.
TEST_F(ReportProvidersTest, AScopeGoesOnlyAfterTheLoadsOfItsHiddenTabs)
{
    ProviderScopeOptions options;
    options.settings = [this] { return std::make_unique<QSettings>(prefs.filePath("own.ini"), QSettings::IniFormat); };
    options.clock = clock.clock();
    auto own = std::make_unique<ProviderScope>(db(), options);
    ReportProviders& ownReports = own->extension<ReportProviders>();
    db().runSync([](QSqlDatabase&) {}); // the file is open before the timing below

    // The background work waits at a gate that opens once the scope is already being destroyed.
    QSemaphore gate;
    db().run([&gate](QSqlDatabase&) { gate.acquire(); }, DatabaseHelper::Priority::background);
    {
        std::vector<Observer> watching;
        watching.push_back(ownReports.reportStatsProvider().observe(&context));
        watching.push_back(ownReports.plReportProvider().observe(&context));
        watching.push_back(ownReports.salesReportProvider().observe(&context));
        watching.push_back(ownReports.inventoryReportProvider().observe(&context));
    }
    std::atomic<bool> scopeGone = false;
    std::atomic<bool> ranAfterScopeWent = false;
    QFuture<void> queuedLast = db().run([&](QSqlDatabase&) { ranAfterScopeWent = scopeGone.load(); },
                                        DatabaseHelper::Priority::background);
    std::atomic<bool> going = false;
    std::thread opener([&] {
        while (!going)
            QThread::msleep(1);
        // A scope that does not wait is gone at once; one that waits must not be gone while the
        // gate stays shut: a fixed while is the check, then the gate opens.
        QDeadlineTimer patience(1000);
        while (!scopeGone && !patience.hasExpired())
            QThread::msleep(1);
        gate.release();
    });
    going = true;
    own.reset();
    scopeGone = true;
    opener.join();
    queuedLast.waitForFinished();
    EXPECT_FALSE(ranAfterScopeWent) << "the scope went while its queued loads still waited";
}
} // namespace
