#include "transaction_fixture.h"

#include "data/database/sql.h"
#include "rules/kpi_selection.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// Customer c1 bought 10 pens (bought at 4) for 100, nothing paid, and an ink (bought at 20) for
// 50 with 35 paid: 115 to collect. Then one value of the pens' sale or of its line is changed by
// hand into something no reader can take.
// A document that cannot be read enters no figure, its lines with it: 15 to collect, 35 received,
// sales of 50. A line that cannot be read enters no product figure: the ink alone, 50 of revenue
// at a cost of 20, against 150 at 60 (the same gross margin, 60 %).
struct UnreadableCase {
    const char* name;
    const char* change; // ? is the pens' sale
    const char* marked; // the column its list marks
    bool documentOut;
    bool lineOut;

    // Failure output names the case, not its bytes.
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

const UnreadableCase unreadableCases[] = {
    { "TotalAsText", "UPDATE transactions SET total_amount = 'abc' WHERE id = ?", "total_amount", true, true },
    { "PaidAsEmptyText", "UPDATE transactions SET paid_amount = '' WHERE id = ?", "paid_amount", true, true },
    { "InfiniteTotal", "UPDATE transactions SET total_amount = 1e400 WHERE id = ?", "total_amount", true, true },
    { "InfinitePaid", "UPDATE transactions SET paid_amount = -1e400 WHERE id = ?", "paid_amount", true, true },
    { "TotalBeyondAnyAmount", "UPDATE transactions SET total_amount = 1e300 WHERE id = ?", "total_amount", true, true },
    { "AKindTheProgramDoesNotKnow", "UPDATE transactions SET type = 'GIFT' WHERE id = ?", "type", true, true },
    { "QuantityAsText", "UPDATE transaction_items SET quantity = 'abc' WHERE transaction_id = ?", "quantity", false, true },
    { "InfiniteLineTotal", "UPDATE transaction_items SET total = 1e400 WHERE transaction_id = ?", "total", false, true },
    { "PriceAsText", "UPDATE transaction_items SET price = 'ten' WHERE transaction_id = ?", "price", false, true },
};

class UnreadableFiguresTest : public TransactionRepositoryTest, public ::testing::WithParamInterface<UnreadableCase> {
protected:
    void SetUp() override
    {
        for (const auto& [id, buy] : { std::pair { "pen", 4.0 }, std::pair { "ink", 20.0 } })
            execSql("INSERT INTO products (id, name, price, buy_price, stock, min_stock, created_at, updated_at) "
                    "VALUES (?, ?, ?, ?, 100, 0, '2025-01-01T00:00:00.000', '2025-01-01T00:00:00.000')",
                    { id, id, buy * 2, buy });
        AppTransaction pens = document(TransactionType::sale, 100, 0, TransactionStatus::pending, "c1");
        pens.items = { item("pen", 10, 10) };
        pensId = store(pens, at("2025-03-07T09:00:00.000")).id;
        AppTransaction ink = document(TransactionType::sale, 50, 35, TransactionStatus::pending, "c1");
        ink.items = { item("ink", 1, 50) };
        inkId = store(ink, at("2025-03-07T09:30:00.000")).id;
        now = at("2025-03-07T18:00:00.000");
    }

    static TransactionItem item(const QString& product, double quantity, double price)
    {
        TransactionItem i;
        i.productId = product;
        i.productName = product;
        i.quantity = quantity;
        i.price = Money::fromRupees(price);
        i.total = Money::fromRupees(quantity * price);
        return i;
    }

    // What the figures read through `repository`, and what the lists show.
    struct Read {
        HomeStats home;
        ReportStats report;
        double revenue = 0, cogs = 0;      // all of the P&L, all time (kept) and today (the lines)
        double revenueToday = 0, cogsToday = 0;
        CustomerStats party;
        QStringList toCollect;            // the list's rows
        double toCollectTotal = 0;        // its total
        double figureTotal = 0;
    };

