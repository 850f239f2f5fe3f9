// The per-product reports, the top products and the revenue chart: grouped sums over the lines
// of sales, computed on every request.
#include "data/repositories/transaction_repository.h"

#include "core/utils/money.h"
#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "data/database/sqlite_rows.h"

#include <QLocale>
#include <QSqlQuery>
#include <array>

namespace {

const QString uncategorized = QStringLiteral("Uncategorized");

// The WHERE clause shared by the per-product lists and the top products, with its values.
struct LineFilter {
    QString sql;
    QVariantList values;
};

LineFilter saleLines(const std::optional<DateRange>& range, const std::optional<QString>& categoryId,
                     const std::optional<QString>& partyId)
{
    LineFilter filter { QStringLiteral(" WHERE t.type = 'SALE' AND t.status <> 'CANCELLED'"), {} };
    if (range) {
        // Half-open, as the figures: a sale at 23:59:59.500 belongs to its day.
        filter.sql += QStringLiteral(" AND t.created_at >= ? AND t.created_at < ?");
        filter.values << TimeText::toIso(range->start) << TimeText::toIso(range->end);
    }
    if (categoryId && !categoryId->isEmpty()) {
        // The inner condition on p drops lines whose product is gone.
        filter.sql += QStringLiteral(" AND p.category_id = ?");
        filter.values << *categoryId;
    }
    if (partyId && !partyId->isEmpty()) {
        filter.sql += QStringLiteral(" AND t.party_id = ?");
        filter.values << *partyId;
    }
    return filter;
}

// One grouped query: per product id and line name, the line totals, the quantities and the cost
// at each product's buy price of today (0 for a product that is gone).
template <typename Item>
QList<Item> productSales(QSqlDatabase& db, const LineFilter& filter, const char* order)
{
    const QString statement = QStringLiteral(
        "SELECT i.product_name, COALESCE(c.name, ?), SUM(i.total) AS revenue, "
        "SUM(i.quantity * COALESCE(p.buy_price, 0)) AS cogs, SUM(i.quantity) "
        "FROM transaction_items i "
        "JOIN transactions t ON t.id = i.transaction_id "
        "LEFT JOIN products p ON p.id = i.product_id "
        "LEFT JOIN categories c ON c.id = p.category_id")
        + filter.sql + QStringLiteral(" GROUP BY i.product_id, i.product_name ORDER BY ") + QLatin1String(order);
    SqliteRows rows(db, statement, QVariantList { uncategorized } + filter.values);
    QList<Item> result;
    std::array<QVariant, 5> v;
    while (rows.next()) {
        rows.read(v.data());
        result.append(Item { { v[0].toString(), v[1].toString(), Money::roundToPaise(v[2].toDouble()),
                               Money::roundToPaise(v[3].toDouble()), v[4].toDouble() } });
    }
    return result;
}

struct Bucket {
    QString label;
    DateRange range;
};

QString shortMonth(int month)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).monthName(month, QLocale::ShortFormat);
}

QList<Bucket> monthsOf(int year, int lastMonth)
{
    QList<Bucket> buckets;
    for (int month = 1; month <= lastMonth; ++month) {
        const QDate first(year, month, 1);
        buckets.append({ shortMonth(month), { first.startOfDay(), first.addMonths(1).startOfDay() } });
    }
    return buckets;
}

