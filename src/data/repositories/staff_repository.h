#pragma once

#include "core/utils/clock.h"
#include "data/models/staff.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class DatabaseHelper;

// Owns the `staff` table.
class StaffRepository {
public:
    explicit StaffRepository(DatabaseHelper& database, Clock clock = systemClock());

    // By name, in the database's plain text order; a value that cannot be read marks its row.
    QFuture<QList<Staff>> getAllStaff();
    QList<Staff> getAllStaffOn(QSqlDatabase& db) const;

    // Keeps the record's id or makes one; stamps both times.
    QFuture<void> insertStaff(Staff staff);
    Staff insertStaffOn(QSqlDatabase& db, const Staff& staff) const;

    // Rewrites the row with the record's id; stamps updated_at.
    QFuture<void> updateStaff(Staff staff);
    void updateStaffOn(QSqlDatabase& db, const Staff& staff) const;

    // The member's attendance, leaves and tasks stay.
    QFuture<void> deleteStaff(QString staffId);
    void deleteStaffOn(QSqlDatabase& db, const QString& staffId) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
