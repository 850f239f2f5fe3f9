#include "data/database/rounded_amounts.h"

#include "data/database/paise_sql.h"
#include "data/database/sql.h"

#include <QStringList>

namespace {

struct AmountColumns {
    const char* table;
    QStringList columns;
};

// The amounts that insertTransactionOn stores rounded.
const AmountColumns roundedTables[] = {
    { "transactions", { QStringLiteral("total_amount"), QStringLiteral("paid_amount") } },
    { "transaction_items",
      { QStringLiteral("price"), QStringLiteral("gst_amount"), QStringLiteral("total"), QStringLiteral("discount_amount") } },
};

// The paise of the amount, as the kept sums take them (keptSumPaise), back in rupees: a row
// rounded so adds to every kept sum exactly what it added before.
QString inPaise(const QString& column)
{
    return QStringLiteral("%1 / 100.0").arg(paiseSql(column));
}

QString carriesFraction(const QString& column)
{
    return QStringLiteral("(typeof(%1) = 'real' AND abs(%1) <= 1e13 AND %1 <> %2)").arg(column, inPaise(column));
}

} // namespace

namespace RoundedAmounts {

void roundStoredRows(QSqlDatabase& db)
{
    for (const AmountColumns& table : roundedTables) {
        QStringList assignments, tests;
        for (const QString& column : table.columns) {
            assignments << QStringLiteral("%1 = CASE WHEN %2 THEN %3 ELSE %1 END")
                               .arg(column, carriesFraction(column), inPaise(column));
            tests << carriesFraction(column);
        }
        Sql::exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(QLatin1String(table.table), assignments.join(QStringLiteral(", ")),
                           tests.join(QStringLiteral(" OR "))));
    }
}

} // namespace RoundedAmounts
