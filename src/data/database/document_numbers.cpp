#include "data/database/document_numbers.h"

#include "data/database/sql.h"

#include <QSqlQuery>

namespace {

const char* const numberIndex = "idx_transactions_series_numbers";

// A number of the program's form whose sequence has at most nine digits, so that it and the
// one after it fit an int. The query repeats the index's condition term by term, or SQLite
// does not use it.
const char* const ownForm = "invoice_number GLOB '[A-Za-z][A-Za-z][A-Za-z]-\?\?-[0-9]*' "
                            "AND substr(invoice_number, 8) NOT GLOB '*[^0-9]*' AND length(invoice_number) <= 16";
const char* const seriesOf = "upper(substr(invoice_number, 1, 3))";
const char* const sequenceOf = "CAST(substr(invoice_number, 8) AS INTEGER)";

} // namespace

namespace DocumentNumbers {

void createIndex(QSqlDatabase& db)
{
    Sql::exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON transactions (%2, %3) WHERE %4")
                      .arg(QLatin1String(numberIndex), QLatin1String(seriesOf), QLatin1String(sequenceOf),
                           QLatin1String(ownForm)));
}

qint64 highestSequence(QSqlDatabase& db, const QString& series)
{
    QSqlQuery query = Sql::exec(db,
                                QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM transactions INDEXED BY %2 "
                                               "WHERE %3 AND %4 = ?")
                                    .arg(QLatin1String(sequenceOf), QLatin1String(numberIndex),
                                         QLatin1String(ownForm), QLatin1String(seriesOf)),
                                { series.toUpper() });
    return query.next() ? query.value(0).toLongLong() : 0;
}

} // namespace DocumentNumbers
