/*
 * Runs every contract and contract-comment operation on the database thread: each public method
 * hands a lambda to DatabaseHelper::run that calls its synchronous ...On core, and the cores build
 * SQL through RecordSql and Sql::exec. Comment storage goes to one shared RecordComments bound to
 * the comment and contract tables. The clock stamps status changes and comments; plain saves and
 * updates store the record's times as given.
 */
#include "data/repositories/amc_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_comments.h"
#include "data/repositories/record_sql.h"

namespace {

const QString amcTable = QStringLiteral("amc_contracts");
// Namespace-level and shared by every AmcRepository; names the comments table and the contract
// table whose rows it stamps.
const RecordComments<AmcComment> amcComments { QStringLiteral("amc_comments"), amcTable };

} // namespace

AmcRepository::AmcRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<QList<AmcContract>> AmcRepository::getAll()
{
    // The lambda captures this, so the repository must outlive the queued work.
    return database.run([this](QSqlDatabase& db) { return getAllOn(db); });
}

QList<AmcContract> AmcRepository::getAllOn(QSqlDatabase& db) const
{
    // rowid breaks end_date ties; mark keeps rows with unreadable values in the list, flagged,
    // instead of failing it.
    return RecordSql::select<AmcContract>(db, amcTable, QStringLiteral("ORDER BY end_date, rowid"), {}, Unreadable::mark);
}

QFuture<std::optional<AmcContract>> AmcRepository::getById(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { return getByIdOn(db, id); });
}

std::optional<AmcContract> AmcRepository::getByIdOn(QSqlDatabase& db, const QString& id) const
{
    return RecordSql::selectOne<AmcContract>(db, amcTable, QStringLiteral("WHERE id = ?"), { id }, Unreadable::mark);
}

QFuture<void> AmcRepository::save(AmcContract contract)
{
    return database.run([this, contract](QSqlDatabase& db) { saveOn(db, contract); });
}

void AmcRepository::saveOn(QSqlDatabase& db, const AmcContract& contract) const
{
    // Built on the first call and reused by every instance; the table and columns never change.
    static const QString statement = RecordSql::insertOrReplaceStatement(amcTable, AmcContract::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(contract.toMap(), AmcContract::columns()));
}

QFuture<void> AmcRepository::update(AmcContract contract)
{
    return database.run([this, contract](QSqlDatabase& db) { updateOn(db, contract); });
}

void AmcRepository::updateOn(QSqlDatabase& db, const AmcContract& contract) const
{
    static const QString statement = RecordSql::updateStatement(amcTable, AmcContract::columns());
    // No clock call: updated_at is stored as the record carries it.
    Sql::exec(db, statement, RecordSql::updateValues(contract.toMap(), AmcContract::columns()));
}

QFuture<void> AmcRepository::updateStatus(QString id, AmcStatus status)
{
    return database.run([this, id, status](QSqlDatabase& db) { updateStatusOn(db, id, status); });
}

void AmcRepository::updateStatusOn(QSqlDatabase& db, const QString& id, AmcStatus status) const
{
    // No row count is checked, so an unknown id updates nothing without error.
    Sql::exec(db, QStringLiteral("UPDATE amc_contracts SET status = ?, updated_at = ? WHERE id = ?"),
              { toText(status), TimeText::nowIso(clock), id });
}

QFuture<void> AmcRepository::deleteContract(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { deleteContractOn(db, id); });
}

void AmcRepository::deleteContractOn(QSqlDatabase& db, const QString& id) const
{
    // Touches amc_contracts only.
    Sql::exec(db, QStringLiteral("DELETE FROM amc_contracts WHERE id = ?"), { id });
}

QFuture<void> AmcRepository::addComment(QString contractId, QString comment)
{
    return database.run([this, contractId, comment](QSqlDatabase& db) { addCommentOn(db, contractId, comment); });
}

void AmcRepository::addCommentOn(QSqlDatabase& db, const QString& contractId, const QString& comment) const
{
    amcComments.add(db, contractId, comment, clock);
}

QFuture<QList<AmcComment>> AmcRepository::getComments(QString contractId)
{
    return database.run([this, contractId](QSqlDatabase& db) { return getCommentsOn(db, contractId); });
}

QList<AmcComment> AmcRepository::getCommentsOn(QSqlDatabase& db, const QString& contractId) const
{
    return amcComments.of(db, contractId);
}
