#include "rules/sale_payments.h"

#include "core/utils/money.h"

#include <algorithm>

std::optional<double> readPaymentAmount(const QString& text)
{
    const std::optional<double> amount = Money::parse(text);
    if (!amount || Money::roundToPaise(*amount) <= 0)
        return std::nullopt;
    return Money::roundToPaise(*amount);
}

double paidAfterPayment(const AppTransaction& sale, double amount)
{
    const double total = std::max(0.0, Money::roundToPaise(sale.totalAmount));
    return std::clamp(Money::roundToPaise(sale.paidAmount + amount), 0.0, total);
}
