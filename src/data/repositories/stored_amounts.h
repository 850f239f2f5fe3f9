#pragma once

#include "core/utils/money.h"

// Checks of the numbers the repositories are about to store: a non-finite number would be
// stored as text in a REAL column (and read back as 0), an amount beyond what paise hold
// exactly would break every later comparison. Each throws DatabaseError naming the field.
namespace StoredAmounts {

// A money amount: within ±Money::maxAmount (not a number and infinities saturate beyond it).
Money amount(Money value, const char* field);

// A quantity, stock level or percentage: finite.
double number(double value, const char* field);

} // namespace StoredAmounts
