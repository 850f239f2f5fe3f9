// The paged lists of TransactionRepository: a screenful of a list at a time, selected, ordered
// and summed in SQL, so that a page costs what it shows whatever the size of the history.

#include "data/repositories/transaction_repository.h"

#include "data/database/database_helper.h"
#include "data/database/database_schema.h"
#include "data/database/kept_party_sums.h"
#include "data/database/kept_sum_sql.h"
#include "data/database/paise_sql.h"
#include "data/database/sql.h"
#include "data/database/sqlite_rows.h"
#include "data/models/row_reader.h"

#include <QSqlQuery>
#include <algorithm>
#include <limits>

namespace {

// The payments of each party as the database keeps them (a NULL party counts as ''), joined to
// each candidate row by the key of the kept sums.
QString partyPayments(const char* partyType)
{
    return QStringLiteral(" LEFT JOIN kept_party_sums payments ON payments.party_type = '%1'"
                          " AND payments.party_id = COALESCE(t.party_id, '')")
        .arg(QLatin1String(partyType));
}

// A document owes more than all payments of its party, compared in whole paise as the kept sums
// hold them.
QString owesAfterPayments()
{
    return keptSumPaise(QStringLiteral("MAX(0, t.total_amount - t.paid_amount)"))
        + QStringLiteral(" > COALESCE(payments.payments, 0)");
}

// What holds more than 0 paise, by the rule Money::fromRupees reads a stored amount by.
QString abovePaise(const QString& amount)
{
    return paiseSql(amount) + QStringLiteral(" > 0");
}

// The plans are named (INDEXED BY): with statistics gathered before an index existed, or none,
// SQLite may otherwise sort every matching row for a page of a hundred, or sum from the table.
struct Selection {
    QString source = QStringLiteral("transactions t");
    QString index; // " INDEXED BY ..." for the listed rows, or none
    QString joins;
    QStringList conditions;
    QVariantList values;
    // The list's order is (t.created_at, t.rowid); a source that holds the creation time in an
    // index of its own reads in that order by it.
    QString timeColumn = QStringLiteral("t.created_at");
};

const char* paymentPartyType(KpiType figure)
{
    return figure == KpiType::toPay ? "VENDOR" : "CUSTOMER";
}

// The rows of a figure: see selectKpiTransactions. Unless some party's payments sum below 0,
// what is to collect and to pay are the documents the database keeps as owing more than their
// party's payments, read newest first from their own index.
Selection figureSelection(KpiType figure, bool anyNegativePayments)
{
    Selection s;
    switch (figure) {
    case KpiType::received:
        s.index = QStringLiteral(" INDEXED BY idx_transactions_created_at");
        s.conditions.append(QStringLiteral("((t.type = 'SALE' AND t.status <> 'CANCELLED' AND %1)"
                                           " OR (t.type = 'PAYMENT' AND t.party_type = 'CUSTOMER'))")
                                .arg(abovePaise(QStringLiteral("t.paid_amount"))));
        // A row whose amounts cannot be read is in no figure's list, as in none of the kept sums.
        s.conditions.append(readableDocument(QStringLiteral("t")));
        return s;
    case KpiType::toCollect:
        s.conditions.append(QStringLiteral("t.type = 'SALE' AND t.status NOT IN ('CANCELLED', 'CONVERTED')"));
        break;
    case KpiType::toPay:
        s.conditions.append(QStringLiteral("t.type = 'PURCHASE' AND t.status <> 'CANCELLED'"));
        break;
    }
    if (anyNegativePayments) {
        s.index = QStringLiteral(" INDEXED BY idx_transactions_type_created_at");
        s.joins = partyPayments(paymentPartyType(figure));
        s.conditions.append(readableDocument(QStringLiteral("t")));
        s.conditions.append(owesAfterPayments());
    } else {
        // CROSS JOIN keeps the kept documents outside, in their order.
        s.source = QStringLiteral("kept_owing_documents o CROSS JOIN transactions t");
        s.conditions.append(QStringLiteral("o.doc_type = '%1' AND t.id = o.id")
                                .arg(QLatin1String(figure == KpiType::toPay ? "PURCHASE" : "SALE")));
        s.timeColumn = QStringLiteral("o.created_at");
    }
    return s;
}

// The documents of a figure's kind that cannot be read: none of its lists shows them, and none
// of its sums holds them.
qint64 unreadableOfFigure(QSqlDatabase& db, KpiType figure)
{
    QString kind;
    switch (figure) {
    case KpiType::received:
        kind = QStringLiteral("((t.type = 'SALE' AND t.status <> 'CANCELLED') OR (t.type = 'PAYMENT' AND t.party_type = 'CUSTOMER'))");
        break;
    case KpiType::toCollect: kind = QStringLiteral("t.type = 'SALE' AND t.status NOT IN ('CANCELLED', 'CONVERTED')"); break;
    case KpiType::toPay: kind = QStringLiteral("t.type = 'PURCHASE' AND t.status <> 'CANCELLED'"); break;
    }
    // Named, so that the count reads the few unreadable documents and never the whole history.
    QSqlQuery query = Sql::exec(db, QStringLiteral("SELECT COUNT(*) FROM transactions t INDEXED BY %1 WHERE NOT %2 AND (%3)")
                                        .arg(DatabaseSchema::unreadableDocumentsIndex(),
                                             readableDocument(QStringLiteral("t")), kind));
    return query.next() ? query.value(0).toLongLong() : 0;
}

Selection selectionOf(QSqlDatabase& db, const TransactionListQuery& query)
{
    Selection s;
    if (query.figure) {
        // Only where some party's payments sum below 0 can a document without a balance due be
        // owed (its 0 less a negative sum), so only then must the lists of what is to collect
        // and to pay test every document of the type against its party's payments.
        const bool anyNegative =
            *query.figure != KpiType::received
            && KeptPartySums::anyNegativePayments(db, QLatin1String(paymentPartyType(*query.figure)));
        s = figureSelection(*query.figure, anyNegative);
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
    if (withTotal && query.figure) {
        page.total = getFigureTotalOn(db, *query.figure);
        page.leftOut = int(std::min<qint64>(unreadableOfFigure(db, *query.figure), std::numeric_limits<int>::max()));
    }
    if (limit <= 0)
        return page;
    Selection s = selectionOf(db, query);
    const bool newer = from && side == PageSide::newerThan;
    if (from) {
        const char* compare = side == PageSide::olderThan ? "<" : side == PageSide::atOrOlderThan ? "<=" : ">";
        s.conditions.append(QStringLiteral("(t.created_at, t.rowid) %1 (?, ?)").arg(QLatin1String(compare)));
        s.values.append(from->createdAt);
        s.values.append(from->rowid);
        if (s.timeColumn != QLatin1String("t.created_at")) {
            // The same bound on the source's own time, which its index can seek.
            s.conditions.append(QStringLiteral("%1 %2 ?").arg(s.timeColumn, newer ? QStringLiteral(">=") : QStringLiteral("<=")));
            s.values.append(from->createdAt);
        }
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
                        QStringLiteral("SELECT %1 FROM %2%3%4%5 ORDER BY %6 %7, t.rowid %7 LIMIT ?")
                            .arg(selected.join(QStringLiteral(", ")), s.source, s.index, s.joins,
                                 whereClause(s.conditions), s.timeColumn, order),
                        s.values);
        for (const char* column : { "type", "status", "party_type", "payment_method" })
            rows.shareRepeatedTexts(int(rowColumns.indexOf(QLatin1String(column))), SqliteRows::Variety::few);
        // One unreadable value of a restored or hand-edited row must not blank the whole list: the
        // row is listed with the value marked.
        const RowReader row(rows, rowColumns, Unreadable::mark);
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
                QStringLiteral(" WHERE transaction_id IN (%1)").arg(marks.join(QStringLiteral(", "))), ids,
                Unreadable::mark);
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

Money TransactionRepository::getFigureTotalOn(QSqlDatabase& db, KpiType figure) const
{
    // Sums over the parties the database keeps: the same at any size of the history.
    qint64 paise = 0;
    switch (figure) {
    case KpiType::received: paise = KeptPartySums::received(db); break;
    case KpiType::toCollect: paise = KeptPartySums::dues(db, QStringLiteral("CUSTOMER")); break;
    case KpiType::toPay: paise = KeptPartySums::dues(db, QStringLiteral("VENDOR")); break;
    }
    return Money::fromPaise(paise);
}

QFuture<Money> TransactionRepository::getFigureTotal(KpiType figure)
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
