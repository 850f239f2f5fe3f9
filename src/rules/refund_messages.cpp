/*
 * Builds the message bar texts shown after goods go back, naming the amount paid back only when it
 * differs from the value.
 */
#include "rules/refund_messages.h"

#include "core/utils/formatters.h"
#include "core/utils/money.h"

namespace {

QString paidBackPart(Money value, Money paidBack)
{
    if (value == paidBack)
        return {};
    return QStringLiteral("; ") + formatCurrency(paidBack) + QStringLiteral(" paid back");
}

} // namespace

QString refundIssuedMessage(Money value, Money paidBack)
{
    const QString issued = QStringLiteral("Refund of ") + formatCurrency(value) + QStringLiteral(" issued");
    const QString paid = paidBackPart(value, paidBack);
    // Without a paid-back part the sentence ends in a full stop; with one, the paid-back part ends
    // it and no full stop is added.
    return paid.isEmpty() ? issued + QLatin1Char('.') : issued + paid;
}

QString returnProcessedMessage(Money value, Money paidBack)
{
    return QStringLiteral("Return processed: ") + formatCurrency(value) + paidBackPart(value, paidBack);
}
