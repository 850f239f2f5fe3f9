#pragma once

// The state of the reports screen: the selections it sets and the figures and lists loaded
// for them. Each report follows the tables it reads through the change feed. Made once per
// scope through ProviderScope::extension<ReportProviders>().

#include "core/state/loaded_provider.h"
#include "core/state/plain_provider.h"
#include "data/models/period_filter.h"
#include "data/models/report_rows.h"
#include "data/models/report_stats.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DatabaseChanges;
class ProviderScope;

// The tabs of the reports page, in their order.
enum class ReportTab { overview, sales, profitAndLoss, inventory };

class ReportProviders {
public:
    explicit ReportProviders(ProviderScope& scope);

    // The reports' period, this month at first.
    SelectionProvider<PeriodFilter>& reportPeriodProvider() { return period; }
    // A product category id, or none.
    SelectionProvider<std::optional<QString>>& reportCategoryFilterProvider() { return category; }
    // The days picked for the custom period (each bound anywhere in its day), or none.
    SelectionProvider<std::optional<DateRange>>& reportCustomDateRangeProvider() { return customRange; }
    // A customer id for the sales list, or none; no screen sets it yet.
    SelectionProvider<std::optional<QString>>& reportCustomerFilterProvider() { return customer; }

    // Follows the period and the custom range (used for custom only).
    LoadedProvider<ReportStats>& reportStatsProvider() { return stats; }
    // Follow the period, the custom range and the category; sales also the customer.
    LoadedProvider<QList<PLReportItem>>& plReportProvider() { return plReport; }
    LoadedProvider<QList<SalesReportItem>>& salesReportProvider() { return salesReport; }
    // Follows the category.
    LoadedProvider<QList<InventoryReportItem>>& inventoryReportProvider() { return inventoryReport; }
    // Follows the period; the chart's buckets come from the clock, not the custom range.
    LoadedProvider<QList<RevenueChartPoint>>& revenueChartDataProvider() { return revenueChart; }
    // Follows the period and the custom range (used for custom only).
    LoadedProvider<QList<TopProduct>>& topProductsProvider() { return topProducts; }

    // The tab in view (the overview at first). Its reports load before those of the other tabs,
    // which wait until no other work is queued; a report of the tab shown now whose load has not
    // begun yet is asked again ahead of them, and one a write left stale is read again.
    void setVisibleTab(ReportTab tab);
    ReportTab visibleTab() const { return visible; }

    // The reports page, hidden until setPageShown(true). While it lives, a write reaches only the
    // reports of its tab in view while it is shown: the others (all of them while it is hidden)
    // are marked stale and read again when shown, so that a sale does not wait behind figures
    // nobody sees. Until a page is attached, and once it is gone, every report observed reads
    // again after a write.
    void attachPage(QObject* page);
    void setPageShown(bool shown);

    // The six figures and lists above.
    void invalidateAll();
    // Settles once every write committed before the call has reached the reports in view, so
    // that what they hold or load next has it: the reports page asks before an export.
    QFuture<void> refreshAfterWrites();

private:
    // The loads of one report: a load that a newer one replaced before it began is skipped on
    // the database thread, so a period left at once costs nothing.
    struct Loads {
        std::shared_ptr<std::atomic<quint64>> latest = std::make_shared<std::atomic<quint64>>(0);
        std::shared_ptr<std::atomic<quint64>> begun = std::make_shared<std::atomic<quint64>>(0);
        // A write reached the report while its tab was out of view, and no load asked since.
        bool stale = false;
        bool waiting() const { return begun->load() != latest->load(); }
    };
    enum class Page { none, hidden, shown };

    template <typename Core>
    auto load(ReportTab tab, Loads& loads, Core core);

    // A report of tab that reads tables, and how it is read again (or marked stale while out of
    // view) after a commit that wrote one.
    struct Follower {
        ReportTab tab;
        QStringList tables;
        std::function<void()> readAgain;
    };
    template <typename T>
    void follows(ReportTab tab, LoadedProvider<T>& provider, Loads& loads, QStringList tables);
    void readAgainAfter(const DatabaseChanges& changes);
    std::vector<Follower> followers;
    bool inView(ReportTab tab) const { return page == Page::none || (page == Page::shown && tab == visible); }
    // Reads again the stale reports of tab (one nobody observes forgets its value).
    void readStale(ReportTab tab);
    void readAllStale();

    ProviderScope& scope;
    ReportTab visible = ReportTab::overview;
    Page page = Page::none;
    QPointer<QObject> pageObject;

    SelectionProvider<PeriodFilter> period;
    SelectionProvider<std::optional<QString>> category;
    SelectionProvider<std::optional<DateRange>> customRange;
    SelectionProvider<std::optional<QString>> customer;

    Loads statsLoads, plLoads, salesLoads, inventoryLoads, chartLoads, topLoads;
    LoadedProvider<ReportStats> stats;
    LoadedProvider<QList<PLReportItem>> plReport;
    LoadedProvider<QList<SalesReportItem>> salesReport;
    LoadedProvider<QList<InventoryReportItem>> inventoryReport;
    LoadedProvider<QList<RevenueChartPoint>> revenueChart;
    LoadedProvider<QList<TopProduct>> topProducts;

    QObject following; // the feed's routes end with the reports
};
