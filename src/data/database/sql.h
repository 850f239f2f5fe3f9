#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

struct sqlite3;

// Small synchronous helpers for code that runs on the database worker thread.
namespace Sql {

// Prepares the statement, binds every value positionally ("?") and executes it.
// Throws DatabaseError with the driver's text when any of that fails.
QSqlQuery exec(QSqlDatabase& db, const QString& statement, const QVariantList& values = {});

// The current row as column name -> value; a NULL column stays a null QVariant.
QVariantMap rowToMap(const QSqlQuery& query);

// Every remaining row of the query, in the order the query returns them.
QList<QVariantMap> allRows(QSqlQuery& query);

// The connection's own SQLite handle, for the few things QSqlQuery does not offer.
// Throws DatabaseError when the connection is not an open SQLite connection.
sqlite3* handleOf(QSqlDatabase& db);

// True while a transaction (or a savepoint that began one) is open on the connection.
bool inTransaction(QSqlDatabase& db);

} // namespace Sql
