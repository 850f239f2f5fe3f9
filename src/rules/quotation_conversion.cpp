#include "rules/quotation_conversion.h"

#include "core/utils/money.h"

#include <algorithm>

double readConversionAmount(const QString& text)
{
    return std::max(0.0, Money::roundToPaise(Money::parseOr(text, 0.0)));
}

AppTransaction saleFromQuotation(const AppTransaction& quotation, PaymentMethod method, double amountPaid,
                                 const QDateTime& now)
{
    AppTransaction sale;
    sale.type = TransactionType::sale;
    const double paid = std::max(0.0, Money::roundToPaise(amountPaid));
    sale.status = Money::atLeast(paid, quotation.totalAmount) ? TransactionStatus::completed
                                                               : TransactionStatus::pending;
    sale.partyId = quotation.partyId;
    sale.partyName = quotation.partyName;
    sale.totalAmount = quotation.totalAmount;
    sale.paidAmount = paid;
    sale.paymentMethod = method;
    sale.notes = QStringLiteral("Converted from ") + quotation.invoiceNumber;
    sale.referenceId = quotation.id;
    sale.createdAt = now;
    sale.updatedAt = now;
    for (TransactionItem item : quotation.items) {
        item.id.clear();
        item.transactionId.clear();
        sale.items.append(item);
    }
    return sale;
}
