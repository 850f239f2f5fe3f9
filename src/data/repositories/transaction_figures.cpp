// The money figures of the dashboard, the reports and the party pages: sums over the rows of
// `transactions` in the period asked for, beside the all-time balances the database keeps.
#include "data/repositories/transaction_repository.h"

#include "core/utils/money.h"
#include "data/database/database_helper.h"
#include "data/database/database_schema.h"
#include "data/database/kept_figures.h"
#include "data/database/kept_report_sums.h"
#include "data/database/kept_sum_sql.h"
#include "data/database/sql.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>

namespace {

// The statement with each "readable" of its sums read as: the row's amounts can be read. A row
// whose amounts cannot be read enters no sum over the rows, as it enters none of the kept ones.
QString overReadableRows(QString statement)
{
    static const QString readable = readableDocument(QStringLiteral("transactions"));
    return statement.replace(QStringLiteral(" AND readable THEN "), QStringLiteral(" AND %1 THEN ").arg(readable));
}

Money atLeastZero(Money amount)
{
    return std::max(Money(), amount);
}

// Runs an aggregate query and returns its one row's columns; a missing row reads as zeros.
QList<double> sums(QSqlDatabase& db, const QString& statement, const QVariantList& values, int count)
{
    QSqlQuery query = Sql::exec(db, statement, values);
    QList<double> result(count, 0.0);
    if (query.next()) {
        for (int i = 0; i < count; ++i)
            result[i] = query.value(i).toDouble();
    }
    return result;
}

// The period condition on created_at, half-open: start <= created_at < end. Stored times are
// local ISO text with milliseconds, so comparing the texts compares the times.
struct PeriodCondition {
    QString sql;
    QVariantList values;
};

PeriodCondition periodCondition(const std::optional<DateRange>& range, const char* types)
{
    // All time reads the whole table in storage order, which beats visiting most of its rows
    // through the type index; a period asks the (type, created_at) index for its few rows.
    if (!range)
        return {};
    return { QStringLiteral(" WHERE type IN (%1) AND created_at >= ? AND created_at < ?").arg(QLatin1String(types)),
             { TimeText::toIso(range->start), TimeText::toIso(range->end) } };
}

// The sums the database keeps per day over the range (none: all time), so a long period reads
// one row a day; nothing when a bound falls inside a day (those read the rows).
std::optional<KeptReportSums::DaySums> keptDaySums(QSqlDatabase& db, const std::optional<DateRange>& range)
{
    if (!range)
        return KeptReportSums::daySums(db, {}, {});
    if (!KeptReportSums::startsItsDay(range->start) || !KeptReportSums::startsItsDay(range->end))
        return std::nullopt;
    return KeptReportSums::daySums(db, range->start.toLocalTime().date(), range->end.toLocalTime().date());
}


// Sums of not-cancelled sales and customer payments within the period:
// received = sale paid + customer payments.
Money receivedIn(QSqlDatabase& db, const PeriodCondition& period)
{
    const QList<double> s = sums(
        db,
        overReadableRows(QStringLiteral(
            "SELECT "
            "COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' AND readable THEN paid_amount END), 0), "
            "COALESCE(SUM(CASE WHEN type = 'PAYMENT' AND party_type = 'CUSTOMER' AND readable THEN paid_amount END), 0) "
            "FROM transactions"))
            + period.sql,
        period.values, 2);
    return Money::fromRupees(s[0] + s[1]);
}

struct OpenBalances {
    Money toCollect;
    Money toPay;
};

// What customers still owe on open sales and what is still owed on purchases, over all time,
// less the payments recorded against each side; never below 0. The sums are the ones the
// database keeps as the rows change, so this reads one row whatever the size of the history.
OpenBalances openBalances(QSqlDatabase& db)
{
    const KeptFigures::Balances kept = KeptFigures::balances(db);
    return { atLeastZero(Money::fromPaise(kept.saleTotal - kept.salePaid - kept.customerPayments)),
             atLeastZero(Money::fromPaise(kept.purchaseTotal - kept.purchasePaid - kept.vendorPayments)) };
}

// The sums over one party's readable documents, each term adding `sign * amount`. The party's
// index holds the kind, status and amounts but not the id, which a readable document must hold
// as text: the sums read that index alone, and take back the few documents whose amounts read
// but whose id does not, found through the partial index of the unreadable documents. Reading
// each document's row for its id would cost a page read per document of the party.
QList<double> partyDocumentSums(QSqlDatabase& db, const QString& terms, const QString& partyId, int count)
{
    const QString amounts = readableStored(StoredNumbers::document, QStringLiteral("t"));
    const QString statement = QStringLiteral(
        "SELECT %1 FROM (SELECT t.type AS type, t.status AS status, t.total_amount AS total_amount, "
        "t.paid_amount AS paid_amount, 1 AS sign FROM transactions t INDEXED BY idx_transactions_party_created_at "
        "WHERE t.party_id = ? AND %2 "
        "UNION ALL SELECT t.type, t.status, t.total_amount, t.paid_amount, -1 FROM transactions t INDEXED BY %3 "
        "WHERE NOT %4 AND t.party_id = ? AND %2)")
        .arg(terms, amounts, DatabaseSchema::unreadableDocumentsIndex(), readableDocument(QStringLiteral("t")));
    return sums(db, statement, { partyId, partyId }, count);
}

} // namespace

