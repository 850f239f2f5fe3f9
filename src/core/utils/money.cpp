#include "core/utils/money.h"

#include <QRegularExpression>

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
    QString number;
    number.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            number += c;
    // A sign may stand before or after the rupee sign: "-₹250", "₹-250".
    QString sign;
    const auto takeSign = [&number, &sign] {
        if (sign.isEmpty() && (number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')))) {
            sign = number.first(1);
            number.remove(0, 1);
        }
    };
    takeSign();
    if (number.startsWith(QChar(0x20B9)))
        number.remove(0, 1);
    takeSign();
    if (number.contains(QLatin1Char(','))) {
        // Grouped by thousands (1,500,000) or by lakhs (15,00,000); a comma anywhere else, such
        // as a decimal comma ("28,50"), leaves the text unreadable rather than read wrong.
        static const QRegularExpression grouped(
            QStringLiteral("^(?:[0-9]{1,3}(?:,[0-9]{3})+|[0-9]{1,2}(?:,[0-9]{2})*,[0-9]{3})(?:\\.[0-9]*)?$"));
        Q_ASSERT(grouped.isValid());
        if (!grouped.match(number).hasMatch())
            return std::nullopt;
        number.remove(QLatin1Char(','));
    }
    if (number.isEmpty() || number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')))
        return std::nullopt;
    bool ok = false;
    const double value = (sign + number).toDouble(&ok);
    if (!ok || !isStorable(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseRate(const QString& text)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    if (number.contains(QChar(0x20B9)))
        return std::nullopt;
    const std::optional<double> rate = parse(number);
    if (!rate || *rate < 0 || *rate > 100)
        return std::nullopt;
    return rate;
}

double parseOr(const QString& text, double fallback)
{
    return parse(text).value_or(fallback);
}

} // namespace Money
