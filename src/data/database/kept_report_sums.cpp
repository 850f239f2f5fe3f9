#include "data/database/kept_report_sums.h"

#include "data/database/fill_meter.h"
#include "data/database/key_prefix_parts.h"
#include "data/database/kept_sum_checks.h"
#include "data/database/kept_sum_sql.h"
#include "data/database/savepoint.h"
#include "data/database/sql.h"

#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace {

// What one document adds to each sum of its day.
const KeptSum dayColumns[] = {
    { "sale_total", "R.type = 'SALE' AND R.status <> 'CANCELLED'", "R.total_amount" },
    { "sale_paid", "R.type = 'SALE' AND R.status <> 'CANCELLED'", "R.paid_amount" },
    { "customer_payments", "R.type = 'PAYMENT' AND R.party_type = 'CUSTOMER'", "R.paid_amount" },
    { "purchase_total", "R.type = 'PURCHASE' AND R.status <> 'CANCELLED'", "R.total_amount" },
    { "completed_returns", "R.type = 'RETURN' AND R.status = 'COMPLETED'", "R.total_amount" },
};

// The lines that count towards the product sums: those of not-cancelled sales that can be read
// (a sale that enters no figure takes its lines with it).
QString countedSale(const QString& row)
{
    return QStringLiteral("(%1 AND %2)")
        .arg(keptSumForRow(QStringLiteral("R.type = 'SALE' AND R.status <> 'CANCELLED'"), row), readableDocument(row));
}

const char* const reportSumTriggers[] = { "kept_day_sums_after_insert", "kept_day_sums_before_delete",
                                          "kept_day_sums_after_update", "kept_product_sums_after_insert",
                                          "kept_product_sums_before_delete", "kept_product_sums_after_update",
                                          "kept_product_sums_after_line_insert", "kept_product_sums_after_line_delete",
                                          "kept_product_sums_after_line_update" };
const char* const reportSumTables[] = { "kept_day_sums", "kept_product_months", "kept_product_years",
                                        "kept_product_totals" };
// What files of the yearly product sums alone hold: dropped when the sums are rebuilt.
const char* const retiredTriggers[] = { "kept_product_years_after_insert", "kept_product_years_before_delete",
                                        "kept_product_years_after_update", "kept_product_years_after_line_insert",
                                        "kept_product_years_after_line_delete", "kept_product_years_after_line_update" };

// The product sums, kept per month, per year and for all time: a period reads its whole years,
// the whole months at its edges, and only the days left over from the lines.
struct ProductGrain {
    const char* table;
    const char* period; // the column of the month or year, none for all time
    int length;         // the characters of created_at it is keyed by
};
const ProductGrain productGrains[] = { { "kept_product_months", "month", 7 },
                                       { "kept_product_years", "year", 4 },
                                       { "kept_product_totals", nullptr, 0 } };

// Each kept table with the partial index of its rows that hold no readable sum (see
// KeptSumChecks), by the table's key.
struct ReportSumCheck {
    const char* table;
    const char* index;
    const char* key;
    QString unreadable;
};

const std::vector<ReportSumCheck>& reportSumChecks()
{
    static const std::vector<ReportSumCheck> checks = [] {
        QStringList days;
        for (const KeptSum& c : dayColumns)
            days << QLatin1String(c.column);
        const QString products = KeptSumChecks::unreadableRow({ QStringLiteral("revenue"), QStringLiteral("lines") },
                                                               { QStringLiteral("quantity") });
        return std::vector<ReportSumCheck> {
            { "kept_day_sums", "kept_day_sums_unreadable", "day", KeptSumChecks::unreadableRow(days) },
            { "kept_product_months", "kept_product_months_unreadable", "month, product_id, product_name", products },
            { "kept_product_years", "kept_product_years_unreadable", "year, product_id, product_name", products },
            { "kept_product_totals", "kept_product_totals_unreadable", "product_id, product_name", products },
        };
    }();
    return checks;
}

QString reportCheckIndex(const ReportSumCheck& check)
{
    return KeptSumChecks::unreadableIndex(QLatin1String(check.index), QLatin1String(check.table),
                                          QLatin1String(check.key), check.unreadable);
}

