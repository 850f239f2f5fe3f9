#include "data/database/kept_party_sums.h"

#include "data/database/fill_meter.h"
#include "data/database/kept_sum_checks.h"
#include "data/database/kept_sum_sql.h"
#include "data/database/paise_sql.h"
#include "data/database/rowid_ranges.h"
#include "data/database/savepoint.h"
#include "data/database/sql.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

// The documents that can owe: sales neither cancelled nor converted, purchases not cancelled,
// whose amounts are readable (an unreadable one has no balance).
const QString& openDocumentText()
{
    static const QString text = QStringLiteral("((R.type = 'SALE' AND R.status NOT IN ('CANCELLED', 'CONVERTED') "
                                               "OR R.type = 'PURCHASE' AND R.status <> 'CANCELLED') AND %1)")
                                    .arg(readableDocument(QStringLiteral("R")));
    return text;
}

// A document's balance in paise where it has one. The index holds this very expression, and a
// query names the index's condition term by term, or SQLite does not use it.
const QString& indexedBalanceText()
{
    static const QString text = paiseSql(QStringLiteral("(R.total_amount - R.paid_amount)"));
    return text;
}
const char* const withBalance = "R.total_amount > R.paid_amount";

const char* const index = "idx_transactions_party_dues";
const char* const partySumTables[] = { "kept_party_sums", "kept_owing_documents" };
const char* const partySumTriggers[] = { "kept_party_sums_after_insert", "kept_party_sums_after_delete",
                                 "kept_party_sums_after_update" };

QString forRow(const QString& text, const QString& row)
{
    return keptSumForRow(text, row);
}

// The partial index of the party rows that hold no readable sum (KeptSumChecks).
const char* const unreadablePartyIndex = "kept_party_sums_unreadable";

const QString& unreadablePartyRow()
{
    static const QString text = KeptSumChecks::unreadableRow(
        { QStringLiteral("payments"), QStringLiteral("dues"), QStringLiteral("sales_received") });
    return text;
}

QString unreadablePartyIndexStatement()
{
    return KeptSumChecks::unreadableIndex(QLatin1String(unreadablePartyIndex), QStringLiteral("kept_party_sums"),
                                          QStringLiteral("party_type, party_id"), unreadablePartyRow());
}

// The text over the indexed table's own columns, as an index's definition names them.
QString unqualified(QString text)
{
    return text.remove(QStringLiteral("R."));
}

QString paise(const QString& amount)
{
    return keptSumPaise(amount);
}

// What the row adds to `dues` before the test against its party's payments.
QString duePart(const QString& row)
{
    return forRow(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)")
                      .arg(openDocumentText(), paise(QStringLiteral("MAX(0, R.total_amount - R.paid_amount)"))),
                  row);
}

QString receivedPart(const QString& row)
{
    const QString paid = paise(QStringLiteral("R.paid_amount"));
    return forRow(QStringLiteral("(CASE WHEN R.type = 'SALE' AND R.status <> 'CANCELLED' AND %2 AND %1 > 0 THEN %1 "
                                 "ELSE 0 END)")
                      .arg(paid, readableDocument(QStringLiteral("R"))),
                  row);
}

QString documentSide(const QString& row)
{
    return forRow(QStringLiteral("(CASE WHEN R.type = 'SALE' THEN 'CUSTOMER' ELSE 'VENDOR' END)"), row);
}

// A SELECT of `what` over the open documents of a party with low < balance <= high, in paise,
// through the index of open documents by party and balance (documents without a balance only
// add 0 to a sum and owe nothing beyond payments of 0 or more). The index is named: without
// statistics for it SQLite prefers the index of every open balance of the type, a pass over
// all of them for each payment. install() keeps it with the triggers. `skipped` is a row left out: one
// whose own part is changed apart.
QString openDocuments(const QString& what, const QString& partyType, const QString& party, const QString& low,
                      const QString& high, const QString& skipped)
{
    const QString balance = forRow(indexedBalanceText(), QStringLiteral("d"));
    QString statement
        = QStringLiteral("SELECT %1 FROM transactions d INDEXED BY %9 WHERE d.type = (CASE %2 WHEN 'CUSTOMER' THEN "
                         "'SALE' ELSE 'PURCHASE' END) AND COALESCE(d.party_id, '') = %3 AND %4 > %5 AND %4 <= %6 AND %7 "
                         "AND %8")
              .arg(what, partyType, party, balance, low, high, forRow(QLatin1String(withBalance), QStringLiteral("d")),
                   forRow(openDocumentText(), QStringLiteral("d")), QLatin1String(index));
    if (!skipped.isEmpty())
        statement += QStringLiteral(" AND d.rowid <> %1.rowid").arg(skipped);
    return statement;
}

