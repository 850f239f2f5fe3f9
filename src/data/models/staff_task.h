#pragma once

#include "data/models/unreadable.h"

#include "data/models/staff_statuses.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `staff_tasks`: a task given to one staff member.
struct StaffTask {
    QString id;
    QString staffId;
    QString title;
    QString description;
    TaskStatus status = TaskStatus::pending;
    TaskPriority priority = TaskPriority::medium;
    std::optional<QDate> dueDate;
    std::optional<QDateTime> completedAt;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static StaffTask fromMap(const QVariantMap& row);
    static StaffTask fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    // The editable fields and the stamps; staff, status and completion time are kept. A field
    // not given keeps its value, so a copy cannot remove a due date.
    struct Changes {
        std::optional<QString> id;
        std::optional<QString> title;
        std::optional<QString> description;
        std::optional<TaskPriority> priority;
        std::optional<QDate> dueDate;
        std::optional<QDateTime> createdAt;
        std::optional<QDateTime> updatedAt;
    };
    StaffTask copyWith(const Changes& changes) const;

    bool operator==(const StaffTask&) const = default;
};
