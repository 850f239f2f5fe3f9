/*
 * Reads and writes the staff_tasks table. Public methods hand their ...On counterparts to
 * database.run and return its QFuture; the ...On methods run on the connection given. Times come
 * from the injected clock: insert sets both stamps, update and updateStatus set updated_at, and
 * updateStatus also sets or clears completed_at.
 */
#include "data/repositories/staff_task_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString taskTable = QStringLiteral("staff_tasks");

} // namespace

StaffTaskRepository::StaffTaskRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<QList<StaffTask>> StaffTaskRepository::getTasksForStaff(QString staffId)
{
    return database.run([this, staffId = std::move(staffId)](QSqlDatabase& db) { return getTasksForStaffOn(db, staffId); });
}

QList<StaffTask> StaffTaskRepository::getTasksForStaffOn(QSqlDatabase& db, const QString& staffId) const
{
    // rowid DESC orders tasks that share a created_at text, putting the later-inserted one first.
    return RecordSql::select<StaffTask>(db, taskTable, QStringLiteral("WHERE staff_id = ? ORDER BY created_at DESC, rowid DESC"),
                                        { staffId }, Unreadable::mark);
}

QFuture<StaffTask> StaffTaskRepository::insert(StaffTask task)
{
    return database.run([this, task = std::move(task)](QSqlDatabase& db) { return insertOn(db, task); });
}

StaffTask StaffTaskRepository::insertOn(QSqlDatabase& db, const StaffTask& task) const
{
    const QDateTime now = clock();
    StaffTask::Changes stamps;
    // An id is placed in stamps only when the task has none, so a caller-chosen id is stored as
    // given.
    if (task.id.isEmpty())
        stamps.id = RecordSql::newId();
    stamps.createdAt = now;
    stamps.updatedAt = now;
    const StaffTask stored = task.copyWith(stamps);
    static const QString statement = RecordSql::insertStatement(taskTable, StaffTask::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), StaffTask::columns()));
    // Returned so that insert's future carries the generated id and the stamps the caller did not
    // set.
    return stored;
}

QFuture<void> StaffTaskRepository::update(StaffTask task)
{
    return database.run([this, task = std::move(task)](QSqlDatabase& db) { updateOn(db, task); });
}

void StaffTaskRepository::updateOn(QSqlDatabase& db, const StaffTask& task) const
{
    StaffTask::Changes stamp;
    // Only updatedAt is set, so the written row keeps whatever created_at the record already
    // carries.
    stamp.updatedAt = clock();
    static const QString statement = RecordSql::updateStatement(taskTable, StaffTask::columns());
    Sql::exec(db, statement, RecordSql::updateValues(task.copyWith(stamp).toMap(), StaffTask::columns()));
}

QFuture<void> StaffTaskRepository::updateStatus(QString taskId, TaskStatus status)
{
    return database.run([this, taskId = std::move(taskId), status](QSqlDatabase& db) { updateStatusOn(db, taskId, status); });
}

void StaffTaskRepository::updateStatusOn(QSqlDatabase& db, const QString& taskId, TaskStatus status) const
{
    // One text serves both columns: a task marked completed gets a completed_at equal to its
    // updated_at.
    const QString now = TimeText::nowIso(clock);
    // Any status but completed binds an empty string, not NULL, to completed_at.
    Sql::exec(db, QStringLiteral("UPDATE staff_tasks SET status = ?, completed_at = ?, updated_at = ? WHERE id = ?"),
              { toText(status), status == TaskStatus::completed ? now : QStringLiteral(""), now, taskId });
}

QFuture<void> StaffTaskRepository::remove(QString taskId)
{
    return database.run([this, taskId = std::move(taskId)](QSqlDatabase& db) { removeOn(db, taskId); });
}

void StaffTaskRepository::removeOn(QSqlDatabase& db, const QString& taskId) const
{
    // An unknown id matches no row, so nothing is deleted.
    Sql::exec(db, QStringLiteral("DELETE FROM staff_tasks WHERE id = ?"), { taskId });
}
