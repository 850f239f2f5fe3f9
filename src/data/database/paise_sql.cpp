/*
 * Builds SQL that turns rupees into whole paise: 12.34 becomes 1234.
 */
#include "data/database/paise_sql.h"

QString paiseSql(const QString& amount)
{
    return QStringLiteral("CAST(ROUND(%1 * 100) AS INTEGER)").arg(amount);
}
