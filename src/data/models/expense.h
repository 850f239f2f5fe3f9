#pragma once

#include "core/utils/money.h"
#include "data/models/unreadable.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `expenses`. The category's name is a copy taken when the expense was saved.
struct Expense {
    QString id;
    QString categoryId;
    QString categoryName;
    Money amount;
    QDate date; // stored as "yyyy-MM-dd"
    QString description;
    QString paymentMethod = QStringLiteral("Cash"); // free text
    bool isRecurring = false;
    QString recurrenceFrequency;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static Expense fromMap(const QVariantMap& row);
    static Expense fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    // The repositories' copy: a new update time, and on insert a new id and creation time.
    Expense copyWith(const QDateTime& newUpdatedAt, std::optional<QString> newId = std::nullopt,
                     std::optional<QDateTime> newCreatedAt = std::nullopt) const;

    bool operator==(const Expense&) const = default;
};
