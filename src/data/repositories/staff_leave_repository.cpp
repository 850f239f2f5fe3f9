/*
 * Stores and lists staff_leaves rows through RecordSql. insert and update run their ...On bodies
 * on the database thread through DatabaseHelper::run. insertOn stamps a new id and the clock's
 * time before a plain INSERT. updateOn stamps a new time before an UPDATE of every column by id,
 * so an unknown id changes no row. getLeavesForStaffOn lists a member's leaves that begin within
 * one calendar year and keeps rows marked unreadable.
 */
#include "data/repositories/staff_leave_repository.h"

#include "data/models/unreadable_rows.h"
#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString leaveTable = QStringLiteral("staff_leaves");

} // namespace

StaffLeaveRepository::StaffLeaveRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<void> StaffLeaveRepository::insert(StaffLeave leave)
{
    // The future carries no value: the StaffLeave that insertOn returns, with its new id, is
    // dropped here.
    return database.run([this, leave = std::move(leave)](QSqlDatabase& db) { insertOn(db, leave); });
}

StaffLeave StaffLeaveRepository::insertOn(QSqlDatabase& db, const StaffLeave& leave) const
{
    const QDateTime now = clock();
    // One clock reading is passed for both times, so the two stamps are equal.
    const StaffLeave stored = leave.copyWith(now, RecordSql::newId(), now);
    static const QString statement = RecordSql::insertStatement(leaveTable, StaffLeave::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), StaffLeave::columns()));
    return stored;
}

QFuture<void> StaffLeaveRepository::update(StaffLeave leave)
{
    return database.run([this, leave = std::move(leave)](QSqlDatabase& db) { updateOn(db, leave); });
}

void StaffLeaveRepository::updateOn(QSqlDatabase& db, const StaffLeave& leave) const
{
    // Only the time stamp is renewed; the id is taken from the record as given.
    const StaffLeave stored = leave.copyWith(clock());
    static const QString statement = RecordSql::updateStatement(leaveTable, StaffLeave::columns());
    Sql::exec(db, statement, RecordSql::updateValues(stored.toMap(), StaffLeave::columns()));
}

QFuture<QList<StaffLeave>> StaffLeaveRepository::getLeavesForStaff(QString staffId, int year)
{
    return database.run([this, staffId = std::move(staffId), year](QSqlDatabase& db) {
        return getLeavesForStaffOn(db, staffId, year);
    });
}

QList<StaffLeave> StaffLeaveRepository::getLeavesForStaffOn(QSqlDatabase& db, const QString& staffId, int year) const
{
    // A leave belongs to the year it begins in; one whose start cannot be read to every year,
    // where it is shown marked.
    const QDate first(year, 1, 1);
    // For 2024 the range runs from 2024-01-01 up to, but not including, 2025-01-01, compared as
    // text.
    const QDate next(year + 1, 1, 1);
    QList<StaffLeave> leaves = RecordSql::select<StaffLeave>(
        db, leaveTable,
        QStringLiteral("WHERE staff_id = ? AND ((from_date >= ? AND from_date < ?) OR %1) ORDER BY from_date DESC")
            .arg(RecordSql::notADate(QStringLiteral("from_date"))),
        { staffId, TimeText::toDateText(first), TimeText::toDateText(next) }, Unreadable::mark);
    // Drops rows let in by notADate whose start was still read and falls outside the year. Rows
    // whose from_date is marked unreadable stay in every year.
    leaves.removeIf([&](const StaffLeave& leave) {
        return !UnreadableRows::marks(leave, QStringLiteral("from_date"))
            && (leave.fromDate < first || leave.fromDate >= next);
    });
    return leaves;
}
