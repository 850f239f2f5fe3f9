#include "data/database/kept_figures.h"

#include "data/database/database_error.h"
#include "data/database/fill_meter.h"
#include "data/database/kept_sum_checks.h"
#include "data/database/kept_sum_sql.h"
#include "data/database/rowid_ranges.h"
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

const char* const triggerNames[] = { "kept_figures_after_insert", "kept_figures_after_delete",
                                     "kept_balances_after_update" };

// Objects of an earlier form that kept counts of the document numbers: dropped on the rebuild.
const char* const droppedObjects[] = { "kept_document_counts", "kept_counts_after_update" };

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

QStringList triggerStatements()
{
    const QString neu = QStringLiteral("NEW");
    const QString old = QStringLiteral("OLD");
    return {
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON transactions BEGIN %2 END")
            .arg(QLatin1String(triggerNames[0]), balanceChanges(neu, {})),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON transactions BEGIN %2 END")
            .arg(QLatin1String(triggerNames[1]), balanceChanges({}, old)),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF id, type, status, party_type, total_amount, paid_amount "
                       "ON transactions BEGIN %2 END")
            .arg(QLatin1String(triggerNames[2]), balanceChanges(neu, old)),
    };
}

bool installed(QSqlDatabase& db)
{
    QSqlQuery table = Sql::exec(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'kept_balances'"));
    if (!table.next() || table.value(0).toInt() != 1)
        return false;
    // Each trigger as it is made now: one of an earlier form counts as missing.
    const QStringList statements = triggerStatements();
    for (qsizetype i = 0; i < statements.size(); ++i) {
        QSqlQuery stored = Sql::exec(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                                     { QLatin1String(triggerNames[i]) });
        if (!stored.next() || stored.value(0).toString() != statements[i])
            return false;
    }
    // Its one row, with a readable sum in every column: one a repaired file lost, or one altered
    // by hand, is filled again rather than shown.
    QStringList columns;
    for (const KeptSum& c : contributions)
        columns << QLatin1String(c.column);
    QSqlQuery rows = Sql::exec(db, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(id = 1 AND NOT %1), 0) FROM kept_balances")
                                       .arg(KeptSumChecks::unreadableRow(columns)));
    return rows.next() && rows.value(0).toLongLong() == 1 && rows.value(1).toLongLong() == 1;
}

void dropFigureTriggers(QSqlDatabase& db)
{
    for (const char* trigger : triggerNames)
        Sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger)));
    Sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(droppedObjects[1])));
}

void rebuild(QSqlDatabase& db, FillMeter* meter)
{
    // Whatever part survived (a trigger dropped by hand, a half-copied file) is rebuilt whole.
    dropFigureTriggers(db);
    Sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(droppedObjects[0])));
    Sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS kept_balances"));

    QStringList columns, sums, added;
    for (const KeptSum& c : contributions) {
        columns << QStringLiteral("%1 INTEGER NOT NULL DEFAULT 0").arg(QLatin1String(c.column));
        sums << QStringLiteral("COALESCE(SUM(%1), 0)").arg(keptSumPart(c, QStringLiteral("t")));
        added << QStringLiteral("%1 = %1 + excluded.%1").arg(QLatin1String(c.column));
    }
    Sql::exec(db, QStringLiteral("CREATE TABLE kept_balances (id INTEGER PRIMARY KEY CHECK (id = 1), %1)")
                      .arg(columns.join(QStringLiteral(", "))));
    // Whole paise add up exactly, so the sums of the ranges are the sum of every row; the row is
    // there, zero, however few documents there are.
    Sql::exec(db, QStringLiteral("INSERT INTO kept_balances (id) VALUES (1)"));
    RowidRanges::run(db, QStringLiteral("transactions"),
                     QStringLiteral("INSERT INTO kept_balances SELECT 1, %1 FROM transactions AS t WHERE %2 "
                                    "ON CONFLICT (id) DO UPDATE SET %3")
                         .arg(sums.join(QStringLiteral(", ")), RowidRanges::condition(QStringLiteral("t")),
                              added.join(QStringLiteral(", "))),
                     [meter](double partial) { fillAt(meter, partial); });
    for (const QString& statement : triggerStatements())
        Sql::exec(db, statement);
}

} // namespace

namespace KeptFigures {

bool isInstalled(QSqlDatabase& db)
{
    return installed(db);
}

void dropTriggersIfIncomplete(QSqlDatabase& db)
{
    if (!installed(db))
        dropFigureTriggers(db);
}

QStringList objectNames()
{
    // An older file still holds the objects of the earlier form; a restore drops them with the rest.
    QStringList names { QStringLiteral("kept_balances") };
    for (const char* name : triggerNames)
        names << QLatin1String(name);
    for (const char* name : droppedObjects)
        names << QLatin1String(name);
    return names;
}

void install(QSqlDatabase& db, FillMeter* meter)
{
    if (installed(db))
        return;
    Savepoint fill(db, QStringLiteral("kept_figures"));
    if (!installed(db))
        rebuild(db, meter);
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

} // namespace KeptFigures
