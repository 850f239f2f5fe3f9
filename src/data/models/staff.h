#pragma once

#include "core/utils/money.h"
#include "data/models/unreadable.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One stored document of a staff member.
struct StaffDocument {
    QString name;
    QString path;

    bool operator==(const StaffDocument&) const = default;
};

// One row of `staff`.
struct Staff {
    QString id;
    QString name;
    QString phone;
    QString email;
    QString address;
    QString role;
    QString photoPath;
    QString notes;
    std::optional<QDateTime> joiningDate;
    Money salary;                             // monthly
    QList<int> workingDays = mondayToFriday(); // 1 = Monday .. 7 = Sunday
    QList<StaffDocument> documents;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The working days of a new member: one shared list, not a fresh one per record.
    static const QList<int>& mondayToFriday();

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    // The fourteen stored columns in field order.
    static const QStringList& columns();
    static Staff fromMap(const QVariantMap& row);
    static Staff fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    // Insert: a new id and both times; update: only updatedAt. The lists are copied too.
    Staff copyWith(const QDateTime& newUpdatedAt, std::optional<QString> newId = std::nullopt,
                   std::optional<QDateTime> newCreatedAt = std::nullopt) const;

    bool operator==(const Staff&) const = default;
};
