#include "providers/report_providers.h"

#include "core/state/when_ready.h"
#include "data/database/database_error.h"
#include "data/database/database_helper.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"

#include <QTimer>
#include <algorithm>

namespace {

// The outcome of a load skipped because a newer one replaced it; the provider drops it unseen.
DatabaseError superseded()
{
    return DatabaseError(QStringLiteral("A newer load replaced this one"));
}

} // namespace

template <typename Core>
auto ReportProviders::load(ReportTab tab, Loads& loads, Core core)
{
    // Asked after the commits delivered so far: it reads them.
    loads.stale = false;
    const quint64 number = ++*loads.latest;
    const auto priority = tab == visible ? DatabaseHelper::Priority::normal : DatabaseHelper::Priority::background;
    return scope.database().run(
        [latest = loads.latest, begun = loads.begun, number, core = std::move(core)](QSqlDatabase& db) {
            if (latest->load() != number)
                throw superseded();
            begun->store(number);
            return core(db);
        },
        priority);
}

template <typename T>
void ReportProviders::follows(ReportTab tab, LoadedProvider<T>& provider, Loads& loads, QStringList tables)
{
    // A load asked but not begun yet reads the rows as written (a burst of commits, a period
    // changed meanwhile): asking again would run its queries twice. A report nobody observes
    // only forgets its value, which costs no query.
    followers.push_back(Follower { tab, std::move(tables), [this, tab, &provider, &loads] {
                                      if (loads.waiting())
                                          return;
                                      if (provider.isObserved() && !inView(tab))
                                          loads.stale = true;
                                      else
                                          provider.invalidate();
                                  } });
}

void ReportProviders::readAgainAfter(const DatabaseChanges& changes)
{
    const auto touched = [&changes](const Follower& follower) {
        return changes.isEverything()
            || std::any_of(follower.tables.begin(), follower.tables.end(),
                           [&changes](const QString& table) { return changes.touches(table); });
    };
    // The tab in view is asked first: a hidden report asked while the thread is idle would begin
    // at once, and the tab in view would wait for it.
    for (const bool first : { true, false }) {
        for (const Follower& follower : followers) {
            if ((follower.tab == visible) == first && touched(follower))
                follower.readAgain();
        }
    }
}

ReportProviders::ReportProviders(ProviderScope& scope)
    : scope(scope)
    , period(PeriodFilter::thisMonth)
    , category(std::nullopt)
    , customRange(std::nullopt)
    , customer(std::nullopt)
    , stats([this] {
        return load(ReportTab::overview, statsLoads,
                    [repo = &this->scope.transactionRepository(), p = period.value(), c = customRange.value()](
                        QSqlDatabase& db) { return repo->getReportStatsOn(db, p, c); });
    })
    , plReport([this] {
        return load(ReportTab::profitAndLoss, plLoads,
                    [repo = &this->scope.transactionRepository(), p = period.value(), k = category.value(),
                     c = customRange.value()](QSqlDatabase& db) { return repo->getPLReportOn(db, p, k, c); });
    })
    , salesReport([this] {
        return load(ReportTab::sales, salesLoads,
                    [repo = &this->scope.transactionRepository(), p = period.value(), k = category.value(),
                     c = customRange.value(), party = customer.value()](QSqlDatabase& db) {
                        return repo->getSalesReportOn(db, p, k, c, party);
                    });
    })
    , inventoryReport([this] {
        return load(ReportTab::inventory, inventoryLoads,
                    [repo = &this->scope.transactionRepository(), k = category.value()](QSqlDatabase& db) {
                        return repo->getInventoryReportOn(db, k);
                    });
    })
    , revenueChart([this] {
        return load(ReportTab::overview, chartLoads,
                    [repo = &this->scope.transactionRepository(), p = period.value()](QSqlDatabase& db) {
                        return repo->getRevenueChartDataOn(db, p);
                    });
    })
    , topProducts([this] {
        return load(ReportTab::overview, topLoads,
                    [repo = &this->scope.transactionRepository(), p = period.value(), c = customRange.value()](
                        QSqlDatabase& db) { return repo->getTopProductsOn(db, p, c); });
    })
{
    for (ProviderBase* selection : std::initializer_list<ProviderBase*> { &period, &customRange }) {
        stats.dependsOn(*selection);
        plReport.dependsOn(*selection);
        salesReport.dependsOn(*selection);
        topProducts.dependsOn(*selection);
    }
    plReport.dependsOn(category);
    salesReport.dependsOn(category);
    salesReport.dependsOn(customer);
    inventoryReport.dependsOn(category);
    revenueChart.dependsOn(period);

    // The kept sums the figures read are written by the triggers of these tables alone. The
    // product lists name each product's category and cost it at its buy price of today.
    const QString transactions = QStringLiteral("transactions");
    const QString lines = QStringLiteral("transaction_items");
    const QString products = QStringLiteral("products");
    const QString categories = QStringLiteral("categories");
    follows(ReportTab::overview, stats, statsLoads, { transactions });
    follows(ReportTab::overview, revenueChart, chartLoads, { transactions });
    follows(ReportTab::overview, topProducts, topLoads, { transactions, lines });
    follows(ReportTab::profitAndLoss, plReport, plLoads, { transactions, lines, products, categories });
    follows(ReportTab::sales, salesReport, salesLoads, { transactions, lines, products, categories });
    follows(ReportTab::inventory, inventoryReport, inventoryLoads, { products, categories });
    scope.changes().follow(&following, { transactions, lines, products, categories },
                           [this](const DatabaseChanges& changes) { readAgainAfter(changes); });
}

