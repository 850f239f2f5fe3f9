/*
 * Builds the SQL text and bound-value lists that the single-table repositories run through
 * Sql::exec, and turns failed queries into DatabaseError. Each statement builder pairs with a
 * value builder by column order: insertStatement and insertOrReplaceStatement with valuesOf, and
 * updateStatement with updateValues. number reads the first column of a one-row answer. newId
 * gives the id of a new row.
 */
#include "data/repositories/record_sql.h"

#include "data/database/database_error.h"

#include <QSqlError>
#include <QUuid>

QString RecordSql::columnList(const QStringList& columns)
{
    return columns.join(QStringLiteral(", "));
}

QString RecordSql::insertStatement(const QString& table, const QStringList& columns)
{
    // One mark per column; three columns give "?, ?, ?".
    const QStringList marks(columns.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columnList(columns), marks.join(QStringLiteral(", ")));
}

QString RecordSql::insertOrReplaceStatement(const QString& table, const QStringList& columns)
{
    // The first six characters are "INSERT", so "INSERT INTO t ..." becomes "INSERT OR REPLACE
    // INTO t ...".
    return insertStatement(table, columns).replace(0, 6, QStringLiteral("INSERT OR REPLACE"));
}

QString RecordSql::updateStatement(const QString& table, const QStringList& columns)
{
    QStringList assignments;
    for (const QString& column : columns) {
        // The id is never assigned; updateValues binds it last for the WHERE clause.
        if (column == QLatin1String("id"))
            continue;
        // NULLIF turns an empty created_at into NULL, and COALESCE then falls back to the stored
        // value.
        if (column == QLatin1String("created_at"))
            assignments << QStringLiteral("created_at = COALESCE(NULLIF(?, ''), created_at)");
        else
            assignments << column + QStringLiteral(" = ?");
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, assignments.join(QStringLiteral(", ")));
}

QVariantList RecordSql::updateValues(const QVariantMap& row, const QStringList& columns)
{
    QVariantList values;
    for (const QString& column : columns) {
        if (column != QLatin1String("id"))
            values << row.value(column);
    }
    // Appended after the SET values, which skip id in the same column order as updateStatement, so
    // it meets the trailing "WHERE id = ?".
    values << row.value(QStringLiteral("id"));
    return values;
}

QVariantList RecordSql::valuesOf(const QVariantMap& row, const QStringList& columns)
{
    QVariantList values;
    for (const QString& column : columns)
        values << row.value(column);
    return values;
}

qint64 RecordSql::number(QSqlDatabase& db, const QString& statement, const QVariantList& values)
{
    QSqlQuery query = Sql::exec(db, statement, values);
    // With no row, a failed step shows in lastError and is thrown with the database's message;
    // otherwise the empty answer is thrown as its own error.
    if (!query.next()) {
        throwIfFailed(query);
        throw DatabaseError(QStringLiteral("The query gave no row: %1").arg(statement));
    }
    // A NULL answer reads as 0.
    return query.value(0).toLongLong();
}

QString RecordSql::notADate(const QString& column)
{
    // date() keeps an impossible day as it is; a modifier makes it carry into the next month.
    return QStringLiteral("NOT (typeof(%1) = 'text' AND date(%1, '+0 days') IS %1)").arg(column);
}

QString RecordSql::newId()
{
    // The text is 36 characters, without the surrounding braces.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void RecordSql::throwIfFailed(const QSqlQuery& query)
{
    const QSqlError error = query.lastError();
    // The driver's own text is preferred, and its native code is carried along.
    if (error.isValid())
        throw DatabaseError(error.databaseText().isEmpty() ? error.text() : error.databaseText(),
                            error.nativeErrorCode());
}
