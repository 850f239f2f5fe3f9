/*
 * Formats stock quantities and rates as text, with the number of decimals chosen by where the
 * value is shown. Whole numbers always print with no decimals. inEditor falls back to the shortest
 * exact text whenever two decimals would change the value. alertLevel and twoDecimalsOrEmpty give
 * an empty string for values not above zero.
 */
#include "screens/inventory/stock_text.h"

#include "rules/invoice_lookup.h"

#include <QLocale>
#include <cmath>

namespace {

bool isWhole(double value)
{
    // Infinity and NaN do not count as whole, so they go to the decimal formats. In alertLevel,
    // NaN also fails the value > 0 test and yields "".
    return std::isfinite(value) && value == std::trunc(value);
}

QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

namespace StockText {

QString inRow(double value)
{
    return isWhole(value) ? fixed(value, 0) : fixed(value, 2);
}

QString onCard(double value)
{
    return isWhole(value) ? fixed(value, 0) : fixed(value, 1);
}

QString inEditor(double value)
{
    if (isWhole(value))
        return fixed(value, 0);
    const QString two = fixed(value, 2);
    return two.toDouble() == value ? two : shortest(value);
}

QString alertLevel(double value)
{
    if (!(value > 0))
        return {};
    return stockNumberText(value);
}

QString twoDecimalsOrEmpty(double value)
{
    return value > 0 ? fixed(value, 2) : QString();
}

} // namespace StockText
