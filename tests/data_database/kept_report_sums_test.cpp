/*
 * Checks that the report figures the repository returns equal the same figures summed afresh over
 * the transaction rows with plain SQL. A seeded random history of repository writes and hand-made
 * edits is checked every 500 steps, for every period at four clocks and several custom ranges. It
 * is checked again after a kept-sums trigger and table are dropped and the file is reopened. Two
 * further tests pin day edges across local clock changes, and show that whole months and years are
 * read from the kept sums rather than from the lines.
 */
#include "data_repositories/transaction_fixture.h"

#include "core/utils/money.h"
#include "data/database/kept_report_sums.h"
#include "data/database/sql.h"
#include "support/in_zone.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <random>

namespace {

// The report figures of a range summed afresh over the rows, as the reports were computed
// before the database kept any sums: what the kept sums must equal.
ReportStats statsOverTheRows(QSqlDatabase& db, const std::optional<DateRange>& range)
{
    // With no range the WHERE stays empty and the sums run over every row, as for all time; with a
    // range, start is inclusive and end exclusive.
    QString where;
    QVariantList values;
    if (range) {
        where = " WHERE created_at >= ? AND created_at < ?";
        values << TimeText::toIso(range->start) << TimeText::toIso(range->end);
    }
    // COALESCE turns an empty set into 0 rather than NULL. Payments count whatever their status,
    // returns count only when COMPLETED, and sales and purchases count unless CANCELLED.
    QSqlQuery q = Sql::exec(
        db,
        "SELECT "
        "COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' THEN total_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN total_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'PAYMENT' AND party_type = 'CUSTOMER' THEN paid_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'RETURN' AND status = 'COMPLETED' THEN total_amount END), 0) "
        "FROM transactions" + where,
        values);
    // An aggregate without GROUP BY yields exactly one row, so the result of next() needs no
    // check.
    q.next();
    ReportStats s;
    s.totalSales = Money::fromRupees(q.value(0).toDouble());
    s.totalPurchase = Money::fromRupees(q.value(1).toDouble());
    // Received is the paid part of sales plus customer payments, added as doubles before the one
    // conversion to Money.
    s.received = Money::fromRupees(q.value(2).toDouble() + q.value(3).toDouble());
    s.totalReturns = Money::fromRupees(q.value(4).toDouble());
    return s;
}

// One product row of a report, flattened so the results of repository items and of SQL rows can be
// compared field by field.
struct ProductFigures {
    QString name;
    QString category;
    double revenue = 0;
    double cogs = 0;
    double quantity = 0;

