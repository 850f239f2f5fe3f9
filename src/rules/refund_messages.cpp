#include "rules/refund_messages.h"

#include "core/utils/formatters.h"
#include "core/utils/money.h"

namespace {

QString paidBackPart(double value, double paidBack)
{
    if (Money::samePaise(value, paidBack))
        return {};
    return QStringLiteral("; ") + formatCurrency(paidBack) + QStringLiteral(" paid back");
}

} // namespace

QString refundIssuedMessage(double value, double paidBack)
{
    const QString issued = QStringLiteral("Refund of ") + formatCurrency(value) + QStringLiteral(" issued");
    const QString paid = paidBackPart(value, paidBack);
    return paid.isEmpty() ? issued + QLatin1Char('.') : issued + paid;
}

QString returnProcessedMessage(double value, double paidBack)
{
    return QStringLiteral("Return processed: ") + formatCurrency(value) + paidBackPart(value, paidBack);
}
