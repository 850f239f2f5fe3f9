/*
 * Turns stored product numbers into the product editor's field text. When formatQuantity's text
 * would not read back as the same value, the shortest exact text is used instead.
 */
#include "providers/stock_text.h"

#include "core/utils/formatters.h"

#include <QLocale>

namespace StockText {

QString inEditor(double value)
{
    const QString shown = formatQuantity(value);
    return shown.toDouble() == value ? shown : QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString alertLevel(double value)
{
    return value > 0 ? inEditor(value) : QString();
}

QString twoDecimalsOrEmpty(double value)
{
    return value > 0 ? QString::number(value, 'f', 2) : QString();
}

} // namespace StockText