// The sum of those balances for the party of the kept row being written.
QString balancesBetween(const QString& low, const QString& high, const QString& skipped)
{
    return QStringLiteral("(%1)").arg(
        openDocuments(QStringLiteral("COALESCE(SUM(%1), 0)").arg(forRow(indexedBalanceText(), QStringLiteral("d"))),
                      QStringLiteral("kept_party_sums.party_type"),
                      // Without the column's text affinity, so that the index's expression can match.
                      QStringLiteral("COALESCE(kept_party_sums.party_id, '')"), low,
                      high, skipped));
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

QString partyOf(const QString& row)
{
    return QStringLiteral("COALESCE(%1.party_id, '')").arg(row);
}

QString isPayment(const QString& row)
{
    return forRow(QStringLiteral("(R.type = 'PAYMENT' AND R.party_type IN ('CUSTOMER', 'VENDOR') AND %1)")
                      .arg(readableDocument(QStringLiteral("R"))),
                  row);
}

// The kept payments of a party, read before they change.
QString keptPayments(const QString& partyType, const QString& party)
{
    return QStringLiteral("COALESCE((SELECT payments FROM kept_party_sums WHERE party_type = %1 AND party_id = %2), 0)")
        .arg(partyType, party);
}

// The documents that start or stop owing more than the payments when the payment `row` moves
// its party's payments by `change`: run before the kept payments change.
QString owingChange(const QString& row, const QString& change, const QString& skipped)
{
    const QString partyType = row + QStringLiteral(".party_type");
    const QString before = keptPayments(partyType, partyOf(row));
    const QString after = QStringLiteral("(%1 + %2)").arg(before, change);
    const QString keys = QStringLiteral("d.type, d.created_at, d.id");
    return QStringLiteral("DELETE FROM kept_owing_documents WHERE %1 AND (doc_type, created_at, id) IN (%2);"
                          "INSERT OR IGNORE INTO kept_owing_documents (doc_type, created_at, id) %3 AND %1;")
        .arg(isPayment(row), openDocuments(keys, partyType, partyOf(row), before, after, skipped),
             openDocuments(keys, partyType, partyOf(row), QStringLiteral("MAX(0, %1)").arg(after), before, skipped));
}

// The row's part added: a payment moves its party's payments, a document adds what it owes and
// what it received, and joins the owing documents when it owes more than its party's payments.
QString arrive(const QString& row, const QString& skipped)
{
    const QString party = partyOf(row);
    const QString paid = paise(row + QStringLiteral(".paid_amount"));
    const QString payment
        = owingChange(row, paid, skipped)
        + QStringLiteral("INSERT INTO kept_party_sums (party_type, party_id, payments) SELECT %1.party_type, %2, %3 "
                         "WHERE %4 ON CONFLICT (party_type, party_id) DO UPDATE SET %5;")
              .arg(row, party, paid, isPayment(row), paymentsChange(QStringLiteral("excluded.payments"), skipped));
    // A party without a row has no document with a balance, so a payment's new row owes nothing,
    // and a document's new row has payments of 0 below any balance it adds.
    const QString document
        = QStringLiteral("INSERT INTO kept_party_sums (party_type, party_id, dues, sales_received) "
                         "SELECT %1, %2, %3, %4 WHERE %5.type IN ('SALE', 'PURCHASE') AND (%3 > 0 OR %4 > 0) "
                         "ON CONFLICT (party_type, party_id) DO UPDATE SET "
                         "dues = dues + (CASE WHEN excluded.dues > payments THEN excluded.dues ELSE 0 END), "
                         "sales_received = sales_received + excluded.sales_received;")
              .arg(documentSide(row), party, duePart(row), receivedPart(row), row)
        + QStringLiteral("INSERT OR IGNORE INTO kept_owing_documents (doc_type, created_at, id) "
                         "SELECT %1.type, %1.created_at, %1.id WHERE %2 AND %3 AND %4 > 0 AND %4 > %5;")
              .arg(row, forRow(openDocumentText(), row), forRow(QLatin1String(withBalance), row),
                   forRow(indexedBalanceText(), row), keptPayments(documentSide(row), party));
    return payment + document;
}

// The row's part taken away, as it was added.
QString leave(const QString& row, const QString& skipped)
{
    const QString party = partyOf(row);
    const QString paid = paise(row + QStringLiteral(".paid_amount"));
    const QString document
        = QStringLiteral("UPDATE kept_party_sums SET dues = dues - (CASE WHEN %1 > payments THEN %1 ELSE 0 END), "
                         "sales_received = sales_received - %2 "
                         "WHERE party_type = %3 AND party_id = %4 AND %5.type IN ('SALE', 'PURCHASE');")
              .arg(duePart(row), receivedPart(row), documentSide(row), party, row)
        + QStringLiteral("DELETE FROM kept_owing_documents WHERE doc_type = %1.type AND created_at = %1.created_at "
                         "AND id = %1.id;")
              .arg(row);
    const QString payment
        = owingChange(row, QStringLiteral("-") + paid, skipped)
        + QStringLiteral("UPDATE kept_party_sums SET %1 WHERE party_type = %2.party_type AND party_id = %3 AND %4;")
              .arg(paymentsChange(QStringLiteral("-") + paid, skipped), row, party, isPayment(row));
    return document + payment;
}

QString indexStatement()
{
    return QStringLiteral("CREATE INDEX %1 ON transactions (type, COALESCE(party_id, ''), %2) WHERE %3 AND %4")
        .arg(QLatin1String(index), unqualified(indexedBalanceText()), unqualified(QLatin1String(withBalance)),
             unqualified(openDocumentText()));
}

struct PartySumTrigger {
    const char* name;
    QString statement;
};

std::vector<PartySumTrigger> partySumTriggerStatements()
{
    const QString neu = QStringLiteral("NEW");
    const QString old = QStringLiteral("OLD");
    // After an update the table holds the new row: the ranges leave it out until its own part
    // is added, last. A document moved in time moves its row of the owing documents too.
    return {
        { partySumTriggers[0],
          QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON transactions BEGIN %2 END")
              .arg(QLatin1String(partySumTriggers[0]), arrive(neu, {})) },
        { partySumTriggers[1],
          QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON transactions BEGIN %2 END")
              .arg(QLatin1String(partySumTriggers[1]), leave(old, {})) },
        { partySumTriggers[2],
          QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF type, status, party_id, party_type, total_amount, "
                         "paid_amount, created_at, id ON transactions BEGIN %2 %3 END")
              .arg(QLatin1String(partySumTriggers[2]), leave(old, neu), arrive(neu, neu)) },
    };
}

