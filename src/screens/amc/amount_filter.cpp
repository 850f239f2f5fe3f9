#include "screens/amc/amount_filter.h"

#include <QRegularExpression>

namespace AmountFilter {

bool fits(const QString& text)
{
    QString typed;
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x20B9))
            typed += c;
    // Empty fits: the field's own check reads it as no amount.
    static const QRegularExpression amount(QStringLiteral("^(?:[0-9][0-9,]*\\.?[0-9]{0,2})?$"));
    Q_ASSERT(amount.isValid());
    return amount.match(typed).hasMatch();
}

} // namespace AmountFilter