namespace {

template <typename T>
bool loading(LoadedProvider<T>& provider)
{
    const auto& state = provider.state();
    return state.isLoading() || state.reloading;
}

} // namespace

void ReportProviders::setVisibleTab(ReportTab tab)
{
    if (tab == visible)
        return;
    visible = tab;
    // A load of the tab now shown that still waits behind the others is asked again in front;
    // the waiting one is then skipped. One already running is left to finish.
    // Waiting first: reading the state of a report no one has asked for would start its load.
    const auto again = [](auto& provider, const Loads& loads) {
        if (loads.waiting() && loading(provider))
            provider.invalidate();
    };
    switch (tab) {
    case ReportTab::overview:
        again(stats, statsLoads);
        again(topProducts, topLoads);
        again(revenueChart, chartLoads);
        break;
    case ReportTab::sales:
        again(salesReport, salesLoads);
        break;
    case ReportTab::profitAndLoss:
        again(plReport, plLoads);
        break;
    case ReportTab::inventory:
        again(inventoryReport, inventoryLoads);
        break;
    }
    if (page != Page::hidden)
        readStale(tab);
}

void ReportProviders::setPageShown(bool shown)
{
    page = shown ? Page::shown : Page::hidden;
    if (shown)
        readStale(visible);
}

void ReportProviders::attachPage(QObject* shown)
{
    // Made before its tabs: what a page gone before it left stale forgets its value, and the
    // tabs load afresh.
    readAllStale();
    page = Page::hidden;
    pageObject = shown;
    QObject::connect(shown, &QObject::destroyed, &following, [this] {
        // Once the tabs, destroyed after the page, have let go of their reports.
        QTimer::singleShot(0, &following, [this] {
            if (pageObject)
                return;
            page = Page::none;
            readAllStale();
        });
    });
}

void ReportProviders::readAllStale()
{
    for (ReportTab tab : { ReportTab::overview, ReportTab::sales, ReportTab::profitAndLoss, ReportTab::inventory })
        readStale(tab);
}

void ReportProviders::readStale(ReportTab tab)
{
    const auto read = [](auto& provider, Loads& loads) {
        if (loads.stale) {
            loads.stale = false;
            provider.invalidate();
        }
    };
    switch (tab) {
    case ReportTab::overview:
        read(stats, statsLoads);
        read(topProducts, topLoads);
        read(revenueChart, chartLoads);
        break;
    case ReportTab::sales:
        read(salesReport, salesLoads);
        break;
    case ReportTab::profitAndLoss:
        read(plReport, plLoads);
        break;
    case ReportTab::inventory:
        read(inventoryReport, inventoryLoads);
        break;
    }
}

QFuture<void> ReportProviders::refreshAfterWrites()
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> asked = promise->future();
    promise->start();
    // The feed hands on each commit before any later job settles: once this one has, every
    // earlier write has reached the reports, and those it touched are reloading.
    whenReady(
        &following, scope.database().run([](QSqlDatabase&) { return 0; }),
        [promise](int) { promise->finish(); }, [promise](const QString&) { promise->finish(); });
    return asked;
}

void ReportProviders::invalidateAll()
{
    stats.invalidate();
    topProducts.invalidate();
    revenueChart.invalidate();
    plReport.invalidate();
    salesReport.invalidate();
    inventoryReport.invalidate();
}
