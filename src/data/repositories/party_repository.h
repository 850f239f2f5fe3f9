#pragma once

#include "core/utils/clock.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class DatabaseHelper;

// The reads and writes of a party table (customers, suppliers): both tables hold the same kind
// of record, each with its own columns (Party::columns()). Parties are never deleted:
// transactions keep their ids. Made for Customer and Vendor in party_repository.cpp.
template <class Party>
class PartyRepository {
public:
    PartyRepository(DatabaseHelper& database, Clock clock, QString table);

    // By name, in the database's plain text order (upper case before lower case).
    QFuture<QList<Party>> getAll();
    QList<Party> getAllOn(QSqlDatabase& db) const;

    QFuture<std::optional<Party>> get(QString id);
    std::optional<Party> getOn(QSqlDatabase& db, const QString& id) const;

    // Keeps the record's id or makes one; stamps both times; fails when the id exists.
    QFuture<Party> insert(Party party);
    Party insertOn(QSqlDatabase& db, Party party) const;

    // Rewrites the row with the record's id; stamps updated_at. An unknown id changes nothing.
    QFuture<void> update(Party party);
    void updateOn(QSqlDatabase& db, Party party) const;

private:
    DatabaseHelper& database;
    Clock clock;
    QString table;
    QString insertStatement;
    QString updateStatement;
};
