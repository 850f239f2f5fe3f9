#include "data/database/kept_figures.h"

#include "data/database/database_error.h"
#include "data/database/kept_sum_sql.h"
#include "data/database/savepoint.h"
#include "data/database/sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

const KeptSum contributions[] = {
    { "sale_total", "R.type = 'SALE' AND R.status NOT IN ('CANCELLED', 'CONVERTED')", "R.total_amount" },
    { "sale_paid", "R.type = 'SALE' AND R.status NOT IN ('CANCELLED', 'CONVERTED')", "R.paid_amount" },
    { "customer_payments", "R.type = 'PAYMENT' AND R.party_type = 'CUSTOMER'", "R.paid_amount" },
    { "purchase_total", "R.type = 'PURCHASE' AND R.status <> 'CANCELLED'", "R.total_amount" },
    { "purchase_paid", "R.type = 'PURCHASE' AND R.status <> 'CANCELLED'", "R.paid_amount" },
    { "vendor_payments", "R.type = 'PAYMENT' AND R.party_type = 'VENDOR'", "R.paid_amount" },
};

const char* const series[] = { "INV", "QUO" };

const char* const objects[] = { "kept_balances", "kept_document_counts", "kept_figures_after_insert",
                                "kept_figures_after_delete", "kept_balances_after_update",
                                "kept_counts_after_update" };

// "col = col + (NEW's part) - (OLD's part)" for every kept sum; an empty row leaves its part out.
QString balanceChanges(const QString& added, const QString& removed)
{
    QStringList assignments;
    for (const KeptSum& c : contributions) {
        QString change = QStringLiteral("%1 = %1").arg(QLatin1String(c.column));
        if (!added.isEmpty())
            change += QStringLiteral(" + ") + keptSumPart(c, added);
        if (!removed.isEmpty())
            change += QStringLiteral(" - ") + keptSumPart(c, removed);
        assignments << change;
    }
    return QStringLiteral("UPDATE kept_balances SET %1 WHERE id = 1;").arg(assignments.join(QStringLiteral(", ")));
}

QString seriesMatch(const QString& row)
{
    return QStringLiteral("COALESCE(%1.invoice_number LIKE series || '%', 0)").arg(row);
}

QString countChanges(const QString& added, const QString& removed)
{
    QString change = QStringLiteral("count");
    if (!added.isEmpty())
        change += QStringLiteral(" + ") + seriesMatch(added);
    if (!removed.isEmpty())
        change += QStringLiteral(" - ") + seriesMatch(removed);
    return QStringLiteral("UPDATE kept_document_counts SET count = %1;").arg(change);
}

bool installed(QSqlDatabase& db)
{
    QStringList names;
    for (const char* name : objects)
        names << QStringLiteral("'%1'").arg(QLatin1String(name));
    QSqlQuery query = Sql::exec(
        db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (%1)").arg(names.join(QLatin1Char(','))));
    return query.next() && query.value(0).toInt() == int(std::size(objects));
}

void rebuild(QSqlDatabase& db)
{
    // Whatever part survived (a trigger dropped by hand, a half-copied file) is rebuilt whole.
    for (const char* trigger : { "kept_figures_after_insert", "kept_figures_after_delete", "kept_balances_after_update",
                                 "kept_counts_after_update" })
        Sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger)));
    Sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS kept_balances"));
    Sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS kept_document_counts"));

    QStringList columns, sums;
    for (const KeptSum& c : contributions) {
        columns << QStringLiteral("%1 INTEGER NOT NULL DEFAULT 0").arg(QLatin1String(c.column));
        sums << QStringLiteral("COALESCE(SUM(%1), 0)").arg(keptSumPart(c, QStringLiteral("t")));
    }
    Sql::exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS kept_balances (id INTEGER PRIMARY KEY CHECK (id = 1), %1)")
                      .arg(columns.join(QStringLiteral(", "))));
    Sql::exec(db, QStringLiteral("INSERT INTO kept_balances SELECT 1, %1 FROM transactions AS t")
                      .arg(sums.join(QStringLiteral(", "))));

    Sql::exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS kept_document_counts "
                                 "(series TEXT PRIMARY KEY, count INTEGER NOT NULL DEFAULT 0)"));
    for (const char* name : series) {
        Sql::exec(db,
                  QStringLiteral("INSERT INTO kept_document_counts (series, count) "
                                 "SELECT ?, COUNT(*) FROM transactions WHERE invoice_number LIKE ? || '%'"),
                  { QLatin1String(name), QLatin1String(name) });
    }

    const QString neu = QStringLiteral("NEW");
    const QString old = QStringLiteral("OLD");
    Sql::exec(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS kept_figures_after_insert AFTER INSERT ON transactions "
                                 "BEGIN %1 %2 END")
                      .arg(balanceChanges(neu, {}), countChanges(neu, {})));
    Sql::exec(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS kept_figures_after_delete AFTER DELETE ON transactions "
                                 "BEGIN %1 %2 END")
                      .arg(balanceChanges({}, old), countChanges({}, old)));
    Sql::exec(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS kept_balances_after_update "
                                 "AFTER UPDATE OF type, status, party_type, total_amount, paid_amount ON transactions "
                                 "BEGIN %1 END")
                      .arg(balanceChanges(neu, old)));
    Sql::exec(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS kept_counts_after_update "
                                 "AFTER UPDATE OF invoice_number ON transactions BEGIN %1 END")
                      .arg(countChanges(neu, old)));
}

} // namespace

namespace KeptFigures {

QStringList objectNames()
{
    QStringList names;
    for (const char* name : objects)
        names << QLatin1String(name);
    return names;
}

void install(QSqlDatabase& db)
{
    if (installed(db))
        return;
    Savepoint fill(db, QStringLiteral("kept_figures"));
    if (!installed(db))
        rebuild(db);
    fill.release();
}

Balances balances(QSqlDatabase& db)
{
    QSqlQuery query = Sql::exec(db, QStringLiteral("SELECT sale_total, sale_paid, customer_payments, purchase_total, "
                                                   "purchase_paid, vendor_payments FROM kept_balances WHERE id = 1"));
    if (!query.next())
        throw DatabaseError(QStringLiteral("The kept balances are missing"));
    return { query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong(),
             query.value(3).toLongLong(), query.value(4).toLongLong(), query.value(5).toLongLong() };
}

qint64 documentCount(QSqlDatabase& db, const QString& name)
{
    QSqlQuery query = Sql::exec(db, QStringLiteral("SELECT count FROM kept_document_counts WHERE series = ?"), { name });
    if (!query.next())
        throw DatabaseError(QStringLiteral("The document count of %1 is missing").arg(name));
    return query.value(0).toLongLong();
}

} // namespace KeptFigures
