#include "data/database/kept_sum_sql.h"

#include "core/utils/money.h"

#include <limits>

namespace {

QString readableWithin(const QString& value, double bound)
{
    // typeof reads the stored class, so text that looks like a number ('12') stays unreadable,
    // as it is for the readers; infinity falls outside the bounds (abs() would fail on the
    // lowest integer).
    const QString limit = QString::number(bound, 'g', 17);
    return QStringLiteral("(typeof(%1) IN ('integer', 'real') AND %1 BETWEEN -%2 AND %2)").arg(value, limit);
}

} // namespace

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
    return keptSumForRow(QStringLiteral("(CASE WHEN %1 AND %2 THEN %3 ELSE 0 END)")
                             .arg(QLatin1String(sum.condition), readableDocument(QStringLiteral("R")),
                                  keptSumPaise(QLatin1String(sum.amount))),
                         row);
}

QString readableAmount(const QString& value)
{
    return readableWithin(value, Money::maxAmount);
}

QString readableNumber(const QString& value)
{
    return readableWithin(value, std::numeric_limits<double>::max());
}

QString readableDocument(const QString& row)
{
    return QStringLiteral("(%1 AND %2)")
        .arg(readableAmount(row + QStringLiteral(".total_amount")),
             readableAmount(QStringLiteral("COALESCE(%1.paid_amount, 0)").arg(row)));
}

QString readableLine(const QString& row)
{
    return QStringLiteral("(%1 AND %2 AND %3)")
        .arg(readableNumber(row + QStringLiteral(".quantity")), readableAmount(row + QStringLiteral(".price")),
             readableAmount(row + QStringLiteral(".total")));
}
