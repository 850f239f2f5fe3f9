#include "providers/report_providers.h"

#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"

ReportProviders::ReportProviders(ProviderScope& scope)
    : period(PeriodFilter::thisMonth)
    , category(std::nullopt)
    , customRange(std::nullopt)
    , customer(std::nullopt)
    , stats([this, &scope] { return scope.transactionRepository().getReportStats(period.value(), customRange.value()); })
    , plReport([this, &scope] {
        return scope.transactionRepository().getPLReport(period.value(), category.value(), customRange.value());
    })
    , salesReport([this, &scope] {
        return scope.transactionRepository().getSalesReport(period.value(), category.value(), customRange.value(),
                                                            customer.value());
    })
    , inventoryReport([this, &scope] { return scope.transactionRepository().getInventoryReport(category.value()); })
    , revenueChart([this, &scope] { return scope.transactionRepository().getRevenueChartData(period.value()); })
    , topProducts([this, &scope] { return scope.transactionRepository().getTopProducts(period.value(), customRange.value()); })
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
}

namespace {

template <typename T>
void invalidateUnlessLoading(LoadedProvider<T>& provider)
{
    const auto& state = provider.state();
    if (!state.isLoading() && !state.reloading)
        provider.invalidate();
}

} // namespace

void ReportProviders::invalidateSettled()
{
    invalidateUnlessLoading(stats);
    invalidateUnlessLoading(topProducts);
    invalidateUnlessLoading(revenueChart);
    invalidateUnlessLoading(plReport);
    invalidateUnlessLoading(salesReport);
    invalidateUnlessLoading(inventoryReport);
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
