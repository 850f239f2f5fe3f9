#pragma once

#include <QString>

// The state of a stored document. Stored as "COMPLETED", "PENDING", "CANCELLED", "REFUNDED", "CONVERTED".
enum class TransactionStatus { completed, pending, cancelled, refunded, converted };

QString toText(TransactionStatus status);
// The value stored as exactly `text` (letter case counts); any other text reads as completed.
TransactionStatus transactionStatusFromText(const QString& text);
