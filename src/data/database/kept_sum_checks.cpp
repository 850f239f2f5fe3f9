#include "data/database/kept_sum_checks.h"

#include "core/utils/money.h"
#include "data/database/sql.h"

#include <QSqlQuery>

namespace {

QString keptBoundText()
{
    return QString::number(Money::maxAmount * 100, 'g', 17);
}

} // namespace

namespace KeptSumChecks {

QString unreadableRow(const QStringList& integers, const QStringList& reals)
{
    // typeof() and BETWEEN are all a partial index may hold; NULL fails both tests.
    QStringList tests;
    const QString bound = keptBoundText();
    for (const QString& column : integers)
        tests << QStringLiteral("NOT (typeof(%1) = 'integer' AND %1 BETWEEN -%2 AND %2)").arg(column, bound);
    for (const QString& column : reals)
        tests << QStringLiteral("NOT (typeof(%1) IN ('integer', 'real') AND %1 BETWEEN -%2 AND %2)").arg(column, bound);
    return QLatin1Char('(') + tests.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString unreadableIndex(const QString& index, const QString& table, const QString& key, const QString& unreadable)
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3) WHERE %4").arg(index, table, key, unreadable);
}

bool anyUnreadable(QSqlDatabase& db, const QString& index, const QString& table, const QString& unreadable)
{
    // Named, so that the check can never become a pass over the table.
    return anyRow(db, QStringLiteral("SELECT 1 FROM %1 INDEXED BY %2 WHERE %3 LIMIT 1").arg(table, index, unreadable));
}

bool anyRow(QSqlDatabase& db, const QString& select)
{
    QSqlQuery query = Sql::exec(db, select);
    return query.next();
}

} // namespace KeptSumChecks