QStringList partySumObjectNames()
{
    QStringList names { QLatin1String(index), QLatin1String(unreadablePartyIndex) };
    for (const char* name : partySumTables)
        names << QLatin1String(name);
    for (const char* name : partySumTriggers)
        names << QLatin1String(name);
    return names;
}

// Whether the party sums are readable, and there wherever the documents give them rows (a
// repaired file may have lost them whole). Only an empty table asks for a counted document.
bool partySumsHoldTheirRows(QSqlDatabase& db)
{
    if (KeptSumChecks::anyUnreadable(db, QLatin1String(unreadablePartyIndex), QStringLiteral("kept_party_sums"),
                                     unreadablePartyRow()))
        return false;
    const QString t = QStringLiteral("t");
    if (!KeptSumChecks::anyRow(db, QStringLiteral("SELECT 1 FROM kept_party_sums LIMIT 1"))
        && KeptSumChecks::anyRow(db, QStringLiteral("SELECT 1 FROM transactions t WHERE %1 OR %2 > 0 OR %3 > 0 LIMIT 1")
                                         .arg(isPayment(t), duePart(t), receivedPart(t))))
        return false;
    // The owing documents are those that make up the dues.
    return KeptSumChecks::anyRow(db, QStringLiteral("SELECT 1 FROM kept_owing_documents LIMIT 1"))
        || !KeptSumChecks::anyRow(db, QStringLiteral("SELECT 1 FROM kept_party_sums WHERE dues <> 0 LIMIT 1"));
}

