#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Small synchronous helpers for code that runs on the database worker thread.
namespace Sql {

// Prepares the statement, binds every value positionally ("?") and executes it.
// Throws DatabaseError with the driver's text when any of that fails.
QSqlQuery exec(QSqlDatabase& db, const QString& statement, const QVariantList& values = {});

// The current row as column name -> value; a NULL column stays a null QVariant.
QVariantMap rowToMap(const QSqlQuery& query);

// Every remaining row of the query, in the order the query returns them.
QList<QVariantMap> allRows(QSqlQuery& query);

} // namespace Sql
