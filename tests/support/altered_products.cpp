/*
 * Overwrites one column of one products row through an update run synchronously on the helper. For
 * a NULL literal, if the products table's stored statement says NOT NULL, the table is first
 * replaced by a copy without constraints.
 */
#include "support/altered_products.h"

#include "data/database/sql.h"

void alterStoredProduct(DatabaseHelper& db, const QString& id, const QString& column, const QString& value)
{
    db.runSync([&](QSqlDatabase& connection) {
        if (value.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
            QSqlQuery schema = Sql::exec(connection, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = 'products'"));
            if (schema.next() && schema.value(0).toString().contains(QLatin1String("NOT NULL"))) {
                schema.finish();
                Sql::exec(connection, QStringLiteral("ALTER TABLE products RENAME TO products_as_made"));
                // CREATE TABLE AS SELECT copies the rows and column names but none of the
                // constraints.
                Sql::exec(connection, QStringLiteral("CREATE TABLE products AS SELECT * FROM products_as_made"));
                Sql::exec(connection, QStringLiteral("DROP TABLE products_as_made"));
            }
        }
        Sql::exec(connection, QStringLiteral("UPDATE products SET %1 = %2 WHERE id = ?").arg(column, value), {id});
    });
}
