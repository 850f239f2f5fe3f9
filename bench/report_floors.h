#pragma once

// The reports' statements stepped once on the bare connection, as the repository sends them for
// a period: the floors of the report benchmarks and of the reports page.

#include "data/models/period_filter.h"

#include <cstddef>

// The days picked for the custom period: the last quarter of the seeded span.
const DateRange& benchCustomDays();

// Each gives a checksum of what it read.
std::size_t bareProductSalesOnce(PeriodFilter period, const char* order); // the sales and P&L lists
std::size_t bareTopProductsOnce(PeriodFilter period);
std::size_t bareReportStatsOnce(PeriodFilter period); // with to collect and to pay
std::size_t bareRevenueChartOnce(PeriodFilter period); // one statement per bucket
std::size_t bareInventoryReportOnce();

// The six the reports page loads for a period, one after another.
std::size_t bareReportsPageOnce(PeriodFilter period);
