/*
 * Maps payment methods to their stored upper-case texts and to the labels the pickers show.
 * Reading a text tries each method in allPaymentMethods() order and compares it with that method's
 * toText exactly.
 */
#include "data/models/payment_method.h"

const QList<PaymentMethod>& allPaymentMethods()
{
    static const QList<PaymentMethod> methods { PaymentMethod::cash, PaymentMethod::card, PaymentMethod::upi,
                                                PaymentMethod::netBanking, PaymentMethod::credit };
    return methods;
}

QString toText(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::cash: return QStringLiteral("CASH");
    case PaymentMethod::card: return QStringLiteral("CARD");
    case PaymentMethod::upi: return QStringLiteral("UPI");
    case PaymentMethod::netBanking: return QStringLiteral("NET_BANKING");
    case PaymentMethod::credit: return QStringLiteral("CREDIT");
    }
    // Reached only by a value outside the enumeration; it gives the same text as cash.
    return QStringLiteral("CASH");
}

PaymentMethod paymentMethodFromText(const QString& text)
{
    // QString == is case-sensitive, so "cash" or an empty text match no method and fall through to
    // cash below.
    for (PaymentMethod method : allPaymentMethods()) {
        if (text == toText(method))
            return method;
    }
    return PaymentMethod::cash;
}

QString label(PaymentMethod method)
{
    switch (method) {
    case PaymentMethod::cash: return QStringLiteral("Cash");
    case PaymentMethod::card: return QStringLiteral("Card");
    case PaymentMethod::upi: return QStringLiteral("UPI");
    case PaymentMethod::netBanking: return QStringLiteral("Net Banking");
    case PaymentMethod::credit: return QStringLiteral("Credit");
    }
    // As in toText, only a value outside the enumeration lands here.
    return QStringLiteral("Cash");
}
