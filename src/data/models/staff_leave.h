#pragma once

#include "data/models/unreadable.h"

#include "data/models/staff_statuses.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `staff_leaves`: a leave request from one day to another, both counted.
struct StaffLeave {
    QString id;
    QString staffId;
    QString staffName; // the member's name when the leave was saved
    QDate fromDate;
    QDate toDate;
    LeaveType leaveType = LeaveType::other;
    LeaveStatus status = LeaveStatus::pending;
    QString reason;
    QString notes;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static StaffLeave fromMap(const QVariantMap& row);
    static StaffLeave fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    StaffLeave copyWith(const QDateTime& newUpdatedAt, std::optional<QString> newId = std::nullopt,
                        std::optional<QDateTime> newCreatedAt = std::nullopt,
                        std::optional<LeaveStatus> newStatus = std::nullopt) const;

    // Whole days from the first to the last, both counted; 0 or less when the last lies before.
    int days() const;

    bool operator==(const StaffLeave&) const = default;
};
