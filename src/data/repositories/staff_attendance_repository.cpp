/*
 * Reads and writes staff_attendance rows through RecordSql. Every read marks unreadable columns
 * instead of failing. The public methods queue their ...On counterparts on the DatabaseHelper:
 * reads through run, and upsert through transaction, so its lookup and its write stay together.
 * upsertOn finds the member's row for the date and either inserts a new row or rewrites the found
 * one under that row's id. getMonthSummaryOn tallies the statuses of the list that
 * getAttendanceForStaffOn gives for the month.
 */
#include "data/repositories/staff_attendance_repository.h"

#include "data/models/unreadable_rows.h"
#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString attendanceTable = QStringLiteral("staff_attendance");

} // namespace

StaffAttendanceRepository::StaffAttendanceRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<std::optional<StaffAttendance>> StaffAttendanceRepository::getAttendanceForDate(QString staffId, QDate date)
{
    // The arguments are captured by value for the database thread, and `this` by pointer, so the
    // repository must outlive the future.
    return database.run([this, staffId = std::move(staffId), date](QSqlDatabase& db) {
        return getAttendanceForDateOn(db, staffId, date);
    });
}

std::optional<StaffAttendance> StaffAttendanceRepository::getAttendanceForDateOn(QSqlDatabase& db,
                                                                               const QString& staffId,
                                                                               const QDate& date) const
{
    // The date is bound as yyyy-MM-dd text to match the stored text. selectOne adds LIMIT 1, so of
    // several rows for the day only the first is returned.
    return RecordSql::selectOne<StaffAttendance>(db, attendanceTable, QStringLiteral("WHERE staff_id = ? AND date = ?"),
                                                 { staffId, TimeText::toDateText(date) }, Unreadable::mark);
}

QFuture<void> StaffAttendanceRepository::upsert(StaffAttendance attendance)
{
    return database.transaction(
        [this, attendance = std::move(attendance)](QSqlDatabase& db) { upsertOn(db, attendance); });
}

void StaffAttendanceRepository::upsertOn(QSqlDatabase& db, const StaffAttendance& attendance) const
{
    // The row is found by member and date, not by the record's id, so a record with any id updates
    // the day's existing row.
    const std::optional<StaffAttendance> existing = getAttendanceForDateOn(db, attendance.staffId, attendance.date);
    if (!existing) {
        // A new row takes a new UUID and the clock's current time.
        const StaffAttendance stored = attendance.copyWith(RecordSql::newId(), clock());
        // Built once, because the table and its columns never change.
        static const QString insert = RecordSql::insertStatement(attendanceTable, StaffAttendance::columns());
        Sql::exec(db, insert, RecordSql::valuesOf(stored.toMap(), StaffAttendance::columns()));
        return;
    }
    // Takes the stored row's id, so the update's "WHERE id = ?" hits that row; updateStatement
    // keeps the stored created_at when the record's is empty.
    const StaffAttendance stored = attendance.copyWith(existing->id);
    static const QString update = RecordSql::updateStatement(attendanceTable, StaffAttendance::columns());
    Sql::exec(db, update, RecordSql::updateValues(stored.toMap(), StaffAttendance::columns()));
}

QFuture<QList<StaffAttendance>> StaffAttendanceRepository::getAttendanceForStaff(QString staffId,
                                                                                 std::optional<Month> month)
{
    return database.run([this, staffId = std::move(staffId), month](QSqlDatabase& db) {
        return getAttendanceForStaffOn(db, staffId, month);
    });
}

QList<StaffAttendance> StaffAttendanceRepository::getAttendanceForStaffOn(QSqlDatabase& db, const QString& staffId,
                                                                         const std::optional<Month>& month) const
{
    // Without a month, every row of the member is returned.
    if (!month)
        return RecordSql::select<StaffAttendance>(db, attendanceTable, QStringLiteral("WHERE staff_id = ? ORDER BY date DESC"),
                                                  { staffId }, Unreadable::mark);
    // Dates are stored as yyyy-MM-dd text: the month runs from its first day up to the first
    // day of the next (1 January of the next year for December).
    // A day whose date cannot be read belongs to no month: every month lists it, to be counted.
    const QDate first(month->year, month->month, 1);
    const QDate next = first.addMonths(1);
    // The text range narrows the rows in SQL. notADate also lets in rows whose stored date is not
    // a plain yyyy-MM-dd text.
    QList<StaffAttendance> rows = RecordSql::select<StaffAttendance>(
        db, attendanceTable,
        QStringLiteral("WHERE staff_id = ? AND ((date >= ? AND date < ?) OR %1) ORDER BY date DESC")
            .arg(RecordSql::notADate(QStringLiteral("date"))),
        { staffId, TimeText::toDateText(first), TimeText::toDateText(next) }, Unreadable::mark);
    // Drops rows let in by notADate whose date was still read, and lies outside the month. Rows
    // whose date is marked unreadable stay in every month.
    rows.removeIf([&](const StaffAttendance& row) {
        return !UnreadableRows::marks(row, QStringLiteral("date")) && (row.date < first || row.date >= next);
    });
    return rows;
}

QFuture<AttendanceSummary> StaffAttendanceRepository::getMonthSummary(QString staffId, int year, int month)
{
    return database.run([this, staffId = std::move(staffId), year, month](QSqlDatabase& db) {
        return getMonthSummaryOn(db, staffId, year, month);
    });
}

AttendanceSummary StaffAttendanceRepository::getMonthSummaryOn(QSqlDatabase& db, const QString& staffId, int year,
                                                               int month) const
{
    // The four statuses are seeded at 0, so they appear in this order even for a month with no
    // rows.
    AttendanceSummary summary {
        { toText(AttendanceStatus::present), 0 },
        { toText(AttendanceStatus::absent), 0 },
        { toText(AttendanceStatus::halfDay), 0 },
        { toText(AttendanceStatus::leave), 0 },
    };
    for (const StaffAttendance& day : getAttendanceForStaffOn(db, staffId, Month { year, month })) {
        // A day whose date or status could not be read is counted nowhere.
        if (UnreadableRows::marks(day, QStringLiteral("date")) || UnreadableRows::marks(day, QStringLiteral("status")))
            continue;
        const QString status = toText(day.status);
        // A linear search over a handful of entries. A status outside the four is appended on
        // first sight and counted from there, so two holiday rows give ("holiday", 2) after the
        // four.
        auto entry = std::find_if(summary.begin(), summary.end(), [&](const auto& e) { return e.first == status; });
        if (entry == summary.end())
            entry = summary.insert(summary.end(), { status, 0 });
        ++entry->second;
    }
    return summary;
}
