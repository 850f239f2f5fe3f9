#pragma once

// The reports' statements as they were before the database kept sums (every row of the period
// summed on request), stepped once on the bare connection of the database of that size (0: the
// standard one, 1: a million transactions): what the report benchmarks and the reports page
// are measured beside.

#include "data/models/period_filter.h"

#include <cstddef>

// The days picked for the custom period: the last quarter of the seeded span.
const DateRange& benchCustomDays();

// Each gives a checksum of what it read.
std::size_t bareProductSalesOnce(PeriodFilter period, const char* order, int size = 0); // the sales and P&L lists
std::size_t bareTopProductsOnce(PeriodFilter period, int size = 0);
std::size_t bareReportStatsOnce(PeriodFilter period, int size = 0); // with to collect and to pay
std::size_t bareRevenueChartOnce(PeriodFilter period, int size = 0); // one statement per bucket
std::size_t bareInventoryReportOnce(int size = 0);

// The six the reports page loads for a period, one after another.
std::size_t bareReportsPageOnce(PeriodFilter period, int size = 0);