    bool operator==(const ProductFigures&) const = default;
    // Orders by name, then revenue, which is enough to line up two lists of the same rows before
    // comparing them.
    bool operator<(const ProductFigures& o) const { return std::tie(name, revenue) < std::tie(o.name, o.revenue); }
};

// Lets gtest print the rows of a failed comparison.
std::ostream& operator<<(std::ostream& out, const ProductFigures& f)
{
    return out << f.name.toStdString() << "/" << f.category.toStdString() << " " << f.revenue << " " << f.cogs << " "
               << f.quantity;
}

// Rows are grouped by product id and name, so a line renamed "Old tea" forms its own row. The LEFT
// JOINs keep lines whose product is gone, with a cost of 0 and the category 'Uncategorized'. A
// category filter drops those lines, because a NULL category_id never equals the bound value.
QList<ProductFigures> productsOverTheRows(QSqlDatabase& db, const std::optional<DateRange>& range,
                                          const QString& category)
{
    QString statement = "SELECT i.product_name, COALESCE(c.name, 'Uncategorized'), SUM(i.total), "
                        "SUM(i.quantity * COALESCE(p.buy_price, 0)), SUM(i.quantity) FROM transaction_items i "
                        "JOIN transactions t ON t.id = i.transaction_id LEFT JOIN products p ON p.id = i.product_id "
                        "LEFT JOIN categories c ON c.id = p.category_id "
                        "WHERE t.type = 'SALE' AND t.status <> 'CANCELLED'";
    QVariantList values;
    if (range) {
        statement += " AND t.created_at >= ? AND t.created_at < ?";
        values << TimeText::toIso(range->start) << TimeText::toIso(range->end);
    }
    if (!category.isEmpty()) {
        statement += " AND p.category_id = ?";
        values << category;
    }
    QSqlQuery q = Sql::exec(db, statement + " GROUP BY i.product_id, i.product_name", values);
    QList<ProductFigures> rows;
    while (q.next())
        rows.append({ q.value(0).toString(), q.value(1).toString(), Money::fromRupees(q.value(2).toDouble()).rupees(),
                      Money::fromRupees(q.value(3).toDouble()).rupees(), q.value(4).toDouble() });
    return rows;
}

// The paid amount of non-cancelled sales in one half-open range; each bar of the revenue chart
// must equal this for its bucket.
double paidSalesOverTheRows(QSqlDatabase& db, const DateRange& range)
{
    QSqlQuery q = Sql::exec(db,
                            "SELECT COALESCE(SUM(paid_amount), 0) FROM transactions WHERE type = 'SALE' AND "
                            "status <> 'CANCELLED' AND created_at >= ? AND created_at < ?",
                            { TimeText::toIso(range.start), TimeText::toIso(range.end) });
    q.next();
    return Money::fromRupees(q.value(0).toDouble()).rupees();
}

// Works for any report item with productName, categoryName, revenue, cogs and quantity, which here
// means both the P&L and the sales items.
template <typename Item>
QList<ProductFigures> figuresOf(const QList<Item>& items)
{
    QList<ProductFigures> rows;
    for (const Item& i : items)
        rows.append({ i.productName, i.categoryName, i.revenue.rupees(), i.cogs.rupees(), i.quantity });
    return rows;
}

// Takes the list by value, so the caller's copy keeps the report's own order for the order checks.
QList<ProductFigures> sorted(QList<ProductFigures> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Six products in two categories (one never sold, one deleted later) sold over four years.
class KeptReportSumsTest : public TransactionRepositoryTest {
protected:
    // The products table is seeded with tea, rice, pen, ink, mug and lamp; the "gone" id used by
    // random lines never gets a product row.
    void SetUp() override
    {
        const struct {
            const char* id;
            const char* category;
            double buyPrice;
        } products[] = { { "tea", "cat_3", 4.35 }, { "rice", "cat_3", 41.1 }, { "pen", "cat_5", 2.5 },
                         { "ink", "cat_5", 60 },   { "mug", "cat_7", 0 },     { "lamp", "cat_7", 312.4 } };
        for (const auto& p : products)
            execSql("INSERT INTO products (id, name, price, buy_price, stock, category_id, created_at, updated_at) "
                    "VALUES (?, ?, 1, ?, 5, ?, '2022-01-01T00:00:00.000', '2022-01-01T00:00:00.000')",
                    { p.id, p.id, p.buyPrice, p.category });
        execSql("PRAGMA synchronous = OFF"); // thousands of single-statement commits
    }

    // A value from 0 to n-1 drawn from the seeded generator, so every run replays the same
    // history; n must be at least 1.
    int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); }

    // A time in 2022-2025, often on the edges of a day or a year.
    QDateTime randomTime()
    {
        // 4 * 365 + 1 = 1461 days, with 2024 as the leap year, so the offsets 0..1460 reach from
        // 2022-01-01 to 2025-12-31.
        const QDate day = QDate(2022, 1, 1).addDays(pick(4 * 365 + 1));
        // One case in six is the first instant of a day, one the last millisecond, one is half a
        // second before a year ends, and the other half are any time of day.
        switch (pick(6)) {
        case 0:
            return QDateTime(day, QTime(0, 0));
        case 1:
            return QDateTime(day, QTime(23, 59, 59, 999));
        case 2:
            return QDateTime(QDate(2022 + pick(4), 12, 31), QTime(23, 59, 59, 500));
        default:
            return QDateTime(day, QTime(pick(24), pick(60), pick(60), pick(1000)));
        }
    }

