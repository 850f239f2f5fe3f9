// The paged lists of TransactionRepository: a screenful of a list at a time, selected, ordered
// and summed in SQL, so that a page costs what it shows whatever the size of the history.

#include "data/repositories/transaction_repository.h"

#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "data/database/sqlite_rows.h"
#include "data/models/row_reader.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// A party's payments summed per party (a NULL party counts as ''), joined to each candidate row.
// The partial index of payments by party serves the sum.
QString partyPayments(const char* partyType)
{
    return QStringLiteral(" LEFT JOIN (SELECT COALESCE(party_id, '') AS party, TOTAL(paid_amount) AS paid"
                          " FROM transactions INDEXED BY idx_transactions_party_payments"
                          " WHERE type = 'PAYMENT' AND party_type = '%1'"
                          " GROUP BY COALESCE(party_id, '')) payments ON payments.party = COALESCE(t.party_id, '')")
        .arg(QLatin1String(partyType));
}

// What rounds to more than 0 paise, as Money::roundToPaise rounds (half away from zero, with its
// nudge for binary noise).
QString abovePaise(const QString& amount)
{
    return QStringLiteral("(%1) * 100.0 + 1e-7 >= 0.5").arg(amount);
}

const QString balanceDue = QStringLiteral("MAX(0, t.total_amount - t.paid_amount)");

// The plans are named (INDEXED BY): with statistics gathered before an index existed, or none,
// SQLite may otherwise sort every matching row for a page of a hundred, or sum from the table.
struct Selection {
    QString index; // " INDEXED BY ..." for the listed rows, or none
    QString joins;
    QStringList conditions;
    QVariantList values;
};

// Whether some party's payments of this party type sum below 0: only then can a document
// without a balance due be owed (its 0 less a negative sum), so only then must the lists of what
// is to collect and to pay look beyond the documents with a balance.
bool anyNegativePaymentSum(QSqlDatabase& db, const char* partyType)
{
    QSqlQuery query = Sql::exec(db,
                                QStringLiteral("SELECT 1 FROM transactions INDEXED BY idx_transactions_party_payments"
                                               " WHERE type = 'PAYMENT' AND party_type = ?"
                                               " GROUP BY COALESCE(party_id, '') HAVING TOTAL(paid_amount) < 0 LIMIT 1"),
                                { QLatin1String(partyType) });
    return query.next();
}

// The rows of a figure: see selectKpiTransactions. `withBalanceOnly` adds what the rule implies
// when no party's payments sum below 0 (and what a sum of balances may always skip): a balance
// due above 0, which the index of open balances serves.
Selection figureSelection(KpiType figure, bool withBalanceOnly)
{
    Selection s;
    switch (figure) {
    case KpiType::received:
        s.conditions.append(QStringLiteral("((t.type = 'SALE' AND t.status <> 'CANCELLED' AND %1)"
                                           " OR (t.type = 'PAYMENT' AND t.party_type = 'CUSTOMER'))")
                                .arg(abovePaise(QStringLiteral("t.paid_amount"))));
        break;
    case KpiType::toCollect:
        s.joins = partyPayments("CUSTOMER");
        s.conditions.append(QStringLiteral("t.type = 'SALE' AND t.status NOT IN ('CANCELLED', 'CONVERTED')"));
        s.conditions.append(abovePaise(balanceDue + QStringLiteral(" - COALESCE(payments.paid, 0)")));
        break;
    case KpiType::toPay:
        s.joins = partyPayments("VENDOR");
        s.conditions.append(QStringLiteral("t.type = 'PURCHASE' AND t.status <> 'CANCELLED'"));
        s.conditions.append(abovePaise(balanceDue + QStringLiteral(" - COALESCE(payments.paid, 0)")));
        break;
    }
    if (figure == KpiType::received) {
        s.index = QStringLiteral(" INDEXED BY idx_transactions_created_at");
    } else if (withBalanceOnly) {
        s.index = QStringLiteral(" INDEXED BY idx_transactions_open_balances");
        s.conditions.append(QStringLiteral("t.total_amount > t.paid_amount"));
    } else {
        s.index = QStringLiteral(" INDEXED BY idx_transactions_type_created_at");
    }
    return s;
}

const char* paymentPartyType(KpiType figure)
{
    return figure == KpiType::toPay ? "VENDOR" : "CUSTOMER";
}

Selection selectionOf(QSqlDatabase& db, const TransactionListQuery& query)
{
    Selection s;
    if (query.figure) {
        const bool anyNegative =
            *query.figure != KpiType::received && anyNegativePaymentSum(db, paymentPartyType(*query.figure));
        s = figureSelection(*query.figure, !anyNegative);
    }
    if (query.type) {
        s.conditions.append(QStringLiteral("t.type = ?"));
        s.values.append(toText(*query.type));
    }
    if (query.partyId) {
        s.conditions.append(QStringLiteral("t.party_id = ?"));
        s.values.append(*query.partyId);
    }
    if (!query.figure) {
        // A party's list, of one kind or all, walks that party's rows newest first and checks the
        // kind in the index; another list of one kind walks that kind's rows.
        if (query.partyId)
            s.index = QStringLiteral(" INDEXED BY idx_transactions_party_created_at");
        else if (query.type)
            s.index = QStringLiteral(" INDEXED BY idx_transactions_type_created_at");
        else
            s.index = QStringLiteral(" INDEXED BY idx_transactions_created_at");
    }
    return s;
}

QString whereClause(const QStringList& conditions)
{
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

} // namespace

