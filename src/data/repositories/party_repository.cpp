/*
 * Implements the party repository for customer and vendor records; the explicit instantiations at
 * the end compile it for those two types only. Each instance is bound to one table name at
 * construction. Its insert and update statements are built at that point from the table and
 * Party::columns(), so each instance uses its own statements. Writes stamp times from the injected
 * clock, and reads use RecordSql with unreadable values marked.
 */
#include "data/repositories/party_repository.h"

#include "data/database/database_helper.h"
#include "data/models/customer.h"
#include "data/models/vendor.h"
#include "data/repositories/record_sql.h"

// Members are set in declaration order, so `table` has already taken the moved-from parameter.
// That is why the statements read this->table and not the parameter, which is empty by then.
template <class Party>
PartyRepository<Party>::PartyRepository(DatabaseHelper& database, Clock clock, QString table)
    : database(database)
    , clock(std::move(clock))
    , table(std::move(table))
    , insertStatement(RecordSql::insertStatement(this->table, Party::columns()))
    , updateStatement(RecordSql::updateStatement(this->table, Party::columns()))
{
}

template <class Party>
QFuture<QList<Party>> PartyRepository<Party>::getAll()
{
    return database.run([this](QSqlDatabase& db) { return getAllOn(db); });
}

template <class Party>
QList<Party> PartyRepository<Party>::getAllOn(QSqlDatabase& db) const
{
    // rowid keeps parties with the same name in insertion order.
    return RecordSql::select<Party>(db, table, QStringLiteral("ORDER BY name, rowid"), {}, Unreadable::mark);
}

template <class Party>
QFuture<std::optional<Party>> PartyRepository<Party>::get(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { return getOn(db, id); });
}

template <class Party>
std::optional<Party> PartyRepository<Party>::getOn(QSqlDatabase& db, const QString& id) const
{
    return RecordSql::selectOne<Party>(db, table, QStringLiteral("WHERE id = ?"), {id}, Unreadable::mark);
}

template <class Party>
QFuture<Party> PartyRepository<Party>::insert(Party party)
{
    // The party is captured by copy, so the caller may reuse its object at once.
    return database.run([this, party](QSqlDatabase& db) { return insertOn(db, party); });
}

template <class Party>
Party PartyRepository<Party>::insertOn(QSqlDatabase& db, Party party) const
{
    const QDateTime now = clock();
    // Example: an empty id gets RecordSql::newId(), while a non-empty id is kept because nullopt
    // leaves it as it is. created_at and updated_at both get the same reading, `now`.
    const Party stored = party.copyWith(
        party.id.isEmpty() ? std::optional<QString>(RecordSql::newId()) : std::nullopt, now, now);
    Sql::exec(db, insertStatement, RecordSql::valuesOf(stored.toMap(), Party::columns()));
    return stored;
}

template <class Party>
QFuture<void> PartyRepository<Party>::update(Party party)
{
    return database.run([this, party](QSqlDatabase& db) { updateOn(db, party); });
}

template <class Party>
void PartyRepository<Party>::updateOn(QSqlDatabase& db, Party party) const
{
    // Only updated_at changes; the id and created_at stay as the record carries them, and the row
    // is matched on that id.
    const Party stored = party.copyWith(std::nullopt, std::nullopt, clock());
    Sql::exec(db, updateStatement, RecordSql::updateValues(stored.toMap(), Party::columns()));
}

// The member definitions live only in this file, so these two types are the only ones that link.
template class PartyRepository<Customer>;
template class PartyRepository<Vendor>;
