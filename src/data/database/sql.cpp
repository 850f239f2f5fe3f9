/*
 * Wraps Qt's SQL calls so that every failure throws DatabaseError carrying SQLite's own message
 * and code. It also turns result rows into maps keyed by column name, and reaches past Qt to the
 * raw sqlite3 handle for the transaction state.
 */
#include "data/database/sql.h"

#include "data/database/database_error.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

QString errorText(const QSqlError& error)
{
    // The database's own text ("UNIQUE constraint failed: ...") is the useful part;
    // fall back to Qt's combined text when the driver gave none.
    const QString databaseText = error.databaseText().trimmed();
    return databaseText.isEmpty() ? error.text().trimmed() : databaseText;
}

DatabaseError driverFailure(const QSqlError& error)
{
    return DatabaseError(errorText(error), error.nativeErrorCode());
}

} // namespace

namespace Sql {

QSqlQuery exec(QSqlDatabase& db, const QString& statement, const QVariantList& values)
{
    QSqlQuery query(db);
    // Forward only: rows are read once, in order, so Qt keeps none of them behind the cursor.
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw driverFailure(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw driverFailure(query.lastError());
    return query;
}

QVariantMap rowToMap(const QSqlQuery& query)
{
    QVariantMap row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), query.isNull(i) ? QVariant() : query.value(i));
    return row;
}

QList<QVariantMap> allRows(QSqlQuery& query)
{
    QList<QVariantMap> rows;
    while (query.next())
        rows.append(rowToMap(query));
    // next() answers false both at the end and on a failed step; only the error tells the two
    // apart.
    if (query.lastError().isValid())
        throw driverFailure(query.lastError());
    return rows;
}

sqlite3* handleOf(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    // Qt's SQLite driver hands out its handle as a QVariant of type "sqlite3*"; any other driver
    // gives another type or none.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError(QStringLiteral("The database connection is not an SQLite connection"));
    sqlite3* raw = *static_cast<sqlite3* const*>(handle.constData());
    if (!raw)
        throw DatabaseError(QStringLiteral("The database connection is not open"));
    return raw;
}

bool inTransaction(QSqlDatabase& db)
{
    // SQLite leaves autocommit mode while a BEGIN or an outer SAVEPOINT is open.
    return sqlite3_get_autocommit(handleOf(db)) == 0;
}

} // namespace Sql
