/*
 * Maps TransactionStatus to and from its stored text; reading back goes through toText, so the
 * switch holds the one spelling of each value.
 */
#include "data/models/transaction_status.h"

QString toText(TransactionStatus status)
{
    switch (status) {
    case TransactionStatus::completed: return QStringLiteral("COMPLETED");
    case TransactionStatus::pending: return QStringLiteral("PENDING");
    case TransactionStatus::cancelled: return QStringLiteral("CANCELLED");
    case TransactionStatus::refunded: return QStringLiteral("REFUNDED");
    case TransactionStatus::converted: return QStringLiteral("CONVERTED");
    }
    // Reached only for a value outside the five enumerators.
    return QStringLiteral("COMPLETED");
}

TransactionStatus transactionStatusFromText(const QString& text)
{
    for (TransactionStatus status : { TransactionStatus::completed, TransactionStatus::pending,
                                      TransactionStatus::cancelled, TransactionStatus::refunded,
                                      TransactionStatus::converted }) {
        // An exact match only: "pending" or "Pending" matches nothing and falls through to
        // completed.
        if (text == toText(status))
            return status;
    }
    return TransactionStatus::completed;
}
