#include "data/database/kept_sum_sql.h"

QString keptSumForRow(QString text, const QString& row)
{
    return text.replace(QStringLiteral("R."), row + QLatin1Char('.'));
}

QString keptSumPaise(const QString& amount)
{
    return QStringLiteral("COALESCE(CAST(ROUND(%1 * 100) AS INTEGER), 0)").arg(amount);
}

QString keptSumPart(const KeptSum& sum, const QString& row)
{
    return keptSumForRow(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)")
                             .arg(QLatin1String(sum.condition), keptSumPaise(QLatin1String(sum.amount))),
                         row);
}
