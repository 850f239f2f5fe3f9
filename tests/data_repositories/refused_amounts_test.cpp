/*
 * Checks that the transaction and product repositories refuse NaN, infinite and too-large amounts
 * and quantities with a DatabaseError whose text names the field, and that every refused write
 * leaves the stored rows as they were. SetUp stores one product "tea" and one pending sale "sale".
 * saleWith and teaWith start from valid values and let a lambda spoil one field. allStoredRows
 * takes a text snapshot of three tables before the cases, and each case is compared against it. A
 * second test checks which texts Money::parse reads as amounts.
 */
#include "core/utils/money.h"
#include "data/database/database_error.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "support/temp_database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The stored rows of both tables as text, to see that a refused write changed nothing.
QString allStoredRows(DatabaseHelper& db)
{
    // Each value is followed by '|' and each row by a newline, so a change to any listed column
    // changes the text, updated_at included.
    return db.runSync([](QSqlDatabase& d) {
        QString rows;
        // Every query orders by id so two snapshots of unchanged tables give the same text.
        for (const char* sql : { "SELECT id, total_amount, paid_amount, updated_at FROM transactions ORDER BY id",
                                 "SELECT price, gst_amount, total, quantity FROM transaction_items ORDER BY id",
                                 "SELECT id, price, buy_price, stock, min_stock, updated_at FROM products ORDER BY id" }) {
            QSqlQuery q(d);
            q.exec(QString::fromLatin1(sql));
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    rows += q.value(i).toString() + QLatin1Char('|');
                rows += QLatin1Char('\n');
            }
        }
        return rows;
    });
}

class RefusedAmountsTest : public TempDatabaseTest {
protected:
    // These rows are the targets of the payment, refund, product edit and stock cases, which name
    // "sale" and "tea" by id.
    void SetUp() override
    {
        Product tea;
        tea.id = "tea";
        tea.name = "Tea";
        tea.price = Money::fromRupees(100);
        tea.stock = 5;
        products.insertProduct(tea).waitForFinished();
        AppTransaction sale;
        sale.id = "sale";
        sale.type = TransactionType::sale;
        sale.status = TransactionStatus::pending;
        sale.totalAmount = Money::fromRupees(100);
        sale.paidAmount = Money::fromRupees(40);
        transactions.insertTransaction(sale).waitForFinished();
    }

    // The valid sale has one line where price 100 plus GST 18 gives a line total of 118, which
    // matches the document total.
    static AppTransaction saleWith(const std::function<void(AppTransaction&, TransactionItem&)>& change)
    {
        AppTransaction sale;
        sale.type = TransactionType::sale;
        sale.totalAmount = Money::fromRupees(118);
        TransactionItem item;
        item.productId = "tea";
        item.productName = "Tea";
        item.quantity = 1;
        item.price = Money::fromRupees(100);
        item.gstAmount = Money::fromRupees(18);
        item.total = Money::fromRupees(118);
        // The change runs before the item is copied into sale.items, so edits to the item reach
        // the stored line.
        change(sale, item);
        sale.items = { item };
        return sale;
    }

    // The seeded id is kept so that updateProduct edits the existing "tea" row.
    static Product teaWith(const std::function<void(Product&)>& change)
    {
        Product tea;
        tea.id = "tea";
        tea.name = "Tea";
        tea.price = Money::fromRupees(100);
        tea.stock = 5;
        change(tea);
        return tea;
    }

    // A fixed time is given to both repositories so the updated_at values they write repeat from
    // run to run.
    QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(10, 0));
    TransactionRepository transactions { db(), [this] { return now; } };
    ProductRepository products { db(), [this] { return now; } };
};

