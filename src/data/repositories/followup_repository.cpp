/*
 * Stores follow-ups and their comments, each public method queuing its synchronous ...On core on
 * the database thread. Lists sort by follow_up_date with rowid breaking ties and keep unreadable
 * rows marked. The pending count and the status filter both bind the status's stored text, so they
 * agree; markComplete and comments take their times from the clock, while save and update store
 * the record as given.
 */
#include "data/repositories/followup_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_comments.h"
#include "data/repositories/record_sql.h"

namespace {

const QString followupTable = QStringLiteral("followups");
// One instance for every FollowupRepository, tying followup_comments to the followups rows it
// stamps.
const RecordComments<FollowupComment> followupComments { QStringLiteral("followup_comments"), followupTable };

} // namespace

FollowupRepository::FollowupRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<QList<Followup>> FollowupRepository::getAll(std::optional<FollowupStatus> status)
{
    // status is copied into the lambda, which also captures this.
    return database.run([this, status](QSqlDatabase& db) { return getAllOn(db, status); });
}

QList<Followup> FollowupRepository::getAllOn(QSqlDatabase& db, std::optional<FollowupStatus> status) const
{
    // No status: every row, unfiltered.
    if (!status)
        return RecordSql::select<Followup>(db, followupTable, QStringLiteral("ORDER BY follow_up_date, rowid"), {},
                                           Unreadable::mark);
    // e.g. FollowupStatus::pending binds toText(pending) as the single parameter.
    return RecordSql::select<Followup>(db, followupTable, QStringLiteral("WHERE status = ? ORDER BY follow_up_date, rowid"),
                                       { toText(*status) }, Unreadable::mark);
}

QFuture<int> FollowupRepository::getPendingCount()
{
    return database.run([this](QSqlDatabase& db) { return getPendingCountOn(db); });
}

int FollowupRepository::getPendingCountOn(QSqlDatabase& db) const
{
    // Binds the same text getAll(pending) filters on, so the count matches that list's length; the
    // result is narrowed with int().
    return int(RecordSql::number(db, QStringLiteral("SELECT COUNT(*) FROM followups WHERE status = ?"),
                                 { toText(FollowupStatus::pending) }));
}

QFuture<std::optional<Followup>> FollowupRepository::getById(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { return getByIdOn(db, id); });
}

std::optional<Followup> FollowupRepository::getByIdOn(QSqlDatabase& db, const QString& id) const
{
    // Single lookups also use mark, so a damaged row comes back flagged rather than failing.
    return RecordSql::selectOne<Followup>(db, followupTable, QStringLiteral("WHERE id = ?"), { id }, Unreadable::mark);
}

QFuture<void> FollowupRepository::save(Followup followup)
{
    return database.run([this, followup](QSqlDatabase& db) { saveOn(db, followup); });
}

void FollowupRepository::saveOn(QSqlDatabase& db, const Followup& followup) const
{
    // Built once and shared by every instance.
    static const QString statement = RecordSql::insertOrReplaceStatement(followupTable, Followup::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(followup.toMap(), Followup::columns()));
}

QFuture<void> FollowupRepository::update(Followup followup)
{
    return database.run([this, followup](QSqlDatabase& db) { updateOn(db, followup); });
}

void FollowupRepository::updateOn(QSqlDatabase& db, const Followup& followup) const
{
    static const QString statement = RecordSql::updateStatement(followupTable, Followup::columns());
    // No clock call: updated_at stays what the record carries.
    Sql::exec(db, statement, RecordSql::updateValues(followup.toMap(), Followup::columns()));
}

QFuture<void> FollowupRepository::deleteFollowup(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { deleteFollowupOn(db, id); });
}

void FollowupRepository::deleteFollowupOn(QSqlDatabase& db, const QString& id) const
{
    // Touches followups only.
    Sql::exec(db, QStringLiteral("DELETE FROM followups WHERE id = ?"), { id });
}

QFuture<void> FollowupRepository::markComplete(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { markCompleteOn(db, id); });
}

void FollowupRepository::markCompleteOn(QSqlDatabase& db, const QString& id) const
{
    // One time text for both completed_at and updated_at, so they match exactly; calling again
    // overwrites both with the later time.
    const QString now = TimeText::nowIso(clock);
    Sql::exec(db, QStringLiteral("UPDATE followups SET status = ?, completed_at = ?, updated_at = ? WHERE id = ?"),
              { toText(FollowupStatus::completed), now, now, id });
}

QFuture<void> FollowupRepository::addComment(QString followupId, QString comment)
{
    return database.run([this, followupId, comment](QSqlDatabase& db) { addCommentOn(db, followupId, comment); });
}

void FollowupRepository::addCommentOn(QSqlDatabase& db, const QString& followupId, const QString& comment) const
{
    // Passes this repository's clock, so the comment's time and the follow-up's stamp come from
    // the same source.
    followupComments.add(db, followupId, comment, clock);
}

QFuture<QList<FollowupComment>> FollowupRepository::getComments(QString followupId)
{
    return database.run([this, followupId](QSqlDatabase& db) { return getCommentsOn(db, followupId); });
}

QList<FollowupComment> FollowupRepository::getCommentsOn(QSqlDatabase& db, const QString& followupId) const
{
    return followupComments.of(db, followupId);
}