TransactionPage TransactionRepository::getTransactionPageOn(QSqlDatabase& db, const TransactionListQuery& query,
                                                            const std::optional<TransactionPageKey>& from,
                                                            PageSide side, int limit, bool withTotal) const
{
    TransactionPage page;
    if (withTotal && query.figure)
        page.total = getFigureTotalOn(db, *query.figure);
    if (limit <= 0)
        return page;
    Selection s = selectionOf(db, query);
    const bool newer = from && side == PageSide::newerThan;
    if (from) {
        const char* compare = side == PageSide::olderThan ? "<" : side == PageSide::atOrOlderThan ? "<=" : ">";
        s.conditions.append(QStringLiteral("(t.created_at, t.rowid) %1 (?, ?)").arg(QLatin1String(compare)));
        s.values.append(from->createdAt);
        s.values.append(from->rowid);
    }
    const QString order = newer ? QStringLiteral("ASC") : QStringLiteral("DESC");
    s.values.append(limit + 1); // one more tells whether the list goes on

    const QStringList& rowColumns = AppTransaction::columns();
    QStringList selected;
    for (const QString& column : rowColumns)
        selected.append(QStringLiteral("t.") + column);
    selected.append(QStringLiteral("t.rowid"));
    const int createdAtColumn = int(rowColumns.indexOf(QLatin1String("created_at")));
    const int rowidColumn = int(rowColumns.size());
    {
        SqliteRows rows(db,
                        QStringLiteral("SELECT %1 FROM transactions t%2%3%4 ORDER BY t.created_at %5, t.rowid %5 LIMIT ?")
                            .arg(selected.join(QStringLiteral(", ")), s.index, s.joins, whereClause(s.conditions),
                                 order),
                        s.values);
        for (const char* column : { "type", "status", "party_type", "payment_method" })
            rows.shareRepeatedTexts(int(rowColumns.indexOf(QLatin1String(column))), SqliteRows::Variety::few);
        const RowReader row(rows, rowColumns);
        while (rows.next()) {
            if (page.rows.size() == limit) {
                page.more = true;
                break;
            }
            page.rows.append(AppTransaction::fromRow(row));
            page.keys.append({rows.text(createdAtColumn), qint64(rows.number(rowidColumn))});
        }
    }
    if (newer) {
        std::reverse(page.rows.begin(), page.rows.end());
        std::reverse(page.keys.begin(), page.keys.end());
    }
    if (page.rows.isEmpty())
        return page;

    // The page's lines through the index on their transaction: one query for the page.
    QStringList marks;
    QVariantList ids;
    for (const AppTransaction& t : page.rows) {
        marks.append(QStringLiteral("?"));
        ids.append(t.id);
    }
    attachLines(db, page.rows,
                QStringLiteral(" WHERE transaction_id IN (%1)").arg(marks.join(QStringLiteral(", "))), ids);
    return page;
}

QFuture<TransactionPage> TransactionRepository::getTransactionPage(TransactionListQuery query,
                                                                   std::optional<TransactionPageKey> from,
                                                                   PageSide side, int limit, bool withTotal)
{
    return database.run([this, query = std::move(query), from = std::move(from), side, limit,
                         withTotal](QSqlDatabase& db) {
        return getTransactionPageOn(db, query, from, side, limit, withTotal);
    });
}

double TransactionRepository::getFigureTotalOn(QSqlDatabase& db, KpiType figure) const
{
    QSqlQuery query;
    if (figure == KpiType::received) {
        // The two kinds summed apart, each from an index alone.
        query = Sql::exec(db, QStringLiteral("SELECT (SELECT TOTAL(paid_amount) FROM transactions"
                                             " INDEXED BY idx_transactions_receipts"
                                             " WHERE type = 'SALE' AND status <> 'CANCELLED' AND %1)"
                                             " + (SELECT TOTAL(paid_amount) FROM transactions"
                                             " INDEXED BY idx_transactions_party_payments"
                                             " WHERE type = 'PAYMENT' AND party_type = 'CUSTOMER')")
                                  .arg(abovePaise(QStringLiteral("paid_amount"))));
    } else {
        // A document without a balance due adds 0 to the sum of balances, listed or not.
        const Selection s = figureSelection(figure, true);
        query = Sql::exec(db, QStringLiteral("SELECT TOTAL(%1) FROM transactions t%2%3%4")
                                  .arg(balanceDue, s.index, s.joins, whereClause(s.conditions)),
                          s.values);
    }
    return query.next() ? query.value(0).toDouble() : 0.0;
}

QFuture<double> TransactionRepository::getFigureTotal(KpiType figure)
{
    return database.run([this, figure](QSqlDatabase& db) { return getFigureTotalOn(db, figure); });
}

qint64 TransactionRepository::countTransactionsOn(QSqlDatabase& db, std::optional<TransactionType> type) const
{
    QSqlQuery query = type ? Sql::exec(db, QStringLiteral("SELECT COUNT(*) FROM transactions WHERE type = ?"),
                                       { toText(*type) })
                           : Sql::exec(db, QStringLiteral("SELECT COUNT(*) FROM transactions"));
    return query.next() ? query.value(0).toLongLong() : 0;
}

QFuture<qint64> TransactionRepository::countTransactions(std::optional<TransactionType> type)
{
    return database.run([this, type](QSqlDatabase& db) { return countTransactionsOn(db, type); });
}

QFuture<QList<AppTransaction>> TransactionRepository::getRecentTransactions(int limit)
{
    return database.run([this, limit](QSqlDatabase& db) {
        return getTransactionPageOn(db, {}, std::nullopt, PageSide::olderThan, limit).rows;
    });
}
