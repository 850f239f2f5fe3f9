#pragma once

#include "data/models/app_transaction.h"
#include "data/models/payment_method.h"

#include <QDateTime>
#include <QString>

// The "Amount Paid" of the conversion dialog: unreadable or negative text counts as 0.
Money readConversionAmount(const QString& text);

// The sale a quotation becomes: every field of its lines kept (ids cleared for the repository),
// its total and party, the amount paid (not limited to the total) with COMPLETED when it covers
// the total, notes "Converted from <number>" and a reference to the quotation.
AppTransaction saleFromQuotation(const AppTransaction& quotation, PaymentMethod method, Money amountPaid,
                                 const QDateTime& now);