    // Quantity is 1 to 5 and the total is 0 to 4999.99 in steps of 0.01. The price is derived from
    // the total, so the total is the figure that counts.
    TransactionItem randomLine()
    {
        static const char* const names[] = { "tea", "rice", "pen", "ink", "mug", "lamp", "gone" };
        TransactionItem item;
        const int p = pick(7);
        item.productId = QLatin1String(names[p]);
        // One line in five gets an "Old " name, so one product id appears under two names.
        item.productName = pick(5) == 0 ? QStringLiteral("Old ") + item.productId : item.productId;
        item.quantity = 1 + pick(5);
        item.total = Money::fromRupees(pick(500000) / 100.0);
        item.price = Money::fromRupees(item.total.rupees() / item.quantity);
        return item;
    }

    // One random write of the kinds the program makes, and a few only made by hand.
    void randomStep()
    {
        // Sale is listed twice, so a third of new documents are sales.
        static const TransactionType types[] = { TransactionType::sale,      TransactionType::sale,
                                                 TransactionType::purchase,  TransactionType::returnTx,
                                                 TransactionType::quotation, TransactionType::payment };
        static const TransactionStatus statuses[] = { TransactionStatus::completed, TransactionStatus::pending,
                                                      TransactionStatus::cancelled, TransactionStatus::refunded,
                                                      TransactionStatus::converted };
        static const char* const partyTypes[] = { "CUSTOMER", "VENDOR", "" };
        const auto amount = [&] { return pick(2000000) / 100.0; };
        const auto anyId = [&] { return ids.isEmpty() ? QString() : ids[pick(int(ids.size()))]; };
        // While no document exists the step is always a new one, so anyId below is only reached
        // with a non-empty list.
        const int kind = ids.isEmpty() ? 0 : pick(12);
        db().runSync([&](QSqlDatabase& d) {
            switch (kind) {
            case 0:
            case 1:
            case 2:
            case 3: { // a new document of a few lines
                // Cases 0 to 3 make a third of the steps. The paid amount equals the total one
                // time in three; otherwise it is random and may exceed the total.
                AppTransaction t = document(types[pick(6)], amount(), 0, statuses[pick(5)], "party", partyTypes[pick(3)]);
                t.paidAmount = pick(3) == 0 ? t.totalAmount : Money::fromRupees(amount());
                // pick(4) runs from 0 to 3, so the loop adds 1 to 4 lines.
                for (int l = pick(4); l >= 0; --l)
                    t.items.append(randomLine());
                // The repository's clock returns now (see reopen), so setting it before the insert
                // gives the new document this random time.
                now = randomTime();
                ids << r().insertTransactionOn(d, t).id;
                break;
            }
            case 4:
                r().updatePaidAmountOn(d, anyId(), Money::fromRupees(amount()));
                break;
            case 5:
                r().applyRefundToTransactionOn(d, anyId(), Money::fromRupees(amount() / 4));
                break;
            case 6:
                r().updateTransactionStatusOn(d, anyId(), statuses[pick(5)]);
                break;
            case 7: { // deleted, its lines with it or left behind
                const QString id = anyId();
                // The document's lines are deleted before it, after it, both or not at all. When
                // they are not deleted, orphan lines remain, and the JOIN in productsOverTheRows
                // leaves them out.
                if (pick(2) == 0)
                    Sql::exec(d, "DELETE FROM transaction_items WHERE transaction_id = ?", { id });
                Sql::exec(d, "DELETE FROM transactions WHERE id = ?", { id });
                if (pick(2) == 0)
                    Sql::exec(d, "DELETE FROM transaction_items WHERE transaction_id = ?", { id });
                // Forgets the id so later steps do not pick a deleted document.
                ids.removeOne(id);
                break;
            }
            case 8: // moved to another day, perhaps another year
                // The date is changed with raw SQL, not through the repository.
                Sql::exec(d, "UPDATE transactions SET created_at = ? WHERE id = ?",
                          { TimeText::toIso(randomTime()), anyId() });
                break;
            case 9: { // a line changed, added or removed by hand
                const TransactionItem item = randomLine();
                const QString id = anyId();
                switch (pick(3)) {
                case 0:
                    // LIMIT 1 picks one line of the document. If it has none the subquery is NULL
                    // and nothing changes; the product id changes while the name stays.
                    Sql::exec(d,
                              "UPDATE transaction_items SET quantity = ?, total = ?, product_id = ? WHERE rowid = "
                              "(SELECT rowid FROM transaction_items WHERE transaction_id = ? LIMIT 1)",
                              { item.quantity, item.total.rupees(), item.productId, id });
                    break;
                case 1:
                    Sql::exec(d,
                              "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, "
                              "total) VALUES (?, ?, ?, ?, ?, ?)",
                              { QStringLiteral("l%1").arg(++lineNumber), id, item.productId, item.productName,
                                item.quantity, item.total.rupees() });
                    break;
                default:
                    Sql::exec(d, "DELETE FROM transaction_items WHERE rowid = "
                                 "(SELECT rowid FROM transaction_items WHERE transaction_id = ? LIMIT 1)",
                              { id });
                }
                break;
            }
            case 10: { // lines stored before their document, as an import would
                // The line is inserted first and points at a document id that does not exist yet;
                // the sale is then inserted under that same id.
                const QString id = QStringLiteral("early%1").arg(++lineNumber);
                const TransactionItem item = randomLine();
                Sql::exec(d,
                          "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, "
                          "total) VALUES (?, ?, ?, ?, ?, ?)",
                          { id + "-line", id, item.productId, item.productName, item.quantity, item.total.rupees() });
                AppTransaction t = document(TransactionType::sale, item.total.rupees(), item.total.rupees());
                t.id = id;
                now = randomTime();
                ids << r().insertTransactionOn(d, t).id;
                break;
            }
            // Only kind 11 lands here. Rice moves between cat_5 and cat_3, which changes what the
            // cat_3 filter selects; deleting lamp again once it is gone does nothing.
            default: // a product moved to another category, or deleted
                if (pick(2) == 0)
                    Sql::exec(d, "UPDATE products SET category_id = ? WHERE id = 'rice'",
                              { pick(2) == 0 ? "cat_5" : "cat_3" });
                else
                    Sql::exec(d, "DELETE FROM products WHERE id = 'lamp'");
            }
        });
    }

