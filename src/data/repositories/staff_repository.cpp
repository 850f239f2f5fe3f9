/*
 * Reads and writes rows of the staff table. Each public method passes its ...On counterpart to
 * database.run, which supplies a QSqlDatabase and yields a QFuture; the ...On methods do the work
 * on whatever connection the caller gives them. Every write stamps its times from the injected
 * clock, so a test clock fixes them.
 */
#include "data/repositories/staff_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString staffTable = QStringLiteral("staff");

} // namespace

StaffRepository::StaffRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<QList<Staff>> StaffRepository::getAllStaff()
{
    return database.run([this](QSqlDatabase& db) { return getAllStaffOn(db); });
}

QList<Staff> StaffRepository::getAllStaffOn(QSqlDatabase& db) const
{
    // rowid breaks ties between staff with the same name, so equal names come back in insertion
    // order on every call.
    return RecordSql::select<Staff>(db, staffTable, QStringLiteral("ORDER BY name, rowid"), {}, Unreadable::mark);
}

QFuture<void> StaffRepository::insertStaff(Staff staff)
{
    return database.run([this, staff = std::move(staff)](QSqlDatabase& db) { insertStaffOn(db, staff); });
}

Staff StaffRepository::insertStaffOn(QSqlDatabase& db, const Staff& staff) const
{
    const QDateTime now = clock();
    // Both stamps take the same now, so a newly inserted row starts with equal created and updated
    // times.
    const Staff stored = staff.copyWith(now, staff.id.isEmpty() ? std::optional(RecordSql::newId()) : std::nullopt, now);
    // Static: built on the first call from the fixed column list and reused by every later insert.
    static const QString statement = RecordSql::insertStatement(staffTable, Staff::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), Staff::columns()));
    return stored;
}

QFuture<void> StaffRepository::updateStaff(Staff staff)
{
    return database.run([this, staff = std::move(staff)](QSqlDatabase& db) { updateStaffOn(db, staff); });
}

void StaffRepository::updateStaffOn(QSqlDatabase& db, const Staff& staff) const
{
    const Staff stored = staff.copyWith(clock());
    static const QString statement = RecordSql::updateStatement(staffTable, Staff::columns());
    Sql::exec(db, statement, RecordSql::updateValues(stored.toMap(), Staff::columns()));
}

QFuture<void> StaffRepository::deleteStaff(QString staffId)
{
    return database.run([this, staffId = std::move(staffId)](QSqlDatabase& db) { deleteStaffOn(db, staffId); });
}

void StaffRepository::deleteStaffOn(QSqlDatabase& db, const QString& staffId) const
{
    Sql::exec(db, QStringLiteral("DELETE FROM staff WHERE id = ?"), { staffId });
}
