#pragma once

#include "core/utils/money.h"
#include "data/models/unreadable.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class RowReader;

// One line of a transaction (table `transaction_items`). The transaction repository writes
// its row itself, so the line has no toMap.
struct TransactionItem {
    QString id;
    QString transactionId;
    QString productId;
    QString productName;
    double quantity = 0.0;
    Money price;             // unit price
    double gstPercent = 0.0;
    Money gstAmount;
    Money total;             // after the discount, before GST
    QString description;
    QString unit;
    QString hsnCode;
    QString serialNumber;
    QString warrantyInfo;
    double discountPercent = 0.0;
    Money discountAmount;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;
    // Whether the line enters any figure: its numbers were read by StoredNumbers::line, the
    // rules readableLine() reads in SQL.
    bool entersFigures() const;

    // The sixteen stored columns in field order.
    static const QStringList& columns();
    static TransactionItem fromMap(const QVariantMap& row);
    static TransactionItem fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    static TransactionItem fromRow(const RowReader& r);

    bool operator==(const TransactionItem&) const = default;
};

// Every member moves by its bytes: lists of lines grow without moving each line.
Q_DECLARE_TYPEINFO(TransactionItem, Q_RELOCATABLE_TYPE);
