#include "core/utils/money.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

Money Money::nearest(double paise)
{
    // Past 2^62 paise the count saturates: far beyond maxAmount, and so refused where stored.
    // Not a number is no amount either, and is refused the same way.
    constexpr double limit = 4611686018427387904.0;
    if (std::isnan(paise) || paise >= limit)
        return Money(qint64(limit));
    if (paise <= -limit)
        return Money(-qint64(limit));
    // SQLite's ROUND(x) for no digits, step for step.
    return Money(paise >= 0 ? qint64(paise + 0.5) : -qint64(-paise + 0.5));
}

Money Money::fromRupees(double rupees)
{
    return nearest(rupees * 100.0);
}

std::optional<Money> Money::fromText(const QString& text)
{
    if (!parse(text))
        return std::nullopt;
    // Rounded from the decimal digits themselves, not from the nearest double.
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$"));
    const QRegularExpressionMatch match = decimal.match(*plainNumber(text));
    if (!match.hasMatch())
        return fromRupees(*parse(text));
    QString digits = match.captured(2) + match.captured(3);
    // Where the whole paise end among the digits.
    qsizetype end = match.captured(2).size() + 2 + std::clamp(match.captured(4).toLongLong(), -100LL, 100LL);
    while (digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
        --end;
    }
    qint64 paise = 0;
    for (qsizetype i = 0; i < end; ++i)
        paise = paise * 10 + (i < digits.size() ? digits[i].digitValue() : 0);
    if (end >= 0 && end < digits.size() && digits[end].digitValue() >= 5)
        ++paise;
    return Money(match.captured(1) == QLatin1String("-") ? -paise : paise);
}

Money Money::times(double quantity) const
{
    return nearest(double(paise_) * quantity);
}

Money Money::percent(double rate) const
{
    return nearest(double(paise_) * rate / 100.0);
}

Money Money::share(double part, double whole) const
{
    return whole != 0 ? nearest(double(paise_) * part / whole) : Money();
}

bool Money::isStorable(double amount)
{
    return std::isfinite(amount) && std::abs(amount) <= maxAmount;
}

std::optional<QString> Money::plainNumber(const QString& text)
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
    return sign + number;
}

std::optional<double> Money::parse(const QString& text)
{
    const std::optional<QString> number = plainNumber(text);
    if (!number)
        return std::nullopt;
    bool ok = false;
    const double value = number->toDouble(&ok);
    if (!ok || !isStorable(value))
        return std::nullopt;
    return value;
}

std::optional<double> Money::parseRate(const QString& text)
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

double Money::parseOr(const QString& text, double fallback)
{
    return parse(text).value_or(fallback);
}
