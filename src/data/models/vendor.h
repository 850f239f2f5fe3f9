#pragma once

#include "data/models/unreadable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `vendors` (a supplier).
struct Vendor {
    QString id;
    QString name;
    QString phone;
    QString email;
    QString address;
    QString gstNumber;
    QString logoPath;
    QString description;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static Vendor fromMap(const QVariantMap& row);
    static Vendor fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    Vendor copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                    const QDateTime& newUpdatedAt) const;

    bool operator==(const Vendor&) const = default;
};