    // The ranges asked for: every period at a few clocks, and custom days across years.
    void expectKeptEqualRows(const char* when)
    {
        SCOPED_TRACE(when);
        // The clocks are late on a year's last day, a leap day, the first instant of a year, and
        // midday in late March.
        const QDateTime clocks[] = { at("2025-12-31T21:00:00.000"), at("2024-02-29T00:00:00.000"),
                                     at("2023-01-01T00:00:00.000"), at("2025-03-30T12:00:00.000") };
        const std::optional<DateRange> customs[] = {
            DateRange { at("2022-03-04T10:00:00.000"), at("2024-11-02T08:00:00.000") },
            DateRange { at("2023-01-01T00:00:00.000"), at("2024-12-31T00:00:00.000") },
            DateRange { at("2022-12-31T09:00:00.000"), at("2023-01-01T09:00:00.000") },
            DateRange { at("2022-02-01T00:00:00.000"), at("2023-06-01T00:00:00.000") }, // whole months
            DateRange { at("2022-01-01T00:00:00.000"), at("2025-01-01T00:00:00.000") }, // whole years
        };
        for (const QDateTime& clock : clocks) {
            now = clock;
            for (PeriodFilter period : allPeriodFilters()) {
                for (const auto& custom : customs) {
                    // Only the custom period walks all the custom ranges; every other period runs
                    // once, on the first one.
                    if (period != PeriodFilter::custom && custom != customs[0])
                        continue;
                    // The same range the repository should use, built from this clock; the SQL
                    // sums see no range when none is returned.
                    const std::optional<DateRange> range = reportRange(period, custom, [&] { return clock; });
                    SCOPED_TRACE(TimeText::toIso(clock).toStdString() + " " + label(period).toStdString());
                    const ReportStats kept = r().getReportStats(period, custom).result();
                    const ReportStats rows = db().runSync([&](QSqlDatabase& d) { return statsOverTheRows(d, range); });
                    EXPECT_EQ(kept.totalSales, rows.totalSales);
                    EXPECT_EQ(kept.totalPurchase, rows.totalPurchase);
                    EXPECT_EQ(kept.received, rows.received);
                    EXPECT_EQ(kept.totalReturns, rows.totalReturns);

                    for (const QString& category : { QString(), QStringLiteral("cat_3") }) {
                        const QList<ProductFigures> expected
                            = db().runSync([&](QSqlDatabase& d) { return productsOverTheRows(d, range, category); });
                        const auto pl = figuresOf(r().getPLReport(period, category, custom).result());
                        const auto sales = figuresOf(r().getSalesReport(period, category, custom).result());
                        // Both sides are sorted because only the set of rows is checked here; the
                        // report's own order is checked by the loops below.
                        EXPECT_EQ(sorted(pl), sorted(expected));
                        EXPECT_EQ(sorted(sales), sorted(expected));
                        for (qsizetype i = 1; i < sales.size(); ++i)
                            EXPECT_GE(sales[i - 1].revenue, sales[i].revenue);
                        for (qsizetype i = 1; i < pl.size(); ++i)
                            EXPECT_GE(pl[i - 1].revenue - pl[i - 1].cogs, pl[i].revenue - pl[i].cogs);
                        if (category.isEmpty()) {
                            QList<double> best;
                            for (const ProductFigures& f : expected)
                                best << f.revenue;
                            std::sort(best.begin(), best.end(), std::greater<>());
                            QList<double> top;
                            for (const TopProduct& t : r().getTopProducts(period, custom).result())
                                top << t.revenue.rupees();
                            // Top products are compared by revenue only, against the ten best
                            // expected revenues; mid returns them all when there are fewer than
                            // ten.
                            EXPECT_EQ(top, best.mid(0, 10));
                        }
                    }
                }
            }
            // The chart's buckets of days and months, and the hours of today.
            for (PeriodFilter period : allPeriodFilters()) {
                // The chart takes no custom range, so for the custom period it is compared with
                // whatever buckets chartRanges gives.
                const QList<RevenueChartPoint> points = r().getRevenueChartData(period).result();
                const QList<DateRange> buckets = chartRanges(period, clock);
                ASSERT_EQ(points.size(), buckets.size()) << label(period).toStdString();
                for (qsizetype i = 0; i < points.size(); ++i)
                    EXPECT_EQ(points[i].amount.rupees(), db().runSync([&](QSqlDatabase& d) {
                        return paidSalesOverTheRows(d, buckets[i]);
                    })) << label(period).toStdString() << " " << points[i].label.toStdString();
            }
        }
    }

