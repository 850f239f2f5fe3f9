#pragma once

#include "core/utils/money.h"
#include "data/models/unreadable.h"

#include "data/models/payment_method.h"
#include "data/models/transaction_item.h"
#include "data/models/transaction_status.h"
#include "data/models/transaction_type.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class RowReader;

// One stored document of any kind (table `transactions`) with its lines.
struct AppTransaction {
    QString id;
    TransactionType type = TransactionType::sale;
    TransactionStatus status = TransactionStatus::completed;
    QString partyId;       // '' for a walk-in sale
    QString partyName;
    QString partyType;     // "CUSTOMER", "VENDOR" or ''
    Money totalAmount;
    Money paidAmount;
    std::optional<PaymentMethod> paymentMethod;
    QString notes;
    QString invoiceNumber;
    QString referenceId;   // the transaction this one gives back or was made from
    QString shippingName;
    QString shippingAddress;
    QString shippingPhone;
    QDateTime createdAt;
    QDateTime updatedAt;
    QList<TransactionItem> items;  // not a column: loaded by the repository

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;
    // Whether the row enters any figure: its kind and its amounts were read (a row that names no
    // kind the program knows, or whose total or paid amount cannot be read, enters none).
    bool entersFigures() const;

    // The seventeen stored columns in field order.
    static const QStringList& columns();
    static AppTransaction fromMap(const QVariantMap& row, QList<TransactionItem> items = {});
    static AppTransaction fromValues(const QVariant* values, QList<TransactionItem> items = {},
                                     Unreadable unreadable = Unreadable::fail);
    static AppTransaction fromRow(const RowReader& r, QList<TransactionItem> items = {});
    // The row without the lines.
    QVariantMap toMap() const;

    AppTransaction copyWith(const QDateTime& newCreatedAt, const QString& newId, const QString& newInvoiceNumber,
                            const QDateTime& newUpdatedAt) const;

    // Total minus paid, never below 0.
    Money balanceDue() const;

    bool operator==(const AppTransaction&) const = default;
};

// Every member moves by its bytes: a list of a million documents grows without moving each one.
Q_DECLARE_TYPEINFO(AppTransaction, Q_RELOCATABLE_TYPE);