// "month, product_id, product_name": the grain's key, its period first so that a period's rows
// are one range of it.
QString grainKey(const ProductGrain& grain)
{
    return grain.period ? QLatin1String(grain.period) + QStringLiteral(", product_id, product_name")
                        : QStringLiteral("product_id, product_name");
}

// The grain's period of a document's time ("substr(NEW.created_at, 1, 7), "), nothing for all time.
QString grainPeriodOf(const ProductGrain& grain, const QString& createdAt)
{
    return grain.period ? QStringLiteral("substr(%1, 1, %2), ").arg(createdAt).arg(grain.length) : QString();
}

QString grainUpsert(const ProductGrain& grain)
{
    return QStringLiteral(" ON CONFLICT(%1) DO UPDATE SET revenue = revenue + excluded.revenue, "
                          "quantity = quantity + excluded.quantity, lines = lines + excluded.lines;")
        .arg(grainKey(grain));
}

QString anyDayCondition(const QString& row)
{
    QStringList conditions;
    for (const KeptSum& c : dayColumns)
        conditions << QStringLiteral("(%1)").arg(QLatin1String(c.condition));
    return keptSumForRow(conditions.join(QStringLiteral(" OR ")), row);
}

// Adds (sign "+") or takes away ("-") the row's part in the sums of its day.
QString dayChange(const QString& row, const char* sign)
{
    QStringList columns, values, updates;
    for (const KeptSum& c : dayColumns) {
        columns << QLatin1String(c.column);
        values << QStringLiteral("%1%2").arg(QLatin1String(sign), keptSumPart(c, row));
        updates << QStringLiteral("%1 = %1 + excluded.%1").arg(QLatin1String(c.column));
    }
    return QStringLiteral("INSERT INTO kept_day_sums (day, %1) SELECT substr(%2.created_at, 1, 10), %3 WHERE %4 "
                          "ON CONFLICT(day) DO UPDATE SET %5;")
        .arg(columns.join(QStringLiteral(", ")), row, values.join(QStringLiteral(", ")), anyDayCondition(row),
             updates.join(QStringLiteral(", ")));
}

// Adds or takes away the lines of the document `row` (a row of `transactions`).
QString linesOfDocument(const QString& row, const char* sign)
{
    QString statements;
    for (const ProductGrain& grain : productGrains)
        statements += QStringLiteral("INSERT INTO %1 (%2, revenue, quantity, lines) "
                                     "SELECT %3i.product_id, i.product_name, %4SUM(%5), %4SUM(COALESCE(i.quantity, 0)), "
                                     "%4COUNT(*) FROM transaction_items i "
                                     "WHERE i.transaction_id = %6.id AND %7 AND %8 GROUP BY i.product_id, i.product_name")
                          .arg(QLatin1String(grain.table), grainKey(grain), grainPeriodOf(grain, row + QStringLiteral(".created_at")),
                               QLatin1String(sign), keptSumPaise(QStringLiteral("i.total")), row,
                               countedSale(row), readableLine(QStringLiteral("i")))
            + grainUpsert(grain);
    return statements;
}

// Adds or takes away one line (`row`, a row of `transaction_items`) under its document.
QString oneLine(const QString& row, const char* sign)
{
    QString statements;
    for (const ProductGrain& grain : productGrains)
        statements += QStringLiteral("INSERT INTO %1 (%2, revenue, quantity, lines) "
                                     "SELECT %3%4.product_id, %4.product_name, %5%6, %5COALESCE(%4.quantity, 0), %5(1) "
                                     "FROM transactions t WHERE t.id = %4.transaction_id AND %7 AND %8")
                          .arg(QLatin1String(grain.table), grainKey(grain), grainPeriodOf(grain, QStringLiteral("t.created_at")),
                               row, QLatin1String(sign), keptSumPaise(row + QStringLiteral(".total")),
                               countedSale(QStringLiteral("t")), readableLine(row))
            + grainUpsert(grain);
    return statements;
}

struct ReportSumTrigger {
    const char* name;
    QString statement;
};

