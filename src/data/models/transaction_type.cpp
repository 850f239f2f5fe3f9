/*
 * Maps TransactionType to its stored text and back, and gives each type a display label separate
 * from the stored spelling.
 */
#include "data/models/transaction_type.h"

QString toText(TransactionType type)
{
    switch (type) {
    case TransactionType::sale: return QStringLiteral("SALE");
    case TransactionType::purchase: return QStringLiteral("PURCHASE");
    // Stored as "RETURN"; the enumerator name differs from the stored text.
    case TransactionType::returnTx: return QStringLiteral("RETURN");
    case TransactionType::quotation: return QStringLiteral("QUOTATION");
    case TransactionType::payment: return QStringLiteral("PAYMENT");
    }
    return QStringLiteral("SALE");
}

TransactionType transactionTypeFromText(const QString& text)
{
    // A new enumerator must be added both to toText's switch and to this list, or its text reads
    // back as sale.
    for (TransactionType type : { TransactionType::sale, TransactionType::purchase, TransactionType::returnTx,
                                  TransactionType::quotation, TransactionType::payment }) {
        if (text == toText(type))
            return type;
    }
    return TransactionType::sale;
}

QString label(TransactionType type)
{
    switch (type) {
    case TransactionType::sale: return QStringLiteral("Sale");
    case TransactionType::purchase: return QStringLiteral("Purchase");
    case TransactionType::returnTx: return QStringLiteral("Return");
    case TransactionType::quotation: return QStringLiteral("Quotation");
    case TransactionType::payment: return QStringLiteral("Payment");
    }
    // Only for a value outside the five enumerators.
    return QStringLiteral("Sale");
}
