/*
 * Reads a further payment on a sale and gives the paid amount that results.
 */
#include "rules/sale_payments.h"

#include "core/utils/money.h"

#include <algorithm>

std::optional<Money> readPaymentAmount(const QString& text)
{
    const std::optional<Money> amount = Money::fromText(text);
    if (!amount || *amount <= Money())
        return std::nullopt;
    return amount;
}

Money paidAfterPayment(const AppTransaction& sale, Money amount)
{
    // A negative total counts as 0, so the lower bound of the clamp never exceeds the upper one.
    const Money total = std::max(Money(), sale.totalAmount);
    return std::clamp(sale.paidAmount + amount, Money(), total);
}
