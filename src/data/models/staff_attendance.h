#pragma once

#include "data/models/unreadable.h"

#include "data/models/staff_statuses.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `staff_attendance`: one staff member on one day (the table keeps one row per
// member and date). There is no update time.
struct StaffAttendance {
    QString id;
    QString staffId;
    QDate date;
    AttendanceStatus status = AttendanceStatus::present;
    QString checkIn;  // as the attendance screen writes it
    QString checkOut;
    QString notes;
    QDateTime createdAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    static const QStringList& columns();
    static StaffAttendance fromMap(const QVariantMap& row);
    static StaffAttendance fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    StaffAttendance copyWith(const QString& newId, std::optional<QDateTime> newCreatedAt = std::nullopt) const;

    bool operator==(const StaffAttendance&) const = default;
};
