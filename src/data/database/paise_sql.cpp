#include "data/database/paise_sql.h"

#include "core/utils/money.h"

QString paiseSql(const QString& amount)
{
    // CAST of a REAL truncates toward zero, as the C++ conversion does; the offset is written
    // with every digit its double needs, so SQLite reads back the very same double.
    const QString offset = QString::number(Money::roundingOffset, 'g', 17);
    return QStringLiteral("CAST((%1) * 100 + (CASE WHEN (%1) * 100 < 0 THEN -%2 ELSE %2 END) AS INTEGER)")
        .arg(amount, offset);
}
