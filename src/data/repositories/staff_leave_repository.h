#pragma once

#include "core/utils/clock.h"
#include "data/models/staff_leave.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class DatabaseHelper;

// Owns the `staff_leaves` table.
class StaffLeaveRepository {
public:
    explicit StaffLeaveRepository(DatabaseHelper& database, Clock clock = systemClock());

    // Always under a fresh id; stamps both times.
    QFuture<void> insert(StaffLeave leave);
    StaffLeave insertOn(QSqlDatabase& db, const StaffLeave& leave) const;

    // Rewrites the row with the record's id; stamps updated_at.
    QFuture<void> update(StaffLeave leave);
    void updateOn(QSqlDatabase& db, const StaffLeave& leave) const;

    // The member's leaves that begin in the year, latest start first.
    QFuture<QList<StaffLeave>> getLeavesForStaff(QString staffId, int year);
    QList<StaffLeave> getLeavesForStaffOn(QSqlDatabase& db, const QString& staffId, int year) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
