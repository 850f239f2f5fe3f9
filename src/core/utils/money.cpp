#include "core/utils/money.h"

#include <cmath>

namespace Money {

double roundToPaise(double amount)
{
    if (!std::isfinite(amount))
        return 0.0;
    // std::round rounds half away from zero; the small nudge absorbs binary noise such as
    // 1.005 being stored as 1.00499999...
    const double scaled = amount * 100.0;
    const double nudged = scaled + (scaled >= 0 ? 1e-7 : -1e-7);
    const double rounded = std::round(nudged) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded; // no negative zero
}

bool isStorable(double amount)
{
    return std::isfinite(amount) && std::abs(amount) <= maxAmount;
}

bool samePaise(double a, double b)
{
    return std::llround(roundToPaise(a) * 100.0) == std::llround(roundToPaise(b) * 100.0);
}

bool atLeast(double a, double b)
{
    return std::llround(roundToPaise(a) * 100.0) >= std::llround(roundToPaise(b) * 100.0);
}

std::optional<double> parse(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !isStorable(value))
        return std::nullopt;
    return value;
}

double parseOr(const QString& text, double fallback)
{
    return parse(text).value_or(fallback);
}

} // namespace Money
