// Every money figure read over one small shop, after one stored value is altered by hand: the
// figures of the documents (dashboard, Overview, To Collect, the party) and of the lines (P&L,
// Sales, Top Products) move by exactly what the altered row gave, and agree with each other.
#include "transaction_fixture.h"

#include "core/utils/formatters.h"
#include "data/database/sql.h"
#include "data/repositories/product_repository.h"
#include "rules/kpi_selection.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

// The shop: customer c1 bought 10 pens (bought at 4) for 100 today, nothing paid, and an ink
// (bought at 20) for 50 with 35 paid; in February a walk-in bought 2 inks for 100, paid whole.
struct ShopFigures {
    HomeStats home;            // today
    ReportStats today, allTime;
    CustomerStats party;       // c1
    QStringList toCollect;     // the list's rows
    double toCollectTotal = 0; // the list's total
    double figureTotal = 0;    // its header
    // Per period (today, this year, 2024-2025 by whole years, all time): the P&L's revenue and
    // cost, the Sales report's revenue and the Top Products' revenue.
    QList<double> products;
};

void expectSame(const ShopFigures& got, const ShopFigures& want)
{
    EXPECT_EQ(got.home, want.home);
    EXPECT_EQ(got.today, want.today);
    EXPECT_EQ(got.allTime, want.allTime);
    EXPECT_EQ(got.party, want.party);
    EXPECT_EQ(got.toCollect, want.toCollect);
    EXPECT_EQ(got.toCollectTotal, want.toCollectTotal);
    EXPECT_EQ(got.figureTotal, want.figureTotal);
    EXPECT_EQ(got.products, want.products);
}

