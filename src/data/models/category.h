#pragma once

#include "data/models/unreadable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One row of `categories`.
struct Category {
    QString id;
    QString name;
    QDateTime createdAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static Category fromMap(const QVariantMap& row);
    static Category fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    bool operator==(const Category&) const = default;
};