TEST_F(RefusedAmountsTest, NonFiniteAndHugeNumbersAreRefusedNamingTheFieldAndStoreNothing)
{
    struct Case {
        const char* what;
        const char* field; // the error names it
        std::function<QFuture<void>()> write;
    };
    using T = AppTransaction;
    using I = TransactionItem;
    auto self = this;
    auto sale = [self](std::function<void(T&, I&)> change) {
        return [self, change] { return QFuture<void>(self->transactions.insertTransaction(saleWith(change))); };
    };
    // An insert case gets the id "coffee" so it cannot collide with the seeded "tea", and only the
    // bad value can be the reason it is refused.
    auto product = [self](std::function<void(Product&)> change, bool update) {
        return [self, change, update] {
            return update ? self->products.updateProduct(teaWith(change))
                          : QFuture<void>(self->products.insertProduct(teaWith([&](Product& p) {
                                change(p);
                                p.id = "coffee";
                            })));
        };
    };
    // 0 * inf is NaN under IEEE rules, so that case is another NaN line total; the huge cases lie
    // beyond what is accepted, while Money::maxAmount itself is stored at the end.
    const Case cases[] = {
        { "NaN total", "total amount", sale([](T& t, I&) { t.totalAmount = Money::fromRupees(nan); }) },
        { "infinite paid", "paid amount", sale([](T& t, I&) { t.paidAmount = Money::fromRupees(inf); }) },
        { "paid of 1e17", "paid amount", sale([](T& t, I&) { t.paidAmount = Money::fromRupees(1e17); }) },
        { "NaN line price", "price", sale([](T&, I& i) { i.price = Money::fromRupees(nan); }) },
        { "NaN line total (0 x inf)", "line total", sale([](T&, I& i) { i.total = Money::fromRupees(0 * inf); }) },
        { "huge GST amount", "GST amount", sale([](T&, I& i) { i.gstAmount = Money::fromRupees(-2e13); }) },
        { "NaN quantity", "quantity", sale([](T&, I& i) { i.quantity = nan; }) },
        { "NaN discount", "discount amount", sale([](T&, I& i) { i.discountAmount = Money::fromRupees(nan); }) },
        { "NaN payment", "paid amount", [self] { return self->transactions.updatePaidAmount("sale", Money::fromRupees(nan)); } },
        { "huge payment", "paid amount", [self] { return self->transactions.updatePaidAmount("sale", Money::fromRupees(1e14)); } },
        { "NaN refund", "refund", [self] { return self->transactions.applyRefundToTransaction("sale", Money::fromRupees(nan)); } },
        { "infinite refund", "refund", [self] { return self->transactions.applyRefundToTransaction("sale", Money::fromRupees(-inf)); } },
        { "new product, NaN price", "price", product([](Product& p) { p.price = Money::fromRupees(nan); }, false) },
        { "edit, huge price", "price", product([](Product& p) { p.price = Money::fromRupees(1e15); }, true) },
        { "edit, NaN buy price", "buy price", product([](Product& p) { p.buyPrice = Money::fromRupees(nan); }, true) },
        { "edit, NaN minimum", "minimum stock", product([](Product& p) { p.minStock = nan; }, true) },
        { "NaN stock", "stock", [self] { return self->products.updateStock("tea", nan); } },
        { "NaN stock change", "stock change", [self] { return self->products.adjustStock("tea", nan); } },
    };
    // One snapshot serves every case because no refused write may store anything.
    const QString before = allStoredRows(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only exceptions raised while waiting are caught; one thrown while the write is being
        // started would end the test.
        QFuture<void> write = c.write();
        try {
            // The test needs waiting to rethrow the DatabaseError the write failed with; finishing
            // normally means the bad value was accepted.
            write.waitForFinished();
            ADD_FAILURE() << "stored";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(c.field))) << error.what();
        }
        // The comparison runs after each case, so a partial write shows up under that case's
        // trace.
        EXPECT_EQ(allStoredRows(db()), before);
    }

    // The edges that are still amounts are stored as given.
    transactions.updatePaidAmount("sale", Money::fromRupees(Money::maxAmount)).waitForFinished();
    // Money::maxAmount is the largest amount accepted, and it must read back unchanged.
    products.updateProduct(teaWith([](Product& p) { p.price = Money::fromRupees(Money::maxAmount); })).waitForFinished();
    EXPECT_EQ(transactions.getTransaction("sale").result()->paidAmount.rupees(), Money::maxAmount);
    EXPECT_EQ(products.getProduct("tea").result()->price.rupees(), Money::maxAmount);
}

// 1e13 and -1e13 are read, but 10000000000000.01, one paisa past that, is not, so the limit holds
// at 1e13 rupees in both signs and includes it; " 99.5 " shows that surrounding spaces are
// allowed.
TEST(MoneyParse, AmountsBeyondWhatPaiseHoldAreUnreadable)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        { "1e17", std::nullopt }, { "-1e17", std::nullopt }, { "10000000000000.01", std::nullopt },
        { "nan", std::nullopt },  { "inf", std::nullopt },   { "1e13", 1e13 },
        { "-1e13", -1e13 },       { " 99.5 ", 99.5 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::parse(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
