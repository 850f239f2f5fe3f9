#pragma once

#include "core/utils/money.h"

#include <ostream>

// Amounts in test messages as rupees with their paise ("₹12.50 (1250 paise)"), not as bytes.
inline void PrintTo(Money amount, std::ostream* out)
{
    *out << "₹" << QString::number(amount.rupees(), 'f', 2).toStdString() << " (" << amount.paise() << " paise)";
}