bool partySumsInstalled(QSqlDatabase& db)
{
    QStringList names { QStringLiteral("'%1'").arg(QLatin1String(index)),
                        QStringLiteral("'%1'").arg(QLatin1String(unreadablePartyIndex)) };
    for (const char* name : partySumTables)
        names << QStringLiteral("'%1'").arg(QLatin1String(name));
    for (const char* name : partySumTriggers)
        names << QStringLiteral("'%1'").arg(QLatin1String(name));
    QSqlQuery query = Sql::exec(
        db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (%1)").arg(names.join(QLatin1Char(','))));
    if (!query.next() || query.value(0).toInt() != int(names.size()))
        return false;
    // A trigger or index of an earlier form (one that missed a column, or counted unreadable
    // amounts) counts as missing, so that the sums are filled again under the current one.
    QSqlQuery indexed = Sql::exec(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                  { QLatin1String(index) });
    if (!indexed.next() || indexed.value(0).toString() != indexStatement())
        return false;
    QSqlQuery checked = Sql::exec(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                  { QLatin1String(unreadablePartyIndex) });
    if (!checked.next() || checked.value(0).toString() != unreadablePartyIndexStatement())
        return false;
    for (const PartySumTrigger& trigger : partySumTriggerStatements()) {
        QSqlQuery stored = Sql::exec(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                                     { QLatin1String(trigger.name) });
        if (!stored.next() || stored.value(0).toString() != trigger.statement)
            return false;
    }
    return partySumsHoldTheirRows(db);
}

void dropPartySumTriggers(QSqlDatabase& db)
{
    for (const char* trigger : partySumTriggers)
        Sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger)));
}

// Steps of SQLite's machine per document, as measured, for the statements that run whole: the
// index of the open documents, the dues of every party and the owing documents.
constexpr double partyIndexStepsPerDocument = 12.0;
constexpr double partyDuesStepsPerDocument = 0.1;
constexpr double partyOwingStepsPerDocument = 2.0;
// The step's parts: the index of the open documents, the pass by party, the dues, then the owing
// documents.
constexpr double partyIndexShare = 0.2;
constexpr double partyBySideShare = 0.7;
constexpr double partyDuesShare = 0.03;

double partyFillDocuments(QSqlDatabase& db)
{
    // The highest rowid: no pass over the table, and near the count in a file that only grows.
    QSqlQuery highest = Sql::exec(db, QStringLiteral("SELECT max(rowid) FROM transactions"));
    return highest.next() ? std::max(0.0, highest.value(0).toDouble()) : 0.0;
}

