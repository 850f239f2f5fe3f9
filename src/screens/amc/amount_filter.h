#pragma once

#include <QString>

// The contract amount as the field takes it, spaces and "₹" left out: digits and grouping
// commas from its first character, an optional point and at most two decimals. Anything else
// ("1e9", "-5", "Rs. 500", "150.555") is refused whole at "Save", never cut into another amount.
namespace AmountFilter {

bool fits(const QString& text);

} // namespace AmountFilter
