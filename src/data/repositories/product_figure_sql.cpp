/*
 * Builds SQL boolean fragments over product columns, optionally qualified by a table alias, that
 * test the stored types of a row's values.
 */
#include "data/repositories/product_figure_sql.h"

#include "data/database/kept_sum_sql.h"


namespace {

QString productColumnIn(const QString& row, const char* column)
{
    // Example: row "p" and column "id" give "p.id"; an empty row gives just "id".
    return row.isEmpty() ? QLatin1String(column) : row + QLatin1Char('.') + QLatin1String(column);
}

} // namespace

namespace ProductFigureSql {

QString readableId(const QString& row)
{
    // typeof checks the stored type, so an id held as a number, a blob or NULL fails the test.
    return QStringLiteral("(typeof(%1) = 'text')").arg(productColumnIn(row, "id"));
}

QString entersFigures(const QString& row)
{
    // Product::entersFigures reads the same table.
    return QStringLiteral("(%1 AND typeof(%2) = 'text' AND %3)")
        .arg(readableId(row), productColumnIn(row, "name"), readableStored(StoredNumbers::product, row));
}

} // namespace ProductFigureSql
