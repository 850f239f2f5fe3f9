#pragma once

// The state of the reports screen: the selections it sets and the figures and lists loaded
// for them. Made once per scope through ProviderScope::extension<ReportProviders>().

#include "core/state/loaded_provider.h"
#include "core/state/plain_provider.h"
#include "data/models/period_filter.h"
#include "data/models/report_rows.h"
#include "data/models/report_stats.h"

#include <QList>
#include <QString>
#include <optional>

class ProviderScope;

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

    // The six figures and lists above, as the reports page asks when it is created.
    void invalidateAll();
    // The same, leaving out those loading now: a load in flight reads the stored rows already,
    // and asking again would run its queries twice.
    void invalidateSettled();

private:
    SelectionProvider<PeriodFilter> period;
    SelectionProvider<std::optional<QString>> category;
    SelectionProvider<std::optional<DateRange>> customRange;
    SelectionProvider<std::optional<QString>> customer;

    LoadedProvider<ReportStats> stats;
    LoadedProvider<QList<PLReportItem>> plReport;
    LoadedProvider<QList<SalesReportItem>> salesReport;
    LoadedProvider<QList<InventoryReportItem>> inventoryReport;
    LoadedProvider<QList<RevenueChartPoint>> revenueChart;
    LoadedProvider<QList<TopProduct>> topProducts;
};
