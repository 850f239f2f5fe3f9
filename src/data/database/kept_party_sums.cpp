#include "data/database/kept_party_sums.h"

#include "data/database/kept_sum_sql.h"
#include "data/database/sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// The documents that can owe: sales neither cancelled nor converted, purchases not cancelled.
const char* const openDocument = "(R.type = 'SALE' AND R.status NOT IN ('CANCELLED', 'CONVERTED') "
                                 "OR R.type = 'PURCHASE' AND R.status <> 'CANCELLED')";

// A document's balance in paise where it has one. The index holds this very expression, and a
// query names the index's condition term by term, or SQLite does not use it.
const char* const indexedBalance = "CAST(ROUND((R.total_amount - R.paid_amount) * 100) AS INTEGER)";
const char* const withBalance = "R.total_amount > R.paid_amount";

const char* const index = "idx_transactions_party_dues";
const char* const table = "kept_party_sums";
const char* const triggers[] = { "kept_party_sums_after_insert", "kept_party_sums_after_delete",
                                 "kept_party_sums_after_update" };

QString forRow(const QString& text, const QString& row)
{
    return keptSumForRow(text, row);
}

// The text over the indexed table's own columns, as an index's definition names them.
QString unqualified(const char* text)
{
    return QString::fromLatin1(text).remove(QStringLiteral("R."));
}

QString paise(const QString& amount)
{
    return keptSumPaise(amount);
}

// What the row adds to `dues` before the test against its party's payments.
QString duePart(const QString& row)
{
    return forRow(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)")
                      .arg(QLatin1String(openDocument), paise(QStringLiteral("MAX(0, R.total_amount - R.paid_amount)"))),
                  row);
}

QString receivedPart(const QString& row)
{
    const QString paid = paise(QStringLiteral("R.paid_amount"));
    return forRow(QStringLiteral("(CASE WHEN R.type = 'SALE' AND R.status <> 'CANCELLED' AND %1 > 0 THEN %1 ELSE 0 END)")
                      .arg(paid),
                  row);
}

QString documentSide(const QString& row)
{
    return forRow(QStringLiteral("(CASE WHEN R.type = 'SALE' THEN 'CUSTOMER' ELSE 'VENDOR' END)"), row);
}

// The balances of the party's open documents with low < balance <= high, in paise (documents
// without a balance add 0, so the index of those with one serves every range). `skipped` is a
// row left out: one whose own part is changed apart.
QString balancesBetween(const QString& low, const QString& high, const QString& skipped)
{
    const QString balance = forRow(QLatin1String(indexedBalance), QStringLiteral("d"));
    QString statement
        = QStringLiteral("(SELECT COALESCE(SUM(%1), 0) FROM transactions d WHERE d.type = "
                         "(CASE kept_party_sums.party_type WHEN 'CUSTOMER' THEN 'SALE' ELSE 'PURCHASE' END) "
                         "AND COALESCE(d.party_id, '') = kept_party_sums.party_id AND %1 > %2 AND %1 <= %3 AND %4 AND %5")
              .arg(balance, low, high, forRow(QLatin1String(withBalance), QStringLiteral("d")),
                   forRow(QLatin1String(openDocument), QStringLiteral("d")));
    if (!skipped.isEmpty())
        statement += QStringLiteral(" AND d.rowid <> %1.rowid").arg(skipped);
    return statement + QLatin1Char(')');
}

// The party's payments move from `payments` by `change`: documents whose balance lies between
// the old and the new sum start or stop owing more than the payments.
QString paymentsChange(const QString& change, const QString& skipped)
{
    const QString after = QStringLiteral("(payments + %1)").arg(change);
    return QStringLiteral("dues = dues + (CASE WHEN %1 < payments THEN 1 ELSE -1 END) * %2, payments = %1")
        .arg(after, balancesBetween(QStringLiteral("MIN(payments, %1)").arg(after),
                                    QStringLiteral("MAX(payments, %1)").arg(after), skipped));
}

// The row's part added: a payment moves its party's payments, a document adds what it owes and
// what it received.
QString arrive(const QString& row, const QString& skipped)
{
    const QString party = QStringLiteral("COALESCE(%1.party_id, '')").arg(row);
    const QString payment
        = QStringLiteral("INSERT INTO kept_party_sums (party_type, party_id, payments) SELECT %1.party_type, %2, %3 "
                         "WHERE %1.type = 'PAYMENT' AND %1.party_type IN ('CUSTOMER', 'VENDOR') "
                         "ON CONFLICT (party_type, party_id) DO UPDATE SET %4;")
              .arg(row, party, paise(row + QStringLiteral(".paid_amount")),
                   paymentsChange(QStringLiteral("excluded.payments"), skipped));
    // A party without a row has no document with a balance, so a payment's new row owes nothing,
    // and a document's new row has payments of 0 below any balance it adds.
    const QString document
        = QStringLiteral("INSERT INTO kept_party_sums (party_type, party_id, dues, sales_received) "
                         "SELECT %1, %2, %3, %4 WHERE %5.type IN ('SALE', 'PURCHASE') AND (%3 > 0 OR %4 > 0) "
                         "ON CONFLICT (party_type, party_id) DO UPDATE SET "
                         "dues = dues + (CASE WHEN excluded.dues > payments THEN excluded.dues ELSE 0 END), "
                         "sales_received = sales_received + excluded.sales_received;")
              .arg(documentSide(row), party, duePart(row), receivedPart(row), row);
    return payment + document;
}

