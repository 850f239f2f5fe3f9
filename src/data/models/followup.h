#pragma once

#include "data/models/unreadable.h"

#include "core/utils/clock.h"
#include "data/models/operation_statuses.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `followups`: a reminder to get back to a customer.
struct Followup {
    QString id;
    QString customerId;
    QString customerName;
    QString title;
    QString description;
    QDateTime followUpDate;
    FollowupStatus status = FollowupStatus::pending;
    FollowupPriority priority = FollowupPriority::medium;
    bool reminderEnabled = false;
    std::optional<QDateTime> completedAt;
    QDateTime createdAt;
    QDateTime updatedAt;

    // What an edit changes: the first three always, the rest only when given.
    struct Edit {
        QString description {};
        FollowupPriority priority = FollowupPriority::medium;
        bool reminderEnabled = false;
        std::optional<QString> title {};
        std::optional<QString> customerName {};
        std::optional<QDateTime> followUpDate {};
    };

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static Followup fromMap(const QVariantMap& row);
    static Followup fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    // completed_at is '' when there is none.
    QVariantMap toMap() const;

    // A new id, pending, medium priority, no reminder, both times now.
    static Followup create(const QString& customerName, const QDateTime& followUpDate, const QString& title,
                           const Clock& clock = systemClock());
    // Keeps id, customer id, status, completed_at and created_at; updated_at becomes now.
    Followup copyWith(const Edit& edit, const Clock& clock = systemClock()) const;

    // The follow-up date falls on today's date, whatever the time of day.
    bool isDueToday(const Clock& clock = systemClock()) const;
    // Pending and the follow-up date has passed.
    bool isOverdue(const Clock& clock = systemClock()) const;

    bool operator==(const Followup&) const = default;
};