std::vector<ReportSumTrigger> reportSumTriggerStatements()
{
    std::vector<ReportSumTrigger> triggers;
    const auto trigger = [&](const char* name, const QString& event, const QString& body) {
        triggers.push_back({ name, QStringLiteral("CREATE TRIGGER %1 %2 BEGIN %3 END").arg(QLatin1String(name), event, body) });
    };
    const QString neu = QStringLiteral("NEW");
    const QString old = QStringLiteral("OLD");
    trigger("kept_day_sums_after_insert", QStringLiteral("AFTER INSERT ON transactions"), dayChange(neu, "+"));
    trigger("kept_day_sums_before_delete", QStringLiteral("BEFORE DELETE ON transactions"), dayChange(old, "-"));
    trigger("kept_day_sums_after_update",
            QStringLiteral("AFTER UPDATE OF id, type, status, party_type, total_amount, paid_amount, created_at "
                           "ON transactions"),
            dayChange(old, "-") + dayChange(neu, "+"));
    // A document's lines may be stored before it (they then count from its insert) or after it.
    // Its delete takes them away before it is gone, so a later delete of the lines finds no
    // document and takes nothing.
    trigger("kept_product_sums_after_insert", QStringLiteral("AFTER INSERT ON transactions"),
            linesOfDocument(neu, "+"));
    trigger("kept_product_sums_before_delete", QStringLiteral("BEFORE DELETE ON transactions"),
            linesOfDocument(old, "-"));
    trigger("kept_product_sums_after_update",
            QStringLiteral("AFTER UPDATE OF id, type, status, total_amount, paid_amount, created_at ON transactions"),
            linesOfDocument(old, "-") + linesOfDocument(neu, "+"));
    trigger("kept_product_sums_after_line_insert", QStringLiteral("AFTER INSERT ON transaction_items"),
            oneLine(neu, "+"));
    trigger("kept_product_sums_after_line_delete", QStringLiteral("AFTER DELETE ON transaction_items"),
            oneLine(old, "-"));
    trigger("kept_product_sums_after_line_update",
            QStringLiteral("AFTER UPDATE OF transaction_id, product_id, product_name, quantity, price, gst_percent, "
                           "gst_amount, total, discount_percent, discount_amount ON transaction_items"),
            oneLine(old, "-") + oneLine(neu, "+"));
    return triggers;
}

// Whether the kept tables hold readable sums, and rows wherever the documents give them some
// (a repaired file may have lost them whole). Only an empty table asks for a counted row.
bool reportSumsHoldTheirRows(QSqlDatabase& db)
{
    for (const ReportSumCheck& check : reportSumChecks()) {
        if (KeptSumChecks::anyUnreadable(db, QLatin1String(check.index), QLatin1String(check.table), check.unreadable))
            return false;
    }
    const auto empty = [&](const char* table) {
        return !KeptSumChecks::anyRow(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(table)));
    };
    if (empty("kept_day_sums")
        && KeptSumChecks::anyRow(db, QStringLiteral("SELECT 1 FROM transactions t WHERE %1 LIMIT 1")
                                         .arg(anyDayCondition(QStringLiteral("t")))))
        return false;
    if (empty("kept_product_totals")
        && KeptSumChecks::anyRow(db, QStringLiteral("SELECT 1 FROM transaction_items i JOIN transactions t "
                                                    "ON t.id = i.transaction_id WHERE %1 AND %2 LIMIT 1")
                                         .arg(countedSale(QStringLiteral("t")), readableLine(QStringLiteral("i")))))
        return false;
    // The months and years hold what the totals hold.
    return !((empty("kept_product_months") || empty("kept_product_years"))
             && KeptSumChecks::anyRow(db, QStringLiteral("SELECT 1 FROM kept_product_totals WHERE lines <> 0 LIMIT 1")));
}

