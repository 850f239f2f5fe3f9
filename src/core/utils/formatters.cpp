#include "core/utils/formatters.h"

#include "core/utils/money.h"

#include <QLocale>
#include <cmath>

namespace {

const QString rupee = QStringLiteral("₹");

const QLocale& indianLocale()
{
    static const QLocale locale(QLocale::English, QLocale::India);
    return locale;
}

const QLocale& dateLocale()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// The sign goes in front of the symbol; Qt's own currency text would write "(₹250.00)".
// The sign follows the rounded value, so a tiny negative never shows as "-₹0.00".
QString withSign(double roundedAmount, const QString& digits)
{
    return (roundedAmount < 0 ? QStringLiteral("-") : QString()) + rupee + digits;
}

// Half away from zero at the given number of decimals, nudged past binary noise.
double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    return std::round(scaled + (scaled >= 0 ? 1e-7 : -1e-7)) / scale;
}

QString documentNumber(const QString& prefix, int sequence, const Clock& clock)
{
    const QString year = QString::number(clock().date().year()).mid(2);
    return prefix + year + QLatin1Char('-') + QString::number(sequence).rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString unreadableDate()
{
    return QStringLiteral("Unreadable date");
}

QString formatCurrency(Money amount)
{
    const double rupees = amount.rupees();
    return withSign(rupees, indianLocale().toString(std::abs(rupees), 'f', 2));
}

QString formatCurrency(double amount)
{
    return formatCurrency(shownPaise(amount));
}

Money shownPaise(double amount)
{
    if (!std::isfinite(amount))
        return Money();
    // A computed amount rounds by the digits it reads as, not by the binary double just below
    // them; only a value next to a half paisa needs its digits.
    const double paise = amount * 100.0;
    if (std::abs(paise - std::trunc(paise)) < 0.499 || std::abs(paise - std::trunc(paise)) > 0.501)
        return Money::fromRupees(amount);
    const std::optional<Money> shown = Money::fromText(QString::number(amount, 'g', QLocale::FloatingPointShortest));
    return shown ? *shown : Money::fromRupees(amount);
}

QString formatAmountField(Money amount)
{
    return QString::number(amount.rupees(), 'f', 2);
}

QString formatCurrencyCompact(Money amount)
{
    return formatCurrencyCompact(amount.rupees());
}

QString formatCurrencyCompact(double amount)
{
    if (!std::isfinite(amount))
        amount = 0.0;
    if (amount >= 100000.0)
        return rupee + QString::number(roundTo(amount / 100000.0, 2), 'f', 2) + QStringLiteral("L");
    if (amount >= 1000.0)
        return rupee + QString::number(roundTo(amount / 1000.0, 1), 'f', 1) + QStringLiteral("K");
    double rupees = roundTo(amount, 0);
    if (rupees == 0.0)
        rupees = 0.0; // no negative zero
    return withSign(rupees, indianLocale().toString(std::abs(rupees), 'f', 0));
}

QString formatQuantity(double quantity)
{
    if (!std::isfinite(quantity))
        return QStringLiteral("0");
    // Rounded half away from zero in thousandths, as typed quantities are meant.
    const double thousandths = std::round(quantity * 1000.0 + (quantity >= 0 ? 1e-7 : -1e-7)) / 1000.0;
    QString text = QString::number(thousandths, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString formatDate(const QDateTime& time)
{
    if (!time.isValid())
        return unreadableDate();
    return dateLocale().toString(time.toLocalTime(), QStringLiteral("dd MMM yyyy"));
}

QString formatDateTime(const QDateTime& time)
{
    if (!time.isValid())
        return unreadableDate();
    // "AP" gives upper-case AM/PM and switches hh to the 12-hour clock.
    return dateLocale().toString(time.toLocalTime(), QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

QString formatDateForDisplay(const QDateTime& time, const Clock& clock)
{
    if (!time.isValid())
        return unreadableDate();
    // Compare calendar days rather than 24-hour steps, so a day with a clock change still
    // counts as yesterday.
    const QDate today = clock().toLocalTime().date();
    const QDate day = time.toLocalTime().date();
    if (day == today)
        return QStringLiteral("Today");
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    return formatDate(time);
}

QString generateInvoiceNumber(int sequence, const Clock& clock)
{
    return documentNumber(QStringLiteral("INV-"), sequence, clock);
}

QString generateQuotationNumber(int sequence, const Clock& clock)
{
    return documentNumber(QStringLiteral("QUO-"), sequence, clock);
}