HomeStats TransactionRepository::getHomeStatsOn(QSqlDatabase& db, PeriodFilter period) const
{
    const OpenBalances open = openBalances(db);
    const std::optional<DateRange> range = dateRange(period, clock);
    const auto kept = keptDaySums(db, range);
    const Money received = kept ? Money::fromPaise(kept->salePaid + kept->customerPayments)
                                : receivedIn(db, periodCondition(range, "'SALE', 'PAYMENT'"));
    return { atLeastZero(received), open.toCollect, open.toPay };
}

QFuture<HomeStats> TransactionRepository::getHomeStats(PeriodFilter period)
{
    return database.run([this, period](QSqlDatabase& db) { return getHomeStatsOn(db, period); });
}

ReportStats TransactionRepository::getReportStatsOn(QSqlDatabase& db, PeriodFilter period,
                                                   const std::optional<DateRange>& customDays) const
{
    const std::optional<DateRange> range = reportRange(period, customDays, clock);
    // Sale total, purchase total, received (sale paid and customer payments) and completed returns.
    std::array<Money, 4> s;
    if (const auto kept = keptDaySums(db, range)) {
        s = { Money::fromPaise(kept->saleTotal), Money::fromPaise(kept->purchaseTotal),
              Money::fromPaise(kept->salePaid + kept->customerPayments), Money::fromPaise(kept->completedReturns) };
    } else {
        const PeriodCondition condition = periodCondition(range, "'SALE', 'PURCHASE', 'PAYMENT', 'RETURN'");
        const QList<double> r = sums(db,
                 overReadableRows(QStringLiteral(
                     "SELECT "
                     "COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' AND readable THEN total_amount END), 0), "
                     "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' AND readable THEN total_amount END), 0), "
                     "COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' AND readable THEN paid_amount END), 0), "
                     "COALESCE(SUM(CASE WHEN type = 'PAYMENT' AND party_type = 'CUSTOMER' AND readable THEN paid_amount END), 0), "
                     "COALESCE(SUM(CASE WHEN type = 'RETURN' AND status = 'COMPLETED' AND readable THEN total_amount END), 0) "
                     "FROM transactions"))
                     + condition.sql,
                 condition.values, 5);
        s = { Money::fromRupees(r[0]), Money::fromRupees(r[1]), Money::fromRupees(r[2] + r[3]), Money::fromRupees(r[4]) };
    }
    const OpenBalances open = openBalances(db);

    ReportStats stats;
    stats.totalSales = s[0];
    stats.totalPurchase = s[1];
    stats.received = s[2]; // not floored: only negative stored amounts make it negative
    stats.totalReturns = s[3];
    stats.toCollect = open.toCollect;
    stats.toPay = open.toPay;
    stats.netRevenue = atLeastZero(stats.received - stats.totalPurchase);
    return stats;
}

QFuture<ReportStats> TransactionRepository::getReportStats(PeriodFilter period, std::optional<DateRange> customDays)
{
    return database.run([this, period, customDays](QSqlDatabase& db) { return getReportStatsOn(db, period, customDays); });
}

CustomerStats TransactionRepository::getCustomerStatsOn(QSqlDatabase& db, const QString& customerId) const
{
    // Payments of the party count whatever their party_type; returns whatever their status.
    const QList<double> s = partyDocumentSums(
        db,
        QStringLiteral(
            "COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' THEN sign * paid_amount END), 0), "
            "COALESCE(SUM(CASE WHEN type = 'SALE' AND status NOT IN ('CANCELLED', 'CONVERTED') "
            "THEN sign * (total_amount - paid_amount) END), 0), "
            "COALESCE(SUM(CASE WHEN type = 'PAYMENT' THEN sign * paid_amount END), 0), "
            "COALESCE(SUM(CASE WHEN type = 'RETURN' THEN sign * total_amount END), 0)"),
        customerId, 4);
    return { Money::fromRupees(s[0] + s[2]), atLeastZero(Money::fromRupees(s[1] - s[2])), Money::fromRupees(s[3]) };
}

QFuture<CustomerStats> TransactionRepository::getCustomerStats(QString customerId)
{
    return database.run([this, customerId = std::move(customerId)](QSqlDatabase& db) {
        return getCustomerStatsOn(db, customerId);
    });
}

CustomerStats TransactionRepository::getVendorStatsOn(QSqlDatabase& db, const QString& vendorId) const
{
    const QList<double> s = partyDocumentSums(
        db,
        QStringLiteral(
            "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN sign * total_amount END), 0), "
            "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN sign * paid_amount END), 0), "
            "COALESCE(SUM(CASE WHEN type = 'PAYMENT' THEN sign * paid_amount END), 0), "
            "COALESCE(SUM(CASE WHEN type = 'RETURN' THEN sign * total_amount END), 0)"),
        vendorId, 4);
    return { Money::fromRupees(s[1] + s[2]), atLeastZero(Money::fromRupees(s[0] - s[1] - s[2])), Money::fromRupees(s[3]) };
}

QFuture<CustomerStats> TransactionRepository::getVendorStats(QString vendorId)
{
    return database.run([this, vendorId = std::move(vendorId)](QSqlDatabase& db) {
        return getVendorStatsOn(db, vendorId);
    });
}
