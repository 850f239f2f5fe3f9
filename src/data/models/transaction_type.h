#pragma once

#include <QList>
#include <QString>

// The kind of a stored document. Stored as "SALE", "PURCHASE", "RETURN", "QUOTATION", "PAYMENT".
enum class TransactionType { sale, purchase, returnTx, quotation, payment };

QString toText(TransactionType type);
// The value stored as exactly `text` (letter case counts); any other text reads as sale.
TransactionType transactionTypeFromText(const QString& text);
// "Sale", "Purchase", "Return", "Quotation", "Payment".
QString label(TransactionType type);