void rebuildPartySums(QSqlDatabase& db, FillMeter* meter)
{
    const double documents = partyFillDocuments(db);
    // Whatever part survived (a trigger dropped by hand, a half-copied file) is rebuilt whole.
    dropPartySumTriggers(db);
    for (const char* name : partySumTables)
        Sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(name)));

    // The open documents of each party by balance: the documents a change of the party's
    // payments moves are one range of it. One of an earlier form (without the readable amounts)
    // would not serve the statements that name it.
    Sql::exec(db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(index)));
    fillExpect(meter, documents * partyIndexStepsPerDocument, 0.0, partyIndexShare);
    Sql::exec(db, indexStatement());
    fillAt(meter, partyIndexShare);

    Sql::exec(db, QStringLiteral("CREATE TABLE kept_party_sums (party_type TEXT NOT NULL, party_id TEXT NOT NULL, "
                                 "payments %1, dues %1, sales_received %1, PRIMARY KEY (party_type, party_id)) "
                                 "WITHOUT ROWID")
                      .arg(QStringLiteral("INTEGER NOT NULL DEFAULT 0")));
    Sql::exec(db, unreadablePartyIndexStatement());
    const QString t = QStringLiteral("t");
    // By ranges of the documents, each adding its parties' part: whole paise add up exactly.
    RowidRanges::run(db, QStringLiteral("transactions"),
                     QStringLiteral("INSERT INTO kept_party_sums (party_type, party_id, payments, sales_received) "
                                    "SELECT side, party, SUM(payment), SUM(received) FROM (SELECT "
                                    "CASE WHEN t.type = 'PAYMENT' THEN t.party_type ELSE %1 END AS side, "
                                    "COALESCE(t.party_id, '') AS party, "
                                    "CASE WHEN %4 THEN %2 ELSE 0 END AS payment, %3 AS received "
                                    "FROM transactions t NOT INDEXED WHERE %5 AND (t.type IN ('SALE', 'PURCHASE') "
                                    "OR t.type = 'PAYMENT' AND t.party_type IN ('CUSTOMER', 'VENDOR'))) "
                                    "GROUP BY side, party ON CONFLICT (party_type, party_id) DO UPDATE SET "
                                    "payments = payments + excluded.payments, "
                                    "sales_received = sales_received + excluded.sales_received")
                         .arg(documentSide(t), paise(QStringLiteral("t.paid_amount")), receivedPart(t), isPayment(t),
                              RowidRanges::condition(t)),
                     [meter](double partial) { fillAt(meter, partyIndexShare + partyBySideShare * partial); });
    fillExpect(meter, documents * partyDuesStepsPerDocument, partyIndexShare + partyBySideShare,
               partyIndexShare + partyBySideShare + partyDuesShare);
    Sql::exec(db, QStringLiteral("UPDATE kept_party_sums SET dues = %1")
                      .arg(balancesBetween(QStringLiteral("payments"), QStringLiteral("9e18"), {})));

    // Keyed by id, not rowid: a backup's VACUUM INTO may number the rows afresh.
    Sql::exec(db, QStringLiteral("CREATE TABLE kept_owing_documents (doc_type TEXT NOT NULL, created_at TEXT NOT NULL, "
                                 "id TEXT NOT NULL, PRIMARY KEY (doc_type, created_at, id)) WITHOUT ROWID"));
    fillExpect(meter, documents * partyOwingStepsPerDocument, partyIndexShare + partyBySideShare + partyDuesShare, 1.0);
    Sql::exec(db, QStringLiteral("INSERT INTO kept_owing_documents (doc_type, created_at, id) "
                                 "SELECT t.type, t.created_at, t.id FROM transactions t INDEXED BY %5 JOIN kept_party_sums k "
                                 "ON k.party_type = %1 AND k.party_id = COALESCE(t.party_id, '') "
                                 "WHERE %2 AND %3 AND %4 > 0 AND %4 > k.payments")
                      .arg(documentSide(t), forRow(openDocumentText(), t),
                           forRow(QLatin1String(withBalance), t), forRow(indexedBalanceText(), t),
                           QLatin1String(index)));

    for (const PartySumTrigger& trigger : partySumTriggerStatements())
        Sql::exec(db, trigger.statement);
    fillAt(meter, 1.0);
}

qint64 number(QSqlDatabase& db, const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query = Sql::exec(db, statement, values);
    return query.next() ? query.value(0).toLongLong() : 0;
}

} // namespace

namespace KeptPartySums {

bool isInstalled(QSqlDatabase& db)
{
    return partySumsInstalled(db);
}

void dropTriggersIfIncomplete(QSqlDatabase& db)
{
    if (!partySumsInstalled(db))
        dropPartySumTriggers(db);
}

QStringList objectNames()
{
    return partySumObjectNames();
}

void install(QSqlDatabase& db, FillMeter* meter)
{
    if (!partySumsInstalled(db)) {
        Savepoint fill(db, QStringLiteral("kept_party_sums"));
        if (!partySumsInstalled(db))
            rebuildPartySums(db, meter);
        fill.release();
    }
    fillAt(meter, 1.0);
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
