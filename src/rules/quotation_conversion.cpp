/*
 * Turns a quotation into a sale, copying its party, total and lines, and reads the dialog's paid
 * amount.
 */
#include "rules/quotation_conversion.h"

#include "core/utils/money.h"

#include <algorithm>

Money readConversionAmount(const QString& text)
{
    return std::max(Money(), Money::fromText(text).value_or(Money()));
}

AppTransaction saleFromQuotation(const AppTransaction& quotation, PaymentMethod method, Money amountPaid,
                                 const QDateTime& now)
{
    AppTransaction sale;
    sale.type = TransactionType::sale;
    // A negative amount counts as 0. An amount above the total is kept as it is, and anything at
    // or above the total makes the sale COMPLETED.
    const Money paid = std::max(Money(), amountPaid);
    sale.status = paid >= quotation.totalAmount ? TransactionStatus::completed : TransactionStatus::pending;
    sale.partyId = quotation.partyId;
    sale.partyName = quotation.partyName;
    sale.totalAmount = quotation.totalAmount;
    sale.paidAmount = paid;
    sale.paymentMethod = method;
    sale.notes = QStringLiteral("Converted from ") + quotation.invoiceNumber;
    sale.referenceId = quotation.id;
    sale.createdAt = now;
    sale.updatedAt = now;
    // Each item is taken by value, so clearing its ids leaves the quotation's own items unchanged.
    for (TransactionItem item : quotation.items) {
        item.id.clear();
        item.transactionId.clear();
        sale.items.append(item);
    }
    return sale;
}