// The row's part taken away, as it was added.
QString leave(const QString& row, const QString& skipped)
{
    const QString party = QStringLiteral("COALESCE(%1.party_id, '')").arg(row);
    const QString document
        = QStringLiteral("UPDATE kept_party_sums SET dues = dues - (CASE WHEN %1 > payments THEN %1 ELSE 0 END), "
                         "sales_received = sales_received - %2 "
                         "WHERE party_type = %3 AND party_id = %4 AND %5.type IN ('SALE', 'PURCHASE');")
              .arg(duePart(row), receivedPart(row), documentSide(row), party, row);
    const QString payment = QStringLiteral("UPDATE kept_party_sums SET %1 WHERE party_type = %2.party_type "
                                           "AND party_id = %3 AND %2.type = 'PAYMENT';")
                                .arg(paymentsChange(QStringLiteral("-") + paise(row + QStringLiteral(".paid_amount")),
                                                    skipped),
                                     row, party);
    return document + payment;
}

bool installed(QSqlDatabase& db)
{
    QStringList names { QStringLiteral("'%1'").arg(QLatin1String(index)), QStringLiteral("'%1'").arg(QLatin1String(table)) };
    for (const char* name : triggers)
        names << QStringLiteral("'%1'").arg(QLatin1String(name));
    QSqlQuery query = Sql::exec(
        db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (%1)").arg(names.join(QLatin1Char(','))));
    return query.next() && query.value(0).toInt() == int(names.size());
}

void rebuild(QSqlDatabase& db)
{
    // Whatever part survived (a trigger dropped by hand, a half-copied file) is rebuilt whole.
    for (const char* trigger : triggers)
        Sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger)));
    Sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));

    // The open documents of each party by balance: the documents a change of the party's
    // payments moves are one range of it.
    Sql::exec(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON transactions (type, COALESCE(party_id, ''), %2) "
                                 "WHERE %3 AND %4")
                      .arg(QLatin1String(index), unqualified(indexedBalance), unqualified(withBalance),
                           unqualified(openDocument)));

    Sql::exec(db, QStringLiteral("CREATE TABLE kept_party_sums (party_type TEXT NOT NULL, party_id TEXT NOT NULL, "
                                 "payments %1, dues %1, sales_received %1, PRIMARY KEY (party_type, party_id)) "
                                 "WITHOUT ROWID")
                      .arg(QStringLiteral("INTEGER NOT NULL DEFAULT 0")));
    const QString t = QStringLiteral("t");
    Sql::exec(db, QStringLiteral("INSERT INTO kept_party_sums (party_type, party_id, payments, sales_received) "
                                 "SELECT side, party, SUM(payment), SUM(received) FROM (SELECT "
                                 "CASE WHEN t.type = 'PAYMENT' THEN t.party_type ELSE %1 END AS side, "
                                 "COALESCE(t.party_id, '') AS party, "
                                 "CASE WHEN t.type = 'PAYMENT' THEN %2 ELSE 0 END AS payment, %3 AS received "
                                 "FROM transactions t WHERE t.type IN ('SALE', 'PURCHASE') "
                                 "OR t.type = 'PAYMENT' AND t.party_type IN ('CUSTOMER', 'VENDOR')) "
                                 "GROUP BY side, party")
                      .arg(documentSide(t), paise(QStringLiteral("t.paid_amount")), receivedPart(t)));
    Sql::exec(db, QStringLiteral("UPDATE kept_party_sums SET dues = %1")
                      .arg(balancesBetween(QStringLiteral("payments"), QStringLiteral("9e18"), {})));

    const QString neu = QStringLiteral("NEW");
    const QString old = QStringLiteral("OLD");
    Sql::exec(db, QStringLiteral("CREATE TRIGGER kept_party_sums_after_insert AFTER INSERT ON transactions BEGIN %1 END")
                      .arg(arrive(neu, {})));
    Sql::exec(db, QStringLiteral("CREATE TRIGGER kept_party_sums_after_delete AFTER DELETE ON transactions BEGIN %1 END")
                      .arg(leave(old, {})));
    // After an update the table holds the new row: the ranges leave it out until its own part
    // is added, last.
    Sql::exec(db, QStringLiteral("CREATE TRIGGER kept_party_sums_after_update AFTER UPDATE OF type, status, party_id, "
                                 "party_type, total_amount, paid_amount ON transactions BEGIN %1 %2 END")
                      .arg(leave(old, neu), arrive(neu, neu)));
}

qint64 number(QSqlDatabase& db, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query = Sql::exec(db, statement, values);
    return query.next() ? query.value(0).toLongLong() : 0;
}

} // namespace

namespace KeptPartySums {

void install(QSqlDatabase& db)
{
    if (installed(db))
        return;
    Sql::exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        if (!installed(db))
            rebuild(db);
        Sql::exec(db, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

qint64 dues(QSqlDatabase& db, const QString& partyType)
{
    return number(db, QStringLiteral("SELECT COALESCE(SUM(dues), 0) FROM kept_party_sums WHERE party_type = ?"),
                  { partyType });
}

qint64 received(QSqlDatabase& db)
{
    return number(db, QStringLiteral("SELECT COALESCE(SUM(sales_received + payments), 0) FROM kept_party_sums "
                                     "WHERE party_type = 'CUSTOMER'"));
}

bool anyNegativePayments(QSqlDatabase& db, const QString& partyType)
{
    return number(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM kept_party_sums WHERE party_type = ? "
                                     "AND payments < 0 LIMIT 1)"),
                  { partyType })
        > 0;
}

} // namespace KeptPartySums
