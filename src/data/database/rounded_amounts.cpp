#include "data/database/rounded_amounts.h"

#include "data/database/fill_meter.h"
#include "data/database/paise_sql.h"
#include "data/database/rowid_ranges.h"
#include "data/database/sql.h"

#include <QSqlQuery>

#include <QStringList>
#include <algorithm>
#include <iterator>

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
    return paiseSql(column) + QStringLiteral(" / 100.0");
}

QString carriesFraction(const QString& column)
{
    return QStringLiteral("(typeof(%1) = 'real' AND abs(%1) <= 1e13 AND %1 <> %2)").arg(column, inPaise(column));
}

} // namespace

namespace RoundedAmounts {

void roundStoredRows(QSqlDatabase& db, FillMeter* meter)
{
    // Each table's share of the pass by its rows (its highest rowid: no count over the table).
    double rows[std::size(roundedTables)] = {};
    double allRows = 0.0;
    for (std::size_t i = 0; i < std::size(roundedTables); ++i) {
        QSqlQuery highest = Sql::exec(db, QStringLiteral("SELECT max(rowid) FROM %1").arg(QLatin1String(roundedTables[i].table)));
        rows[i] = highest.next() ? std::max(0.0, highest.value(0).toDouble()) : 0.0;
        allRows += rows[i];
    }
    double done = 0.0;
    for (std::size_t i = 0; i < std::size(roundedTables); ++i) {
        const AmountColumns& table = roundedTables[i];
        QStringList assignments, tests;
        for (const QString& column : table.columns) {
            assignments << QStringLiteral("%1 = CASE WHEN %2 THEN %3 ELSE %1 END")
                               .arg(column, carriesFraction(column), inPaise(column));
            tests << carriesFraction(column);
        }
        const QString name = QLatin1String(table.table);
        const double share = allRows > 0 ? rows[i] / allRows : 0.5;
        // In ranges of rowids, each a stretch of the table, so that the pass tells how far it is.
        RowidRanges::run(db, name,
                         QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND (%4)")
                             .arg(name, assignments.join(QStringLiteral(", ")), RowidRanges::condition(name),
                                  tests.join(QStringLiteral(" OR "))),
                         [&](double partial) { fillAt(meter, done + share * partial); });
        done += share;
    }
}

} // namespace RoundedAmounts