    // The chart's buckets: hours of today, days of the week, seven-day blocks of
    // the month, months of the year.
    static QList<DateRange> chartRanges(PeriodFilter period, const QDateTime& now)
    {
        const QDate today = now.date();
        QList<DateRange> ranges;
        const auto days = [&](QDate a, QDate b) { ranges.append({ a.startOfDay(), b.startOfDay() }); };
        switch (period) {
        case PeriodFilter::today:
            for (int back = 5; back >= 0; --back) {
                // Six hourly buckets ending with the current hour, all on today's date. At 21:00
                // they run from 16:00 to 22:00; at 03:00 the first start wraps to (3 - 5 + 24) %
                // 24 = 22.
                const QDateTime start(today, QTime((now.time().hour() - back + 24) % 24, 0));
                ranges.append({ start, start.addSecs(3600) });
            }
            break;
        case PeriodFilter::thisWeek:
            for (int d = 0; d < 7; ++d)
                days(today.addDays(1 - today.dayOfWeek() + d), today.addDays(2 - today.dayOfWeek() + d));
            break;
        case PeriodFilter::thisMonth:
            // Blocks of days 1-7, 8-14, 15-21, 22-28 and 29 onward, only those already begun. The
            // last block ends 31 days after the 1st, so on 2024-02-29 it runs from 29 February to
            // 3 March.
            for (int i = 1; i <= 5 && 7 * i - 6 <= today.day(); ++i)
                days(QDate(today.year(), today.month(), 1).addDays(7 * i - 7),
                     QDate(today.year(), today.month(), 1).addDays(qMin(7 * i, 31)));
            break;
        default:
            // Months from January to the current one, or all twelve for all time; on 2025-03-30,
            // this year gives January to March.
            for (int m = 1; m <= (period == PeriodFilter::allTime ? 12 : today.month()); ++m)
                days(QDate(today.year(), m, 1), QDate(today.year(), m, 1).addMonths(1));
        }
        return ranges;
    }

