/*
 * Shared wording for unreadable stored values: amount() and quantity() swap in value() when their
 * column is listed as unreadable, and field() and leftOut() build a label and a list note around
 * it.
 */
#include "core/utils/unreadable_text.h"

#include "core/utils/formatters.h"

namespace UnreadableText {

QString value()
{
    return QStringLiteral("Unreadable");
}

QString amount(Money amount, const QStringList& unreadableColumns, const QString& column)
{
    return unreadableColumns.contains(column) ? value() : formatCurrency(amount);
}

QString quantity(double quantity, const QStringList& unreadableColumns, const QString& column)
{
    return unreadableColumns.contains(column) ? value() : formatQuantity(quantity);
}

QString field(const QString& label)
{
    return label + QStringLiteral(": ") + value();
}

QString leftOut(int count, const QString& one, const QString& many)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 %1 could not be read and is not shown").arg(one);
    // Two chained arg() calls fill %1 with the count and %2 with the plural noun, in that order.
    return QStringLiteral("%1 %2 could not be read and are not shown").arg(count).arg(many);
}

} // namespace UnreadableText
