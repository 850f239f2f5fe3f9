#include "data/repositories/product_figure_sql.h"

#include "data/database/kept_sum_sql.h"

#include <QStringList>

namespace {

QString productColumnIn(const QString& row, const char* column)
{
    return row.isEmpty() ? QLatin1String(column) : row + QLatin1Char('.') + QLatin1String(column);
}

} // namespace

namespace ProductFigureSql {

QString readableId(const QString& row)
{
    return QStringLiteral("(typeof(%1) = 'text')").arg(productColumnIn(row, "id"));
}

QString entersFigures(const QString& row)
{
    QStringList tests { readableId(row), QStringLiteral("typeof(%1) = 'text'").arg(productColumnIn(row, "name")),
                        readableNumber(productColumnIn(row, "price")), readableNumber(productColumnIn(row, "stock")) };
    for (const char* optional : { "buy_price", "gst_percent", "min_stock", "max_stock" }) {
        const QString column = productColumnIn(row, optional);
        tests << QStringLiteral("(%1 IS NULL OR %2)").arg(column, readableNumber(column));
    }
    return QLatin1Char('(') + tests.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

} // namespace ProductFigureSql