    Read read(TransactionRepository& r)
    {
        Read got;
        got.home = r.getHomeStats(PeriodFilter::today).result();
        got.report = r.getReportStats(PeriodFilter::today).result();
        for (const PLReportItem& p : r.getPLReport(PeriodFilter::allTime).result()) {
            got.revenue += p.revenue.rupees();
            got.cogs += p.cogs.rupees();
        }
        for (const PLReportItem& p : r.getPLReport(PeriodFilter::today).result()) {
            got.revenueToday += p.revenue.rupees();
            got.cogsToday += p.cogs.rupees();
        }
        got.party = r.getCustomerStats(QStringLiteral("c1")).result();
        TransactionListQuery query;
        query.figure = KpiType::toCollect;
        const TransactionPage page = r.getTransactionPage(query, std::nullopt, PageSide::olderThan, 100, true).result();
        for (const AppTransaction& t : page.rows)
            got.toCollect << t.id;
        got.toCollectTotal = page.total.value_or(Money::fromRupees(-1)).rupees();
        got.figureTotal = r.getFigureTotal(KpiType::toCollect).result().rupees();
        return got;
    }

    QString pensId, inkId;
};

TEST_P(UnreadableFiguresTest, LeaveTheirRowOutOfEveryFigureAndAreMarkedInTheLists)
{
    const UnreadableCase& c = GetParam();
    const Read before = read(repo);
    EXPECT_EQ(before.home, (HomeStats { Money::fromRupees(35), Money::fromRupees(115), Money::fromRupees(0) }));
    EXPECT_EQ(before.toCollect, (QStringList { inkId, pensId }));
    EXPECT_DOUBLE_EQ(before.cogs, 60);

    execSql(c.change, { pensId });
    std::unique_ptr<TransactionRepository> reopened;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "kept by the triggers" : "filled afresh from the rows");
        TransactionRepository& r = pass == 0 ? repo : *reopened;
        const Read got = read(r);
        const double toCollect = c.documentOut ? 15 : 115;
        EXPECT_EQ(got.home, (HomeStats { Money::fromRupees(35), Money::fromRupees(toCollect), Money::fromRupees(0) }));
        EXPECT_EQ(got.report.totalSales.rupees(), c.documentOut ? 50 : 150);
        EXPECT_EQ(got.report.received.rupees(), 35);
        EXPECT_EQ(got.report.toCollect.rupees(), toCollect);
        EXPECT_EQ(got.party, (CustomerStats { Money::fromRupees(35), Money::fromRupees(toCollect), Money::fromRupees(0) }));
        EXPECT_EQ(got.toCollect, (c.documentOut ? QStringList { inkId } : QStringList { inkId, pensId }));
        EXPECT_EQ(got.toCollectTotal, toCollect);
        EXPECT_EQ(got.figureTotal, toCollect);
        // The gross margin reads (revenue - cost) / revenue: 60 % with the ink alone as with both.
        EXPECT_EQ(got.revenue, c.lineOut ? 50 : 150);
        EXPECT_EQ(got.cogs, c.lineOut ? 20 : 60);
        EXPECT_EQ(got.revenueToday, got.revenue);
        EXPECT_EQ(got.cogsToday, got.cogs);

        // The party's list shows both documents, the changed one marked, and the rule over the
        // lists' records selects what the kept sums list.
        TransactionListQuery party;
        party.partyId = QStringLiteral("c1");
        const TransactionPage page = r.getTransactionPage(party, std::nullopt, PageSide::olderThan, 10).result();
        ASSERT_EQ(page.rows.size(), 2);
        EXPECT_EQ(page.rows[0].id, inkId);
        EXPECT_TRUE(page.rows[0].unreadableColumns.isEmpty());
        EXPECT_TRUE(page.rows[0].items.value(0).unreadableColumns.isEmpty());
        const AppTransaction& pens = page.rows[1];
        const QStringList marked = c.lineOut && !c.documentOut ? pens.items.value(0).unreadableColumns
                                                               : pens.unreadableColumns;
        EXPECT_EQ(marked, QStringList { c.marked });
        EXPECT_EQ(pens.entersFigures(), !c.documentOut);
        EXPECT_EQ(pens.items.value(0).entersFigures(), !c.lineOut || c.documentOut);
        // The document read alone, as a page opens it, is the row its list shows.
        EXPECT_EQ(r.getTransaction(pensId).result(), pens);
        const QList<AppTransaction> all = r.getAllTransactions().result();
        QStringList selected;
        for (qsizetype i : selectKpiTransactions(KpiType::toCollect, all))
            selected << all[i].id;
        EXPECT_EQ(selected, got.toCollect);

