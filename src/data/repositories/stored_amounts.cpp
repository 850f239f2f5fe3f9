/*
 * Guards values before storage, returning each one unchanged when it passes and otherwise throwing
 * a DatabaseError whose message names the field.
 */
#include "data/repositories/stored_amounts.h"

#include "core/utils/money.h"
#include "data/database/database_error.h"

#include <cmath>

namespace StoredAmounts {

Money amount(Money value, const char* field)
{
    if (!value.isStorable())
        throw DatabaseError(QStringLiteral("The %1 is too large").arg(QLatin1String(field)));
    return value;
}

double number(double value, const char* field)
{
    // NaN and both infinities fail this test.
    if (!std::isfinite(value))
        throw DatabaseError(QStringLiteral("The %1 is not a number").arg(QLatin1String(field)));
    return value;
}

} // namespace StoredAmounts
