#pragma once

#include <QList>
#include <QString>

// How a document was paid. Stored as "CASH", "CARD", "UPI", "NET_BANKING", "CREDIT".
enum class PaymentMethod { cash, card, upi, netBanking, credit };

QString toText(PaymentMethod method);
// The value stored as exactly `text` (letter case counts); any other text reads as cash.
PaymentMethod paymentMethodFromText(const QString& text);
// "Cash", "Card", "UPI", "Net Banking", "Credit".
QString label(PaymentMethod method);
// Every method in the order the pickers list them.
const QList<PaymentMethod>& allPaymentMethods();
