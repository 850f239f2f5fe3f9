#pragma once

// The three figures of the dashboard's summary cards, in card order.
enum class KpiType { received, toCollect, toPay };