// The chart's buckets at `now`, each half-open: it ends where the next one begins.
QList<Bucket> chartBuckets(PeriodFilter period, const QDateTime& now)
{
    const QDate today = now.date();
    QList<Bucket> buckets;
    switch (period) {
    case PeriodFilter::today:
        // The current hour and the five before it, all on today's date: before 05:00 the first
        // ones are tonight's late hours, still empty.
        for (int back = 5; back >= 0; --back) {
            const int hour = (now.time().hour() - back + 24) % 24;
            const QDateTime start(today, QTime(hour, 0));
            buckets.append({ QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')), { start, start.addSecs(3600) } });
        }
        break;
    case PeriodFilter::thisWeek: {
        static const char* const days[] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        for (int d = 0; d < 7; ++d)
            buckets.append({ QLatin1String(days[d]),
                             { monday.addDays(d).startOfDay(), monday.addDays(d + 1).startOfDay() } });
        break;
    }
    case PeriodFilter::thisMonth: {
        // Blocks of seven days begun by today; the fifth runs to day 31, into the next month
        // when this one is shorter.
        const QDate first(today.year(), today.month(), 1);
        for (int i = 1; i <= 5 && 7 * i - 6 <= today.day(); ++i)
            buckets.append({ QStringLiteral("W%1").arg(i),
                             { first.addDays(7 * i - 7).startOfDay(), first.addDays(qMin(7 * i, 31)).startOfDay() } });
        break;
    }
    case PeriodFilter::thisYear:
    case PeriodFilter::custom:
        buckets = monthsOf(today.year(), today.month());
        break;
    case PeriodFilter::allTime:
        buckets = monthsOf(today.year(), 12);
        break;
    }
    return buckets;
}

} // namespace

QList<PLReportItem> TransactionRepository::getPLReportOn(QSqlDatabase& db, PeriodFilter period,
                                                         const std::optional<QString>& categoryId,
                                                         const std::optional<DateRange>& customDays) const
{
    const LineFilter filter = saleLines(reportRange(period, customDays, clock), categoryId, std::nullopt);
    return productSales<PLReportItem>(db, filter, "revenue - cogs DESC");
}

QFuture<QList<PLReportItem>> TransactionRepository::getPLReport(PeriodFilter period, std::optional<QString> categoryId,
                                                                std::optional<DateRange> customDays)
{
    return database.run([this, period, categoryId = std::move(categoryId), customDays](QSqlDatabase& db) {
        return getPLReportOn(db, period, categoryId, customDays);
    });
}

QList<SalesReportItem> TransactionRepository::getSalesReportOn(QSqlDatabase& db, PeriodFilter period,
                                                               const std::optional<QString>& categoryId,
                                                               const std::optional<DateRange>& customDays,
                                                               const std::optional<QString>& partyId) const
{
    const LineFilter filter = saleLines(reportRange(period, customDays, clock), categoryId, partyId);
    return productSales<SalesReportItem>(db, filter, "revenue DESC");
}

QFuture<QList<SalesReportItem>> TransactionRepository::getSalesReport(PeriodFilter period,
                                                                      std::optional<QString> categoryId,
                                                                      std::optional<DateRange> customDays,
                                                                      std::optional<QString> partyId)
{
    return database.run([this, period, categoryId = std::move(categoryId), customDays,
                         partyId = std::move(partyId)](QSqlDatabase& db) {
        return getSalesReportOn(db, period, categoryId, customDays, partyId);
    });
}

QList<InventoryReportItem> TransactionRepository::getInventoryReportOn(QSqlDatabase& db,
                                                                       const std::optional<QString>& categoryId) const
{
    QString statement = QStringLiteral(
        "SELECT p.id, p.name, COALESCE(c.name, ?), p.stock, COALESCE(p.buy_price, 0), p.price, "
        "COALESCE(p.min_stock, 0) FROM products p LEFT JOIN categories c ON c.id = p.category_id");
    QVariantList values { uncategorized };
    if (categoryId && !categoryId->isEmpty()) {
        statement += QStringLiteral(" WHERE p.category_id = ?");
        values << *categoryId;
    }
    statement += QStringLiteral(" ORDER BY p.name, p.rowid");
    SqliteRows rows(db, statement, values);
    QList<InventoryReportItem> items;
    std::array<QVariant, 7> v;
    while (rows.next()) {
        rows.read(v.data());
        items.append({ v[0].toString(), v[1].toString(), v[2].toString(), v[3].toDouble(), v[4].toDouble(),
                       v[5].toDouble(), v[6].toDouble() });
    }
    return items;
}

QFuture<QList<InventoryReportItem>> TransactionRepository::getInventoryReport(std::optional<QString> categoryId)
{
    return database.run([this, categoryId = std::move(categoryId)](QSqlDatabase& db) {
        return getInventoryReportOn(db, categoryId);
    });
}

QList<TopProduct> TransactionRepository::getTopProductsOn(QSqlDatabase& db, PeriodFilter period,
                                                          const std::optional<DateRange>& customDays) const
{
    const LineFilter filter = saleLines(reportRange(period, customDays, clock), std::nullopt, std::nullopt);
    const QString statement = QStringLiteral(
        "SELECT i.product_name, SUM(i.total) AS revenue FROM transaction_items i "
        "JOIN transactions t ON t.id = i.transaction_id")
        + filter.sql + QStringLiteral(" GROUP BY i.product_id, i.product_name ORDER BY revenue DESC LIMIT 10");
    QSqlQuery query = Sql::exec(db, statement, filter.values);
    QList<TopProduct> top;
    while (query.next())
        top.append({ query.value(0).toString(), Money::roundToPaise(query.value(1).toDouble()), int(top.size()) + 1 });
    return top;
}

QFuture<QList<TopProduct>> TransactionRepository::getTopProducts(PeriodFilter period, std::optional<DateRange> customDays)
{
    return database.run([this, period, customDays](QSqlDatabase& db) { return getTopProductsOn(db, period, customDays); });
}

QList<RevenueChartPoint> TransactionRepository::getRevenueChartDataOn(QSqlDatabase& db, PeriodFilter period) const
{
    static const QString statement = QStringLiteral(
        "SELECT COALESCE(SUM(paid_amount), 0) FROM transactions "
        "WHERE type = 'SALE' AND status <> 'CANCELLED' AND created_at >= ? AND created_at < ?");
    QList<RevenueChartPoint> points;
    for (const Bucket& bucket : chartBuckets(period, clock().toLocalTime())) {
        // Stepped on the connection's handle: for the short buckets the statement's own cost is
        // below QSqlQuery's.
        SqliteRows rows(db, statement, { TimeText::toIso(bucket.range.start), TimeText::toIso(bucket.range.end) });
        QVariant sum;
        if (rows.next())
            rows.read(&sum);
        points.append({ bucket.label, Money::roundToPaise(sum.toDouble()) });
    }
    return points;
}

QFuture<QList<RevenueChartPoint>> TransactionRepository::getRevenueChartData(PeriodFilter period)
{
    return database.run([this, period](QSqlDatabase& db) { return getRevenueChartDataOn(db, period); });
}