bool reportSumsInstalled(QSqlDatabase& db)
{
    QStringList names;
    for (const char* name : reportSumTriggers)
        names << QStringLiteral("'%1'").arg(QLatin1String(name));
    for (const char* name : reportSumTables)
        names << QStringLiteral("'%1'").arg(QLatin1String(name));
    QSqlQuery query = Sql::exec(
        db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (%1)").arg(names.join(QLatin1Char(','))));
    if (!query.next() || query.value(0).toInt() != int(std::size(reportSumTriggers) + std::size(reportSumTables)))
        return false;
    for (const ReportSumCheck& check : reportSumChecks()) {
        QSqlQuery indexed = Sql::exec(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                      { QLatin1String(check.index) });
        if (!indexed.next() || indexed.value(0).toString() != reportCheckIndex(check))
            return false;
    }
    // A trigger of an earlier form (one that counted unreadable lines) counts as missing, so that
    // the sums are filled again under the current one.
    for (const ReportSumTrigger& trigger : reportSumTriggerStatements()) {
        QSqlQuery stored = Sql::exec(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                                     { QLatin1String(trigger.name) });
        if (!stored.next() || stored.value(0).toString() != trigger.statement)
            return false;
    }
    return reportSumsHoldTheirRows(db);
}

void dropReportSumTriggers(QSqlDatabase& db)
{
    for (const char* trigger : reportSumTriggers)
        Sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger)));
    for (const char* trigger : retiredTriggers)
        Sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger)));
}

// The grouped fills run over one month of the documents at a time (KeyPrefixParts): the
// transactions by the first seven characters of created_at, the months by the first four.
const KeyPrefixParts::KeyedTable documentMonths { "transactions", "created_at", 7 };
const KeyPrefixParts::KeyedTable monthYears { "kept_product_months", "month", 4 };

// `select` over the part's range of `key` ("%1" in it: the range's condition, "%2" the GROUP BY),
// and the same over the rows of a key that is not text. The rows of one part share their month
// or year (the first column), so a part may group by the other columns alone: one column less for
// the sorter to compare, about a sixth of the months' fill.
void fillInParts(QSqlDatabase& db, const KeyPrefixParts::KeyedTable& keyed, const QString& key, const QString& select,
                 const QString& partGroup, const QString& restGroup, const std::function<void(double)>& at)
{
    KeyPrefixParts::run(db, keyed, select.arg(QStringLiteral("%1 >= ? AND %1 < ?").arg(key), partGroup),
                        select.arg(KeyPrefixParts::notText(key), restGroup), at);
}

// The years from the months: the years' share of their step, the totals from the years taking the rest.
constexpr double reportYearsShare = 0.8;

void rebuildReportSums(QSqlDatabase& db, FillMeter* meter)
{
    const auto at = [meter](double partial) { fillAt(meter, partial); };
    // Whatever part survived (a trigger dropped by hand, a half-copied file) is rebuilt whole.
    dropReportSumTriggers(db);
    for (const char* table : reportSumTables)
        Sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));

    QStringList columns, sums;
    for (const KeptSum& c : dayColumns) {
        columns << QStringLiteral("%1 INTEGER NOT NULL DEFAULT 0").arg(QLatin1String(c.column));
        sums << QStringLiteral("SUM(%1)").arg(keptSumPart(c, QStringLiteral("t")));
    }
    Sql::exec(db, QStringLiteral("CREATE TABLE kept_day_sums (day TEXT PRIMARY KEY NOT NULL, %1) WITHOUT ROWID")
                      .arg(columns.join(QStringLiteral(", "))));
    fillInParts(db, documentMonths, QStringLiteral("t.created_at"),
                QStringLiteral("INSERT INTO kept_day_sums SELECT substr(t.created_at, 1, 10), %3 FROM transactions t "
                               "WHERE %1 AND (%4) GROUP BY %2")
                    .arg(QStringLiteral("%1"), QStringLiteral("%2"), sums.join(QStringLiteral(", ")),
                         anyDayCondition(QStringLiteral("t"))),
                QStringLiteral("1"), QStringLiteral("1"), at);
    fillNextStep(meter);

    for (const ProductGrain& grain : productGrains)
        Sql::exec(db, QStringLiteral("CREATE TABLE %1 (%2 product_id TEXT NOT NULL, product_name TEXT NOT NULL, "
                                     "revenue INTEGER NOT NULL DEFAULT 0, quantity REAL NOT NULL DEFAULT 0, "
                                     "lines INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (%3)) WITHOUT ROWID")
                          .arg(QLatin1String(grain.table),
                               grain.period ? QLatin1String(grain.period) + QStringLiteral(" TEXT NOT NULL,") : QString(),
                               grainKey(grain)));
    // The months from the lines, each coarser grain from the one before it.
    fillInParts(db, documentMonths, QStringLiteral("t.created_at"),
                QStringLiteral("INSERT INTO kept_product_months SELECT substr(t.created_at, 1, 7), i.product_id, "
                               "i.product_name, SUM(%3), SUM(COALESCE(i.quantity, 0)), COUNT(*) "
                               "FROM transactions t JOIN transaction_items i ON i.transaction_id = t.id "
                               "WHERE %1 AND %4 AND %5 GROUP BY %2")
                    .arg(QStringLiteral("%1"), QStringLiteral("%2"), keptSumPaise(QStringLiteral("i.total")),
                         countedSale(QStringLiteral("t")), readableLine(QStringLiteral("i"))),
                QStringLiteral("2, 3"), QStringLiteral("1, 2, 3"), at);
    fillNextStep(meter);
    fillInParts(db, monthYears, QStringLiteral("month"),
                QStringLiteral("INSERT INTO kept_product_years SELECT substr(month, 1, 4), product_id, product_name, "
                               "SUM(revenue), SUM(quantity), SUM(lines) FROM kept_product_months WHERE %1 GROUP BY %2"),
                QStringLiteral("2, 3"), QStringLiteral("1, 2, 3"), [meter](double partial) { fillAt(meter, reportYearsShare * partial); });
    Sql::exec(db, QStringLiteral("INSERT INTO kept_product_totals SELECT product_id, product_name, SUM(revenue), "
                                 "SUM(quantity), SUM(lines) FROM kept_product_years GROUP BY 1, 2"));
    fillAt(meter, 1.0);

    for (const ReportSumCheck& check : reportSumChecks())
        Sql::exec(db, reportCheckIndex(check));
    for (const ReportSumTrigger& trigger : reportSumTriggerStatements())
        Sql::exec(db, trigger.statement);
}

} // namespace

