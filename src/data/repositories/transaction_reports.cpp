// The per-product reports, the top products and the revenue chart: grouped sums over the lines
// of sales and over the sums the database keeps per product and year and per day.
#include "data/repositories/transaction_repository.h"

#include "core/utils/money.h"
#include "data/database/database_helper.h"
#include "data/database/kept_report_sums.h"
#include "data/database/kept_sum_sql.h"
#include "data/database/sql.h"
#include "data/database/sqlite_rows.h"
#include "data/models/row_reader.h"
#include "data/repositories/product_figure_sql.h"

#include <QLocale>
#include <QSqlQuery>
#include <array>

namespace {

const QString uncategorized = QStringLiteral("Uncategorized");

// The sale lines of a period as rows of (product_id, product_name, revenue in paise, quantity):
// the whole years inside the period from the sums the database keeps per product and year, the
// whole months at its edges from those kept per month, the days left over (and any period with a
// party) from the lines themselves; all time from the sums kept for all time. Half-open, as the
// figures: a sale at 23:59:59.500 belongs to its day.
struct SaleParts {
    QString sql;
    QVariantList values;
};

// A line that cannot be read enters no figure, nor do the lines of a sale that cannot be read,
// as in the kept sums.
QString lineRows(const QString& condition)
{
    return QStringLiteral("SELECT i.product_id, i.product_name, %1, i.quantity FROM transaction_items i "
                          "JOIN transactions t ON t.id = i.transaction_id "
                          "WHERE t.type = 'SALE' AND t.status <> 'CANCELLED' AND %2 AND %3")
               .arg(keptSumPaise(QStringLiteral("i.total")), readableLine(QStringLiteral("i")),
                    readableDocument(QStringLiteral("t")))
        + condition;
}

// The first day at or after the time that begins a month (a year), and the last at or before it.
QDate monthAtOrAfter(const QDateTime& time)
{
    const QDate day = time.toLocalTime().date();
    const QDate first(day.year(), day.month(), 1);
    return time <= first.startOfDay() ? first : first.addMonths(1);
}

QDate monthAtOrBefore(const QDateTime& time)
{
    const QDate day = time.toLocalTime().date();
    const QDate first(day.year(), day.month(), 1);
    return time >= first.startOfDay() ? first : first.addMonths(-1);
}

QDate yearAtOrAfter(const QDate& month)
{
    return month.month() == 1 ? month : QDate(month.year() + 1, 1, 1);
}

SaleParts saleParts(const std::optional<DateRange>& range, const std::optional<QString>& partyId)
{
    const bool party = partyId && !partyId->isEmpty();
    const QString partyCondition = party ? QStringLiteral(" AND t.party_id = ?") : QString();
    SaleParts parts;
    const auto add = [&](const QString& sql) {
        if (!parts.sql.isEmpty())
            parts.sql += QStringLiteral(" UNION ALL ");
        parts.sql += sql;
    };
    const auto between = [&](const QDateTime& from, const QDateTime& to) {
        add(lineRows(QStringLiteral(" AND t.created_at >= ? AND t.created_at < ?") + partyCondition));
        parts.values << TimeText::toIso(from) << TimeText::toIso(to);
        if (party)
            parts.values << *partyId;
    };
    // The kept rows of [from, to) of one grain, keyed "yyyy-MM" or "yyyy".
    const auto kept = [&](const char* table, const char* column, const QString& from, const QString& to) {
        add(QStringLiteral("SELECT product_id, product_name, revenue, quantity FROM %1 WHERE %2 >= ? AND %2 < ? "
                           "AND lines <> 0")
                .arg(QLatin1String(table), QLatin1String(column)));
        parts.values << from << to;
    };
    const auto months = [&](const QDate& from, const QDate& to) {
        if (from < to)
            kept("kept_product_months", "month", KeptReportSums::monthKey(from), KeptReportSums::monthKey(to));
    };
    if (party) {
        if (range)
            between(range->start, range->end);
        else {
            parts.sql = lineRows(partyCondition);
            parts.values << *partyId;
        }
        return parts;
    }
    if (!range)
        return { QStringLiteral("SELECT product_id, product_name, revenue, quantity FROM kept_product_totals "
                                "WHERE lines <> 0"),
                 {} };

    // [start, end) = the days before its first whole month, the months before its first whole
    // year, the whole years, the months after them, the days after the last whole month.
    const QDate firstMonth = monthAtOrAfter(range->start);
    const QDate endMonth = monthAtOrBefore(range->end);
    if (firstMonth >= endMonth) {
        between(range->start, range->end);
        return parts;
    }
    if (range->start < firstMonth.startOfDay())
        between(range->start, firstMonth.startOfDay());
    const QDate firstYear = yearAtOrAfter(firstMonth);
    const QDate endYear(endMonth.year(), 1, 1);
    if (firstYear < endYear) {
        months(firstMonth, firstYear);
        kept("kept_product_years", "year", KeptReportSums::yearKey(firstYear.year()),
             KeptReportSums::yearKey(endYear.year()));
        months(endYear, endMonth);
    } else {
        months(firstMonth, endMonth);
    }
    if (endMonth.startOfDay() < range->end)
        between(endMonth.startOfDay(), range->end);
    return parts;
}

// One grouped query: per product id and line name, the line totals, the quantities and the cost
// at each product's buy price of today (0 for a product that is gone; unknown, and 0, for one
// whose buy price cannot be read). An empty or absent category puts no condition; a category keeps only lines whose product
// still exists in it.
template <typename Item>
QList<Item> productSales(QSqlDatabase& db, const SaleParts& parts, const std::optional<QString>& categoryId,
                         const char* order)
{
    // The parts' columns are named apart from the result's: ORDER BY "revenue - cogs" must read
    // the sums, not a column of one row.
    // Grouped before the products are looked up: one lookup per product, not per kept row.
    QString statement = QStringLiteral(
        "WITH s(product_id, product_name, paise, units) AS (%1), "
        "g AS (SELECT product_id, product_name, SUM(paise) AS paise, SUM(units) AS units FROM s "
        "GROUP BY product_id, product_name) "
        "SELECT g.product_name, COALESCE(c.name, ?), g.paise, "
        "CASE WHEN %2 THEN p.buy_price ELSE 0 END, g.units, "
        "p.id IS NOT NULL AND p.buy_price IS NOT NULL AND NOT %2, g.paise / 100.0 AS revenue, "
        "g.units * (CASE WHEN %2 THEN p.buy_price ELSE 0 END) AS cogs FROM g "
        "LEFT JOIN products p ON p.id = g.product_id "
        "LEFT JOIN categories c ON c.id = p.category_id")
        .arg(parts.sql, readableAtLeastZero(QStringLiteral("p.buy_price")));
    QVariantList values = parts.values;
    values << uncategorized;
    if (categoryId && !categoryId->isEmpty()) {
        statement += QStringLiteral(" WHERE p.category_id = ?");
        values << *categoryId;
    }
    statement += QStringLiteral(" ORDER BY ") + QLatin1String(order);
    SqliteRows rows(db, statement, values);
    QList<Item> result;
    // The revenue is a sum of whole paise. The cost is the units times the buy price read as the
    // product pages read it (Money::fromRupees), so a price with digits below a paisa costs what
    // it shows there.
    std::array<QVariant, 8> v;
    while (rows.next()) {
        rows.read(v.data());
        const double units = v[4].toDouble();
        result.append(Item { { v[0].toString(), v[1].toString(), Money::fromPaise(v[2].toLongLong()),
                               Money::fromRupees(v[3].toDouble()).times(units), units, v[5].toInt() == 1 } });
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
    const SaleParts parts = saleParts(reportRange(period, customDays, clock), std::nullopt);
    return productSales<PLReportItem>(db, parts, categoryId, "revenue - cogs DESC");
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
    const SaleParts parts = saleParts(reportRange(period, customDays, clock), partyId);
    return productSales<SalesReportItem>(db, parts, categoryId, "revenue DESC");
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
    // Each value with whether it can be read: one that cannot leaves only the figures that use
    // it (stock may be below 0 after an oversale; prices and the minimum may not).
    const QString price = QStringLiteral("p.price");
    const QString buyPrice = QStringLiteral("p.buy_price");
    const QString stock = QStringLiteral("p.stock");
    const QString minStock = QStringLiteral("p.min_stock");
    QString statement = QStringLiteral(
        "SELECT p.id, p.name, COALESCE(c.name, ?), p.stock, p.buy_price, p.price, "
        "p.min_stock FROM products p LEFT JOIN categories c ON c.id = p.category_id");
    // Every product is listed with what cannot be read marked; one whose id cannot be read can
    // be listed by nothing, as in the inventory list.
    statement += QStringLiteral(" WHERE ") + ProductFigureSql::readableId(QStringLiteral("p"));
    QVariantList values { uncategorized };
    if (categoryId && !categoryId->isEmpty()) {
        statement += QStringLiteral(" AND p.category_id = ?");
        values << *categoryId;
    }
    statement += QStringLiteral(" ORDER BY p.name, p.rowid");
    SqliteRows rows(db, statement, values);
    const RowReader row(rows, InventoryReportItem::columns(), Unreadable::mark);
    QList<InventoryReportItem> items;
    while (rows.next())
        items.append(InventoryReportItem::fromRow(row));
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
    const SaleParts parts = saleParts(reportRange(period, customDays, clock), std::nullopt);
    const QString statement = QStringLiteral(
        "WITH s(product_id, product_name, paise, units) AS (%1) "
        "SELECT s.product_name, SUM(s.paise) AS revenue FROM s "
        "GROUP BY s.product_id, s.product_name ORDER BY revenue DESC LIMIT 10")
        .arg(parts.sql);
    QSqlQuery query = Sql::exec(db, statement, parts.values);
    QList<TopProduct> top;
    while (query.next())
        top.append({ query.value(0).toString(), Money::fromPaise(query.value(1).toLongLong()), int(top.size()) + 1 });
    return top;
}

QFuture<QList<TopProduct>> TransactionRepository::getTopProducts(PeriodFilter period, std::optional<DateRange> customDays)
{
    return database.run([this, period, customDays](QSqlDatabase& db) { return getTopProductsOn(db, period, customDays); });
}

QList<RevenueChartPoint> TransactionRepository::getRevenueChartDataOn(QSqlDatabase& db, PeriodFilter period) const
{
    static const QString statement = QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN %1 THEN paid_amount END), 0) FROM transactions "
        "WHERE type = 'SALE' AND status <> 'CANCELLED' AND created_at >= ? AND created_at < ?")
        .arg(readableDocument(QStringLiteral("transactions")));
    QList<RevenueChartPoint> points;
    for (const Bucket& bucket : chartBuckets(period, clock().toLocalTime())) {
        // Buckets of whole days read the sums kept per day; the hours of today read their rows.
        if (KeptReportSums::startsItsDay(bucket.range.start) && KeptReportSums::startsItsDay(bucket.range.end)) {
            const KeptReportSums::DaySums kept = KeptReportSums::daySums(
                db, bucket.range.start.toLocalTime().date(), bucket.range.end.toLocalTime().date());
            points.append({ bucket.label, Money::fromPaise(kept.salePaid) });
            continue;
        }
        // Stepped on the connection's handle: for the short buckets the statement's own cost is
        // below QSqlQuery's.
        SqliteRows rows(db, statement, { TimeText::toIso(bucket.range.start), TimeText::toIso(bucket.range.end) });
        QVariant sum;
        if (rows.next())
            rows.read(&sum);
        points.append({ bucket.label, Money::fromRupees(sum.toDouble()) });
    }
    return points;
}

QFuture<QList<RevenueChartPoint>> TransactionRepository::getRevenueChartData(PeriodFilter period)
{
    return database.run([this, period](QSqlDatabase& db) { return getRevenueChartDataOn(db, period); });
}
