#pragma once

#include "core/utils/money.h"
#include "data/models/unreadable.h"

#include "core/utils/clock.h"
#include "data/models/operation_statuses.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `amc_contracts`: a maintenance contract.
struct AmcContract {
    QString id;
    QString customerId;
    QString customerName;
    QString productName;
    QString contractNumber;
    QDateTime startDate;
    QDateTime endDate;
    Money amount;
    AmcStatus status = AmcStatus::active;
    QString notes;
    int reminderDays = 30;
    QDateTime createdAt;
    QDateTime updatedAt;

    // What an edit changes: the first four always, the rest only when given.
    struct Edit {
        QString contractNumber {};
        QString notes {};
        int reminderDays = 30;
        Money amount;
        std::optional<QString> customerName {};
        std::optional<QString> productName {};
        std::optional<QDateTime> startDate {};
        std::optional<QDateTime> endDate {};
    };

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static AmcContract fromMap(const QVariantMap& row);
    static AmcContract fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    // A new id, no customer id or number, amount 0, active, 30 reminder days, both times now.
    static AmcContract create(const QString& customerName, const QDateTime& endDate, const QString& productName,
                              const QDateTime& startDate, const Clock& clock = systemClock());
    // Keeps id, customer id, status and created_at; updated_at becomes now.
    AmcContract copyWith(const Edit& edit, const Clock& clock = systemClock()) const;

    // Calendar days from today to the end date: a contract covers its end date whole, so it is
    // 0 all through the last day and the time of day stored with the date plays no part.
    qint64 daysUntilExpiry(const Clock& clock = systemClock()) const;
    // The end date lies before today.
    bool isExpired(const Clock& clock = systemClock()) const;
    // 0 <= daysUntilExpiry <= reminderDays.
    bool isExpiringSoon(const Clock& clock = systemClock()) const;

    bool operator==(const AmcContract&) const = default;
};