    // The repository over the helper in use (a reopened file has a new one).
    TransactionRepository& r() { return reopened ? *reopened : repo; }
    void reopen()
    {
        database_.reopen();
        reopened = std::make_unique<TransactionRepository>(db(), [this] { return now; });
        execSql("PRAGMA synchronous = OFF");
    }

    // Null until reopen is called, so r() uses the fixture's repo until then.
    std::unique_ptr<TransactionRepository> reopened;
    // A fixed seed, so the random history is the same on every run.
    std::mt19937 random { 20261216 };
    // Ids of documents the history has made and not deleted; anyId draws from these.
    QStringList ids;
    int lineNumber = 0;
};

TEST_F(KeptReportSumsTest, EqualTheSumsOverTheRowsThroughARandomHistoryAndAfterARebuild)
{
    // 1500 steps, with a full check after steps 500, 1000 and 1500.
    for (int step = 1; step <= 1500; ++step) {
        randomStep();
        if (step % 500 == 0)
            expectKeptEqualRows(qPrintable(QStringLiteral("after step %1").arg(step)));
        // Stops at the first failing check, so a wrong sum is not buried under thousands of later
        // failures.
        if (HasFailure())
            return;
    }
    // Guards against a history too thin to test anything: some sales must exist and more than 20
    // product-year rows must be kept.
    ASSERT_GT(r().getReportStats(PeriodFilter::allTime).result().totalSales.rupees(), 0.0);
    ASSERT_GT(countRows("kept_product_years"), 20);

    // A file without the kept sums (an older one, or one put back by a restore) fills them from
    // its rows when it opens, and keeps them from then on.
    db().runSync([](QSqlDatabase& d) {
        Sql::exec(d, "DROP TRIGGER kept_product_sums_after_line_insert");
        Sql::exec(d, "DROP TABLE kept_day_sums");
    });
    // Reopening should fill the dropped sums again from the rows, so the same checks must hold
    // before and after 300 more random writes.
    reopen();
    expectKeptEqualRows("after the rebuild");
    for (int step = 1; step <= 300; ++step)
        randomStep();
    expectKeptEqualRows("after the rebuild and more writes");
}