        if (pass == 0) {
            // The kept sums refill when the file opens without them.
            db().runSync([](QSqlDatabase& d) {
                for (const char* table : { "kept_balances", "kept_day_sums", "kept_product_totals", "kept_party_sums" })
                    Sql::exec(d, QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
            });
            database_.reopen();
            reopened = std::make_unique<TransactionRepository>(db(), [this] { return now; });
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, UnreadableFiguresTest, ::testing::ValuesIn(unreadableCases),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// What the lists read of a document or a line whose stored value its column cannot hold: a
// line's quantity of nothing or beyond any amount, a document of no kind.
struct UnreadableValueCase {
    const char* name;
    const char* change; // ? is the pens' sale
    QVariant value;
    const char* marked;
    bool onLine;
};

const UnreadableValueCase unreadableValueCases[] = {
    { "NoQuantity", "UPDATE transaction_items SET quantity = ? WHERE transaction_id = ?", 0, "quantity", true },
    { "NegativeQuantity", "UPDATE transaction_items SET quantity = ? WHERE transaction_id = ?", -1, "quantity", true },
    { "QuantityBeyondAnyAmount", "UPDATE transaction_items SET quantity = ? WHERE transaction_id = ?",
      QVariant(std::numeric_limits<qint64>::max()), "quantity", true },
    { "PriceBeyondAnyAmount", "UPDATE transaction_items SET price = ? WHERE transaction_id = ?",
      QVariant(std::numeric_limits<qint64>::max()), "price", true },
    { "DiscountBeyondAnyAmount", "UPDATE transaction_items SET discount_amount = ? WHERE transaction_id = ?", 1e300,
      "discount_amount", true },
    { "GstAsText", "UPDATE transaction_items SET gst_percent = ? WHERE transaction_id = ?", "abc", "gst_percent", true },
    { "NegativePrice", "UPDATE transaction_items SET price = ? WHERE transaction_id = ?", -10, "price", true },
    { "NoKind", "UPDATE transactions SET type = ? WHERE id = ?", "", "type", false },
};

class UnreadableValuesTest : public UnreadableFiguresTest {};

TEST_F(UnreadableValuesTest, AreMarkedInThePartysListAndLeaveTheirFiguresOut)
{
    for (const UnreadableValueCase& c : unreadableValueCases) {
        SCOPED_TRACE(c.name);
        for (const char* table : { "transaction_items", "transactions", "products" })
            execSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), {});
        SetUp();
        execSql(c.change, { c.value, pensId });
        TransactionListQuery party;
        party.partyId = QStringLiteral("c1");
        const TransactionPage page = repo.getTransactionPage(party, std::nullopt, PageSide::olderThan, 10).result();
        ASSERT_EQ(page.rows.size(), 2);
        const AppTransaction& pens = page.rows[1];
        ASSERT_EQ(pens.id, pensId);
        EXPECT_EQ(c.onLine ? pens.items.value(0).unreadableColumns : pens.unreadableColumns, QStringList { c.marked });
        EXPECT_EQ(pens.entersFigures(), c.onLine);
        // A discount or GST the SQL figures cannot read keeps the line out of the C++ ones too.
        EXPECT_EQ(pens.items.value(0).entersFigures(), !c.onLine);
        EXPECT_EQ(repo.getTransaction(pensId).result(), pens);
        // The figures the lists make from these records leave out a document of no kind.
        const QList<AppTransaction> all = repo.getAllTransactions().result();
        QStringList selected;
        for (qsizetype i : selectKpiTransactions(KpiType::toCollect, all))
            selected << all[i].id;
        const QStringList collected = c.onLine ? QStringList { inkId, pensId } : QStringList { inkId };
        EXPECT_EQ(selected, collected);
    }
}

} // namespace
