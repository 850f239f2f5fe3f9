#pragma once

#include "core/utils/clock.h"
#include "data/models/staff_task.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class DatabaseHelper;

// Owns the `staff_tasks` table.
class StaffTaskRepository {
public:
    explicit StaffTaskRepository(DatabaseHelper& database, Clock clock = systemClock());

    // Newest first.
    QFuture<QList<StaffTask>> getTasksForStaff(QString staffId);
    QList<StaffTask> getTasksForStaffOn(QSqlDatabase& db, const QString& staffId) const;

    // Keeps the record's id or makes one; stamps both times; gives back the stored record.
    QFuture<StaffTask> insert(StaffTask task);
    StaffTask insertOn(QSqlDatabase& db, const StaffTask& task) const;

    // Rewrites the row with the record's id; stamps updated_at.
    QFuture<void> update(StaffTask task);
    void updateOn(QSqlDatabase& db, const StaffTask& task) const;

    // Completed: completed_at now; any other status empties it.
    QFuture<void> updateStatus(QString taskId, TaskStatus status);
    void updateStatusOn(QSqlDatabase& db, const QString& taskId, TaskStatus status) const;

    QFuture<void> remove(QString taskId);
    void removeOn(QSqlDatabase& db, const QString& taskId) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