class ShopFiguresTest : public TransactionRepositoryTest {
protected:
    void SetUp() override
    {
        for (const auto& [id, buy] : { std::pair { "pen", 4.0 }, std::pair { "ink", 20.0 } })
            execSql("INSERT INTO products (id, name, price, buy_price, stock, min_stock, created_at, updated_at) "
                    "VALUES (?, ?, ?, ?, 100, 0, '2025-01-01T00:00:00.000', '2025-01-01T00:00:00.000')",
                    { id, id, buy * 2, buy });
        AppTransaction walkIn = document(TransactionType::sale, 100, 100);
        walkIn.items = { item("ink", 2, 50) };
        store(walkIn, at("2025-02-10T11:00:00.000"));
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

    ShopFigures read(TransactionRepository& r)
    {
        ShopFigures got;
        got.home = r.getHomeStats(PeriodFilter::today).result();
        got.today = r.getReportStats(PeriodFilter::today).result();
        got.allTime = r.getReportStats(PeriodFilter::allTime).result();
        got.party = r.getCustomerStats(QStringLiteral("c1")).result();
        TransactionListQuery query;
        query.figure = KpiType::toCollect;
        const TransactionPage page = r.getTransactionPage(query, std::nullopt, PageSide::olderThan, 100, true).result();
        for (const AppTransaction& t : page.rows)
            got.toCollect << t.id;
        got.toCollectTotal = page.total.value_or(Money::fromRupees(-1)).rupees();
        got.figureTotal = r.getFigureTotal(KpiType::toCollect).result().rupees();
        const DateRange years { QDate(2024, 1, 1).startOfDay(), QDate(2026, 1, 1).startOfDay() };
        for (const auto& [period, days] :
             { std::pair { PeriodFilter::today, std::optional<DateRange>() },
               std::pair { PeriodFilter::thisYear, std::optional<DateRange>() },
               std::pair { PeriodFilter::custom, std::optional<DateRange>(years) },
               std::pair { PeriodFilter::allTime, std::optional<DateRange>() } }) {
            double revenue = 0, cogs = 0, sales = 0, top = 0;
            for (const PLReportItem& p : r.getPLReport(period, std::nullopt, days).result()) {
                revenue += p.revenue.rupees();
                cogs += p.cogs.rupees();
            }
            for (const SalesReportItem& s : r.getSalesReport(period, std::nullopt, days).result())
                sales += s.revenue.rupees();
            for (const TopProduct& t : r.getTopProducts(period, days).result())
                top += t.revenue.rupees();
            got.products << revenue << cogs << sales << top;
        }
        return got;
    }

    // The shop's figures with the pens' sale (documentIn) and its line (lineIn) counted or not.
    ShopFigures expected(bool documentIn, bool lineIn) const
    {
        const double toCollect = documentIn ? 115 : 15;
        ShopFigures want;
        want.home = { Money::fromRupees(35), Money::fromRupees(toCollect), Money::fromRupees(0) };
        want.today = { Money::fromRupees(documentIn ? 150.0 : 50.0), Money::fromRupees(0), Money::fromRupees(35), Money::fromRupees(0), Money::fromRupees(toCollect), Money::fromRupees(0), Money::fromRupees(35) };
        want.allTime = { Money::fromRupees(documentIn ? 250.0 : 150.0), Money::fromRupees(0), Money::fromRupees(135), Money::fromRupees(0), Money::fromRupees(toCollect), Money::fromRupees(0), Money::fromRupees(135) };
        want.party = { Money::fromRupees(35), Money::fromRupees(toCollect), Money::fromRupees(0) };
        want.toCollect = documentIn ? QStringList { inkId, pensId } : QStringList { inkId };
        want.toCollectTotal = toCollect;
        want.figureTotal = toCollect;
        const double pensRevenue = lineIn ? 100 : 0, pensCost = lineIn ? 40 : 0;
        const auto period = [&](double revenue, double cogs) {
            want.products << revenue + pensRevenue << cogs + pensCost << revenue + pensRevenue << revenue + pensRevenue;
        };
        period(50, 20);   // today: the ink of c1
        period(150, 60);  // this year, with February's inks
        period(150, 60);  // 2024 and 2025, whole years
        period(150, 60);  // all time
        return want;
    }

    // The repository over the file opened again, its kept sums checked (and filled where they fail).
    TransactionRepository& reopened()
    {
        database_.reopen();
        again = std::make_unique<TransactionRepository>(db(), [this] { return now; });
        return *again;
    }

    QString pensId, inkId;
    std::unique_ptr<TransactionRepository> again;
};

// One stored value of the pens' sale or of its line altered. A document that cannot be read
// enters no figure, its lines with it; a line that cannot be read enters no product figure.
struct AlteredShopValue {
    const char* name;
    const char* change; // ? is the pens' sale
    bool documentIn;
    bool lineIn;
};

const AlteredShopValue alteredShopValues[] = {
    { "TotalAsText", "UPDATE transactions SET total_amount = 'abc' WHERE id = ?", false, false },
    { "PaidAtTheLargestInteger", "UPDATE transactions SET paid_amount = 9223372036854775807 WHERE id = ?", false, false },
    { "IdNull", "UPDATE transactions SET id = NULL WHERE id = ?", false, false },
    { "IdAsBlob", "UPDATE transactions SET id = CAST(id AS BLOB) WHERE id = ?", false, false },
    { "QuantityZero", "UPDATE transaction_items SET quantity = 0 WHERE transaction_id = ?", true, false },
    { "QuantityNegative", "UPDATE transaction_items SET quantity = -10 WHERE transaction_id = ?", true, false },
    { "QuantityAtTheLargestInteger",
      "UPDATE transaction_items SET quantity = 9223372036854775807 WHERE transaction_id = ?", true, false },
    { "PriceNegative", "UPDATE transaction_items SET price = -10 WHERE transaction_id = ?", true, false },
    { "PriceBeyondAnyAmount", "UPDATE transaction_items SET price = 1e300 WHERE transaction_id = ?", true, false },
    { "LineTotalNegative", "UPDATE transaction_items SET total = -100 WHERE transaction_id = ?", true, false },
    { "GstAsText", "UPDATE transaction_items SET gst_amount = 'abc' WHERE transaction_id = ?", true, false },
    { "DiscountInfinite", "UPDATE transaction_items SET discount_amount = 1e400 WHERE transaction_id = ?", true, false },
    { "GstNull", "UPDATE transaction_items SET gst_percent = NULL, gst_amount = NULL WHERE transaction_id = ?", true,
      true },
};

class AlteredShopValueTest : public ShopFiguresTest, public ::testing::WithParamInterface<AlteredShopValue> { };

TEST_P(AlteredShopValueTest, EveryFigureLeavesOutExactlyWhatTheAlteredRowGave)
{
    const AlteredShopValue& c = GetParam();
    expectSame(read(repo), expected(true, true));
    execSql(c.change, { pensId });
    {
        SCOPED_TRACE("kept by the triggers");
        expectSame(read(repo), expected(c.documentIn, c.lineIn));
    }
    db().runSync([](QSqlDatabase& d) {
        for (const char* table : { "kept_balances", "kept_day_sums", "kept_product_totals", "kept_party_sums" })
            Sql::exec(d, QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    });
    SCOPED_TRACE("filled afresh from the rows");
    expectSame(read(reopened()), expected(c.documentIn, c.lineIn));
}

INSTANTIATE_TEST_SUITE_P(Values, AlteredShopValueTest, ::testing::ValuesIn(alteredShopValues),
                         [](const ::testing::TestParamInfo<AlteredShopValue>& info) { return std::string(info.param.name); });

// One kept table lost or altered as a repaired or hand-edited file may hold it: the open finds
// it and fills it again, and every figure reads as before.
struct AlteredKeptTable {
    const char* name;
    const char* change;
};

const AlteredKeptTable alteredKeptTables[] = {
    { "BalancesLost", "DELETE FROM kept_balances" },
    { "BalanceAtTheLargestInteger", "UPDATE kept_balances SET sale_total = 9223372036854775807" },
    { "BalanceAsText", "UPDATE kept_balances SET sale_total = 'abc'" },
    { "BalanceAsReal", "UPDATE kept_balances SET sale_paid = 3500.5" },
    { "DaySumsLost", "DELETE FROM kept_day_sums" },
    { "DaySumAsText", "UPDATE kept_day_sums SET sale_paid = 'abc'" },
    { "DaySumBeyondAnyAmount", "UPDATE kept_day_sums SET sale_total = 1e300" },
    { "ProductTotalsLost", "DELETE FROM kept_product_totals" },
    { "ProductTotalAtTheLargestInteger", "UPDATE kept_product_totals SET revenue = 9223372036854775807" },
    { "ProductMonthsLost", "DELETE FROM kept_product_months" },
    { "ProductMonthQuantityAsText", "UPDATE kept_product_months SET quantity = 'x'" },
    { "ProductYearsLost", "DELETE FROM kept_product_years" },
    { "ProductYearRevenueAsText", "UPDATE kept_product_years SET revenue = 'abc'" },
    { "PartySumsLost", "DELETE FROM kept_party_sums" },
    { "PartyDuesAsText", "UPDATE kept_party_sums SET dues = 'abc'" },
    { "OwingDocumentsLost", "DELETE FROM kept_owing_documents" },
};

class AlteredKeptTableTest : public ShopFiguresTest, public ::testing::WithParamInterface<AlteredKeptTable> { };

TEST_P(AlteredKeptTableTest, TheOpenFillsItAgainAndNoFigureMoves)
{
    const ShopFigures before = read(repo);
    expectSame(before, expected(true, true));
    execSql(QLatin1String(GetParam().change));
    expectSame(read(reopened()), before);
}

INSTANTIATE_TEST_SUITE_P(Values, AlteredKeptTableTest, ::testing::ValuesIn(alteredKeptTables),
                         [](const ::testing::TestParamInfo<AlteredKeptTable>& info) { return std::string(info.param.name); });

// One stored value of the pen (price 8, buy price 4, stock 100) altered: the inventory lists it
// with the value marked, and only the figures that use the value leave it out. A buy price that
// cannot be read leaves the pen's cost unknown, never 0.
struct AlteredProductValue {
    const char* name;
    const char* change;
    const char* marked;
    double stockValue;       // of the pen
    double potentialRevenue; // of the pen
};

const AlteredProductValue alteredProductValues[] = {
    { "StockAtTheLargestInteger", "UPDATE products SET stock = 9223372036854775807 WHERE id = 'pen'", "stock", 0, 0 },
    { "StockAsText", "UPDATE products SET stock = 'abc' WHERE id = 'pen'", "stock", 0, 0 },
    { "PriceBeyondAnyAmount", "UPDATE products SET price = 1e300 WHERE id = 'pen'", "price", 400, 0 },
    { "PriceNegative", "UPDATE products SET price = -8 WHERE id = 'pen'", "price", 400, 0 },
    { "BuyPriceAsText", "UPDATE products SET buy_price = 'abc' WHERE id = 'pen'", "buy_price", 0, 800 },
    { "MinimumAsText", "UPDATE products SET min_stock = 'abc' WHERE id = 'pen'", "min_stock", 400, 800 },
    { "StockBelowZeroAfterAnOversale", "UPDATE products SET stock = -2 WHERE id = 'pen'", nullptr, -8, -16 },
};

class AlteredProductValueTest : public ShopFiguresTest, public ::testing::WithParamInterface<AlteredProductValue> { };

TEST_P(AlteredProductValueTest, LeavesOnlyTheFiguresThatUseTheValue)
{
    const AlteredProductValue& c = GetParam();
    execSql(QLatin1String(c.change));
    const QList<InventoryReportItem> items = repo.getInventoryReport().result();
    ASSERT_EQ(items.size(), 2);
    const InventoryReportItem& pen = items[1];
    ASSERT_EQ(pen.id, "pen");
    EXPECT_EQ(pen.unreadableColumns, c.marked ? QStringList { c.marked } : QStringList {});
    EXPECT_EQ(pen.stockValue().value_or(Money()).rupees(), c.stockValue);
    EXPECT_EQ(pen.potentialRevenue().value_or(Money()).rupees(), c.potentialRevenue);
    EXPECT_EQ(items[0].stockValue(), Money::fromRupees(2000));
    EXPECT_EQ(items[0].potentialRevenue(), Money::fromRupees(4000));

    // The pens sold today: their cost is known unless the buy price cannot be read.
    const bool costUnreadable = QLatin1String(c.marked ? c.marked : "") == QLatin1String("buy_price");
    for (const PLReportItem& p : repo.getPLReport(PeriodFilter::allTime).result()) {
        SCOPED_TRACE(p.productName.toStdString());
        EXPECT_EQ(p.costUnreadable, costUnreadable && p.productName == "pen");
        EXPECT_EQ(p.cogs.rupees(), p.productName == "ink" ? 60 : costUnreadable ? 0 : 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, AlteredProductValueTest, ::testing::ValuesIn(alteredProductValues),
                         [](const ::testing::TestParamInfo<AlteredProductValue>& info) { return std::string(info.param.name); });

// A stored price with digits below a paisa (never written by the program, but a restored or
// hand-edited file may hold one) shows the same on the inventory report and in the P&L's cost as
// on the product pages: each reads the stored value as the product list does, and the values are
// that price times the stock or the units sold.
TEST_F(ShopFiguresTest, APriceBelowAPaisaShowsAsTheProductPagesShowIt)
{
    const struct {
        double price;
        double buyPrice;
        double stock;
    } cases[] = { { 184.755, 129.325, 3 }, { 2.675, 1.005, 7 }, { 0.125, 604.975, 2.5 } };
    ProductRepository products(db());
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::number(c.buyPrice).toStdString());
        execSql("UPDATE products SET price = ?, buy_price = ?, stock = ? WHERE id = 'pen'", { c.price, c.buyPrice, c.stock });
        const Product pen = *products.getProduct(QStringLiteral("pen")).result();
        const InventoryReportItem item = repo.getInventoryReport().result().value(1);
        ASSERT_EQ(item.id, "pen");
        EXPECT_EQ(formatCurrency(item.buyPrice), formatCurrency(pen.buyPrice));
        EXPECT_EQ(formatCurrency(item.sellPrice), formatCurrency(pen.price));
        EXPECT_EQ(formatCurrency(*item.stockValue()), formatCurrency(pen.buyPrice.times(pen.stock)));
        EXPECT_EQ(formatCurrency(*item.potentialRevenue()), formatCurrency(pen.price.times(pen.stock)));
        const QList<PLReportItem> sold = repo.getPLReport(PeriodFilter::allTime).result();
        const auto pens = std::find_if(sold.begin(), sold.end(), [](const PLReportItem& p) { return p.productName == "pen"; });
        ASSERT_NE(pens, sold.end());
        EXPECT_EQ(formatCurrency(pens->cogs), formatCurrency(pen.buyPrice.times(pens->quantity)));
    }
}

} // namespace