TEST_F(KeptReportSumsTest, DaysAreLocalDaysAcrossClockChanges)
{
    // London moves its clocks on 30 March and 26 October 2025; Santiago skips the midnight that
    // would begin 7 September 2025, so that day begins at 01:00.
    const struct {
        const char* zone;
        const char* times[4];
        const char* clock;
    } cases[] = {
        { "Europe/London",
          { "2025-03-29T23:59:59.999", "2025-03-30T00:00:00.000", "2025-03-30T03:30:00.000", "2025-03-31T00:00:00.000" },
          "2025-03-30T12:00:00.000" },
        { "Europe/London",
          { "2025-10-25T23:59:59.999", "2025-10-26T01:30:00.000", "2025-10-26T23:59:59.999", "2025-10-27T00:00:00.000" },
          "2025-10-26T12:00:00.000" },
        { "America/Santiago",
          { "2025-09-06T23:59:59.999", "2025-09-07T01:00:00.000", "2025-09-07T23:59:59.500", "2025-09-08T00:00:00.000" },
          "2025-09-07T12:00:00.000" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        InZone zone(c.zone);
        execSql("DELETE FROM transactions");
        // Amounts are 1, 2, 4 and 8, so each total names exactly which sales were counted: 2 + 4
        // means only the second and third, those on the clock's local day.
        double amount = 1;
        for (const char* time : c.times) {
            AppTransaction sale = document(TransactionType::sale, amount, amount);
            sale.items = { line("tea", 1, amount) };
            // store is given the local time of each sale, read while the zone is in force.
            store(sale, at(QString::fromLatin1(time)));
            amount *= 2;
        }
        now = at(QString::fromLatin1(c.clock));
        EXPECT_EQ(r().getReportStats(PeriodFilter::today).result().totalSales.rupees(), 2 + 4);
        EXPECT_EQ(r().getHomeStats(PeriodFilter::today).result().received.rupees(), 2 + 4);
        const QList<SalesReportItem> sales = r().getSalesReport(PeriodFilter::today).result();
        ASSERT_EQ(sales.size(), 1);
        EXPECT_EQ(sales[0].revenue.rupees(), 2 + 4);
        // From 24 hours before now until now. For London in March this runs from 29 March 12:00 to
        // 30 March 12:00, taking the 23:59:59.999 sale, the midnight one and the 03:30 one: 1 + 2
        // + 4 = 7.
        const auto custom = DateRange { now.addDays(-1), now };
        EXPECT_EQ(r().getReportStats(PeriodFilter::custom, custom).result().totalSales.rupees(), 1 + 2 + 4);
    }
}

} // namespace

// A period's whole months and years are read from the kept sums, not from the lines: with the
// lines of those months gone behind the sums' back, their sales still count; only the days at
// the edges are read from the lines.
TEST_F(KeptReportSumsTest, WholeMonthsAndYearsComeFromTheKeptSums)
{
    // Each sale has its own product, so the report's product names show which sales a period
    // counted.
    now = at("2026-03-10T12:00:00.000");
    const struct {
        const char* when;
        const char* product;
    } sales[] = { { "2021-03-09T18:00:00.000", "before" },  { "2021-03-20T10:00:00.000", "edge days" },
                  { "2021-06-15T10:00:00.000", "month 2021" }, { "2023-07-01T10:00:00.000", "year 2023" },
                  { "2026-01-05T10:00:00.000", "january" },  { "2026-03-02T10:00:00.000", "this month" } };
    for (const auto& sale : sales) {
        AppTransaction t = document(TransactionType::sale, 10, 10);
        t.items = { line(QLatin1String(sale.product)) };
        store(t, at(sale.when));
    }
    // Set again after the stores, so the reports below are read at this clock.
    now = at("2026-03-10T12:00:00.000");
    // With the delete trigger gone, deleting these lines leaves the kept sums as they were, so
    // their sales can only be counted from those sums.
    execSql("DROP TRIGGER kept_product_sums_after_line_delete");
    execSql("DELETE FROM transaction_items WHERE product_name IN ('month 2021', 'year 2023', 'january')");

    const struct {
        PeriodFilter period;
        std::optional<DateRange> custom;
        QStringList listed;
    } cases[] = {
        { PeriodFilter::thisYear, std::nullopt, { "january", "this month" } },
        { PeriodFilter::custom, DateRange { at("2021-03-10T00:00:00.000"), at("2026-03-10T00:00:00.000") },
          { "edge days", "january", "month 2021", "this month", "year 2023" } },
        { PeriodFilter::allTime, std::nullopt, { "before", "edge days", "january", "month 2021", "this month", "year 2023" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(label(c.period).toStdString());
        QStringList names;
        // The fixture's repo is used directly, since this test never reopens; the category is left
        // empty.
        for (const SalesReportItem& item : repo.getSalesReport(c.period, std::nullopt, c.custom).result())
            names << item.productName;
        names.sort();
        EXPECT_EQ(names, c.listed);
    }
}
