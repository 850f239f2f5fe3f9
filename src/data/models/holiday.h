#pragma once

#include "data/models/unreadable.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `holidays`. A yearly holiday comes back every year on its month and day. There is
// no update time.
struct Holiday {
    QString id;
    QString name;
    QDate date;
    bool isRecurringYearly = true;
    double overtimePercent = 0.0; // extra pay, in percent, for working that day
    QString notes;
    QDateTime createdAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static Holiday fromMap(const QVariantMap& row);
    static Holiday fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    Holiday copyWith(std::optional<QString> newId = std::nullopt, std::optional<QDateTime> newCreatedAt = std::nullopt,
                     std::optional<QDate> newDate = std::nullopt) const;

    bool operator==(const Holiday&) const = default;
};
