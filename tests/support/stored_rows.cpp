/*
 * Reads rows synchronously on the database thread so tests can make assertions on them.
 */
#include "support/stored_rows.h"

#include "data/database/sql.h"

QList<QVariantMap> storedRows(DatabaseHelper& db, const QString& sql, const QVariantList& values)
{
    return db.runSync([&](QSqlDatabase& connection) {
        QSqlQuery query = Sql::exec(connection, sql, values);
        return Sql::allRows(query);
    });
}

double storedStock(DatabaseHelper& db, const QString& productId)
{
    return storedRows(db, QStringLiteral("SELECT stock FROM products WHERE id = ?"), {productId})
        .value(0)
        .value(QStringLiteral("stock"))
        .toDouble();
}
