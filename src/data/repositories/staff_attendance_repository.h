#pragma once

#include "core/utils/clock.h"
#include "data/models/staff_attendance.h"

#include <QDate>
#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

class DatabaseHelper;

// Status text -> count: "present", "absent", "half_day", "leave" always, in this order, then
// "holiday" once a holiday row is met.
using AttendanceSummary = QList<std::pair<QString, int>>;

// Owns the `staff_attendance` table: at most one row per member and day.
class StaffAttendanceRepository {
public:
    explicit StaffAttendanceRepository(DatabaseHelper& database, Clock clock = systemClock());

    QFuture<std::optional<StaffAttendance>> getAttendanceForDate(QString staffId, QDate date);
    std::optional<StaffAttendance> getAttendanceForDateOn(QSqlDatabase& db, const QString& staffId,
                                                          const QDate& date) const;

    // Records the member's day: a new row (fresh id, created now) or, when the day has one,
    // that row rewritten from the record under its own id. Lookup and write are one database
    // transaction.
    QFuture<void> upsert(StaffAttendance attendance);
    void upsertOn(QSqlDatabase& db, const StaffAttendance& attendance) const;

    // Newest date first; with a month, only the days of that month (year and month together).
    struct Month {
        int year;
        int month;
    };
    QFuture<QList<StaffAttendance>> getAttendanceForStaff(QString staffId, std::optional<Month> month = std::nullopt);
    QList<StaffAttendance> getAttendanceForStaffOn(QSqlDatabase& db, const QString& staffId,
                                                   const std::optional<Month>& month = std::nullopt) const;

    QFuture<AttendanceSummary> getMonthSummary(QString staffId, int year, int month);
    AttendanceSummary getMonthSummaryOn(QSqlDatabase& db, const QString& staffId, int year, int month) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