namespace KeptReportSums {

bool isInstalled(QSqlDatabase& db)
{
    return reportSumsInstalled(db);
}

void dropTriggersIfIncomplete(QSqlDatabase& db)
{
    if (!reportSumsInstalled(db))
        dropReportSumTriggers(db);
}

QStringList objectNames()
{
    QStringList names;
    for (const char* name : reportSumTables)
        names << QLatin1String(name);
    for (const char* name : reportSumTriggers)
        names << QLatin1String(name);
    for (const ReportSumCheck& check : reportSumChecks())
        names << QLatin1String(check.index);
    return names;
}

void install(QSqlDatabase& db, FillMeter* meter)
{
    const int first = meter ? meter->step() : 0;
    if (!reportSumsInstalled(db)) {
        Savepoint fill(db, QStringLiteral("kept_report_sums"));
        if (!reportSumsInstalled(db))
            rebuildReportSums(db, meter);
        fill.release();
    }
    while (meter && meter->step() < first + fillSteps - 1)
        meter->nextStep();
    fillAt(meter, 1.0);
}

DaySums daySums(QSqlDatabase& db, const QDate& first, const QDate& end)
{
    QString statement = QStringLiteral("SELECT COALESCE(SUM(sale_total), 0), COALESCE(SUM(sale_paid), 0), "
                                       "COALESCE(SUM(customer_payments), 0), COALESCE(SUM(purchase_total), 0), "
                                       "COALESCE(SUM(completed_returns), 0) FROM kept_day_sums WHERE 1");
    QVariantList values;
    if (first.isValid()) {
        statement += QStringLiteral(" AND day >= ?");
        values << dayKey(first);
    }
    if (end.isValid()) {
        statement += QStringLiteral(" AND day < ?");
        values << dayKey(end);
    }
    QSqlQuery query = Sql::exec(db, statement, values);
    DaySums sums;
    if (query.next()) {
        sums = { query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toLongLong(),
                 query.value(3).toLongLong(), query.value(4).toLongLong() };
    }
    return sums;
}

bool startsItsDay(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return local == local.date().startOfDay();
}

QString dayKey(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString yearKey(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

QString monthKey(const QDate& day)
{
    return yearKey(day.year()) + QStringLiteral("-%1").arg(day.month(), 2, 10, QLatin1Char('0'));
}

} // namespace KeptReportSums
