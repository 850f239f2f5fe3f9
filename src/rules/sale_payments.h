#pragma once

#include "data/models/app_transaction.h"

#include <QString>
#include <optional>

// A further payment against a sale from invoice detail.

// The amount typed: none when it cannot be read or is not above 0 (nothing is written then).
std::optional<Money> readPaymentAmount(const QString& text);

// The paid amount after paying `amount` on the sale as loaded: held to 0..its total, in paise.
Money paidAfterPayment(const AppTransaction& sale, Money amount);
