/*
 * Tests SalesDocuments against a temporary database. It covers recording payments, recording
 * returns (part, full, refused, all-zero, spread over lines, and undone when a stock write fails),
 * loading a sale with what went back, and converting a quotation into a sale. The fixture builds a
 * ProviderScope whose settings live in an INI file in a temporary folder and whose clock always
 * returns the fixed `now`. Helpers insert products and transactions straight through the
 * repositories reached by internals(scope). Each test calls a SalesDocuments method, waits for it
 * with finish, then re-reads rows to check what was stored.
 */
#include "providers/sales_documents.h"

#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"
#include "support/scope_internals.h"
#include "support/stored_rows.h"
#include "support/temp_database.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SalesDocumentsTest : public TempDatabaseTest {
protected:
    // Fixed clock for the scope. Its year matches the "INV-25-" invoice prefix that the conversion
    // test expects.
    QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(10, 0));
    QTemporaryDir prefs;
    // The scope's lambdas read prefs and now through this, so those two members must stay declared
    // above scope. documents below is taken from the constructed scope and must stay below it.
    ProviderScope scope{db(), ProviderScopeOptions{
        [this] { return std::make_unique<QSettings>(prefs.filePath("p.ini"), QSettings::IniFormat); },
        [this] { return now; }}};
    SalesDocuments& documents = scope.extension<SalesDocuments>();

    // qWaitFor keeps processing events while it polls, so queued work can finish. It uses EXPECT
    // rather than ASSERT, so a 5 s timeout is recorded but takeOutcome still runs.
    template <typename T>
    FutureOutcome<T> finish(QFuture<T> future)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 5000));
        return takeOutcome(future);
    }

    // Every product costs 100 rupees. Only the stock matters to these tests, and it is read back
    // with storedStock. result() blocks until the insert is done, and the generated id is
    // returned.
    QString product(const QString& name, double stock)
    {
        Product p;
        p.name = name;
        p.price = Money::fromRupees(100);
        p.stock = stock;
        return internals(scope).productRepository().insertProduct(p).result().id;
    }

    // Builds a line the way the sheet prices it: the discount is taken off quantity x price, and
    // GST is charged on the discounted total. Example line(cup, 2, 100, 10, 18): discount 20,
    // total 180, GST 32.40. With an empty product id the name is just "Item ".
    static TransactionItem line(const QString& productId, double quantity, double price, double discountPercent = 0,
                                double gstPercent = 0)
    {
        TransactionItem item;
        item.productId = productId;
        item.productName = "Item " + productId.left(4);
        item.quantity = quantity;
        item.price = Money::fromRupees(price);
        item.discountPercent = discountPercent;
        item.discountAmount = Money::fromRupees(quantity * price * discountPercent / 100);
        item.total = Money::fromRupees(quantity * price) - item.discountAmount;
        item.gstPercent = gstPercent;
        item.gstAmount = item.total.percent(gstPercent);
        return item;
    }

    // The party is always c1 / Asha. totalAmount is the sum over items of total plus GST, so paid
    // is set independently and may be below or at that sum. The returned copy carries the id the
    // repository assigned.
    AppTransaction storeDocument(TransactionType type, QList<TransactionItem> items, double paid,
                                 TransactionStatus status = TransactionStatus::completed)
    {
        AppTransaction t;
        t.type = type;
        t.status = status;
        t.partyId = "c1";
        t.partyName = "Asha";
        for (const TransactionItem& item : items)
            t.totalAmount += item.total + item.gstAmount;
        t.paidAmount = Money::fromRupees(paid);
        t.items = items;
        return internals(scope).transactionRepository().insertTransaction(t).result();
    }

    // Reads the stored row again, so checks see what the database holds rather than the copy a
    // test kept.
    AppTransaction reread(const QString& id) { return *internals(scope).transactionRepository().getTransaction(id).result(); }

    // quantities holds one entry per sale line, in line order. The optional is empty when nothing
    // was returned.
    FutureOutcome<std::optional<ReturnPlan>> giveBack(const QString& saleId, QList<double> quantities)
    {
        return finish(documents.recordReturn(saleId, quantities));
    }
};

TEST_F(SalesDocumentsTest, PaymentAddsToThePaidAmountUpToTheTotalAndKeepsTheStatus)
{
    // Total 500, paid 100, left pending. The same loaded object is passed to both payments below.
    const AppTransaction sale = storeDocument(TransactionType::sale, {line("", 1, 500)}, 100, TransactionStatus::pending);
    ASSERT_TRUE(finish(documents.recordPayment(sale, Money::fromRupees(150))).ok());
    // 100 + 150.
    EXPECT_DOUBLE_EQ(reread(sale.id).paidAmount.rupees(), 250);

    // Computed from the sale as loaded: paying more than is due pays the total, no more.
    ASSERT_TRUE(finish(documents.recordPayment(sale, Money::fromRupees(900))).ok());
    const AppTransaction paid = reread(sale.id);
    // The sale object still says 100 paid: 100 + 900 is capped at the total of 500.
    EXPECT_DOUBLE_EQ(paid.paidAmount.rupees(), 500);
    // The balance is now zero, yet the status is left as it was. recordPayment only moves the paid
    // amount.
    EXPECT_EQ(paid.status, TransactionStatus::pending);
}

TEST_F(SalesDocumentsTest, PartReturnGivesBackItsShareOfTotalAndGstAndRestocks)
{
    // 2 x 100 at 10 % off with 18 % GST: 180 + 32.40 = 212.40; one back is 106.20.
    const QString cup = product("Cup", 5);
    const AppTransaction sale = storeDocument(TransactionType::sale, {line(cup, 2, 100, 10, 18)}, 212.40);

    // Half of the single line, 1 of 2.
    const auto outcome = giveBack(sale.id, {1});
    ASSERT_TRUE(outcome.ok());
    ASSERT_TRUE(outcome.value->has_value());
    const ReturnPlan& plan = **outcome.value;
    EXPECT_DOUBLE_EQ(plan.amount.rupees(), 106.20);

    const AppTransaction record = reread(plan.record.id);
    EXPECT_EQ(record.type, TransactionType::returnTx);
    EXPECT_EQ(record.referenceId, sale.id);
    EXPECT_DOUBLE_EQ(record.totalAmount.rupees(), 106.20);
    ASSERT_EQ(record.items.size(), 1);
    EXPECT_DOUBLE_EQ(record.items[0].quantity, 1);
    // Each stored amount is the returned share of the original line: half of 180, of 32.40 GST,
    // and of 20 discount.
    EXPECT_DOUBLE_EQ(record.items[0].total.rupees(), 90);
    EXPECT_DOUBLE_EQ(record.items[0].gstAmount.rupees(), 16.20);
    EXPECT_DOUBLE_EQ(record.items[0].discountAmount.rupees(), 10);
    EXPECT_DOUBLE_EQ(record.items[0].gstPercent, 18);

    const AppTransaction after = reread(sale.id);
    // Total 212.40 falls by 106.20. Paid had been 212.40 and is brought down to the new total, so
    // 106.20 was refunded.
    EXPECT_DOUBLE_EQ(after.totalAmount.rupees(), 106.20);
    EXPECT_DOUBLE_EQ(after.paidAmount.rupees(), 106.20);
    EXPECT_EQ(after.status, TransactionStatus::completed);
    EXPECT_EQ(after.notes, "[Refund: " + plan.record.id + "]");
    // Stock 5 plus the one cup back.
    EXPECT_DOUBLE_EQ(storedStock(db(), cup), 6);

    // The sheet's next opening knows what went back.
    const auto loaded = finish(documents.loadWithReturns(sale.id));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ((*loaded.value)->givenBack, QList<double>({1}));
}

TEST_F(SalesDocumentsTest, FullReturnLeavesNothingDueAndMarksTheSaleRefunded)
{
    // The whole of 118 (100 + 18 GST) comes back, not just quantity x price.
    const QString lamp = product("Lamp", 0);
    const AppTransaction sale = storeDocument(TransactionType::sale, {line(lamp, 1, 100, 0, 18)}, 0,
                                              TransactionStatus::pending);
    const auto outcome = giveBack(sale.id, {1});
    ASSERT_TRUE(outcome.ok());
    // Nothing had been paid, yet the return amount is still the full 118. This amount is the
    // line's share, not the cash handed back.
    EXPECT_DOUBLE_EQ((*outcome.value)->amount.rupees(), 118);
    const AppTransaction after = reread(sale.id);
    EXPECT_DOUBLE_EQ(after.totalAmount.rupees(), 0);
    // With the total at zero, nothing stays due on a sale that was never paid.
    EXPECT_DOUBLE_EQ(after.balanceDue().rupees(), 0);
    EXPECT_EQ(after.status, TransactionStatus::refunded);
}

TEST_F(SalesDocumentsTest, TheReturnRecordHoldsTheCashThatWentBackNotMoreThanWasPaid)
{
    // A sale of 5 x 100; one comes back (100). Only what the sale's paid amount falls by goes back.
    const struct {
        double paid;
        double paidBack;
    } cases[] = { { 500, 100 }, { 450, 50 }, { 300, 0 }, { 0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paid);
        // An empty product id means there is no product row, so no stock step is checked here.
        const AppTransaction sale = storeDocument(TransactionType::sale, {line("", 5, 100)}, c.paid);
        const auto outcome = giveBack(sale.id, {1});
        ASSERT_TRUE(outcome.ok());
        ASSERT_TRUE(outcome.value->has_value());
        const AppTransaction record = reread((*outcome.value)->record.id);
        // The record's total is the returned share whatever was paid. Its paid amount is only the
        // cash.
        EXPECT_DOUBLE_EQ(record.totalAmount.rupees(), 100);
        EXPECT_DOUBLE_EQ(record.paidAmount.rupees(), c.paidBack);
        EXPECT_DOUBLE_EQ(reread(sale.id).paidAmount.rupees(), c.paid - c.paidBack);
    }
}

TEST_F(SalesDocumentsTest, ThirdsOfATotalLeaveNoPaisaDueOnceAllIsBack)
{
    // Total 100 split as three lines' worth of 33.33... each. The three single returns must add to
    // exactly 100, or a paisa would stay on the total and block the refunded status.
    const AppTransaction sale = storeDocument(TransactionType::sale, {line("", 3, 100.0 / 3)}, 100);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(giveBack(sale.id, {1}).ok());
    const AppTransaction after = reread(sale.id);
    EXPECT_DOUBLE_EQ(after.totalAmount.rupees(), 0);
    EXPECT_EQ(after.status, TransactionStatus::refunded);
}

TEST_F(SalesDocumentsTest, ReturnsBeyondWhatIsLeftAreRefusedAndChangeNothing)
{
    const QString cup = product("Cup", 0);
    const AppTransaction sale = storeDocument(TransactionType::sale, {line(cup, 2, 50)}, 100);
    // Fractional quantities are accepted: 1.5 of 2 goes back, leaving 0.5.
    ASSERT_TRUE(giveBack(sale.id, {1.5}).ok());

    const auto second = giveBack(sale.id, {1});
    ASSERT_FALSE(second.ok());
    // The refusal names what is left, 0.5.
    EXPECT_NE(errorMessage(second.error).indexOf("0.5"), -1) << errorMessage(second.error).toStdString();
    EXPECT_DOUBLE_EQ(storedStock(db(), cup), 1.5);
    // 0.5 x 50 remains on the total. The refused call changed neither this, the stock, nor the
    // count of RETURN rows.
    EXPECT_DOUBLE_EQ(reread(sale.id).totalAmount.rupees(), 25);
    EXPECT_EQ(storedRows(db(), "SELECT id FROM transactions WHERE type = 'RETURN'").size(), 1);

    // What is left still goes back, and then the line is done.
    ASSERT_TRUE(giveBack(sale.id, {0.5}).ok());
    EXPECT_EQ(reread(sale.id).status, TransactionStatus::refunded);
}

TEST_F(SalesDocumentsTest, AllQuantitiesAtZeroStoreNothing)
{
    const AppTransaction sale = storeDocument(TransactionType::sale, {line("", 2, 50)}, 100);
    // A zero on every line is a no-op that still succeeds, with an empty plan.
    const auto outcome = giveBack(sale.id, {0});
    ASSERT_TRUE(outcome.ok());
    EXPECT_FALSE(outcome.value->has_value());
    // Only the sale itself exists: no return row was written.
    EXPECT_EQ(storedRows(db(), "SELECT id FROM transactions").size(), 1);
    // The sale's notes get no refund tag either.
    EXPECT_EQ(reread(sale.id).notes, "");
}

TEST_F(SalesDocumentsTest, OneProductOnTwoLinesSpreadsEarlierReturnsInLineOrder)
{
    const QString cup = product("Cup", 0);
    const AppTransaction sale = storeDocument(TransactionType::sale, {line(cup, 2, 50), line(cup, 3, 40)}, 220);
    // Two cups come back from the second line (3 x 40).
    ASSERT_TRUE(giveBack(sale.id, {0, 2}).ok());

    // The two returned cups count against the first line first.
    const auto loaded = finish(documents.loadWithReturns(sale.id));
    // loadWithReturns attributes the two cups to the product and hands them to the first line
    // (which holds 2) before the second. The sale is not fully back, so it stays completed.
    EXPECT_EQ((*loaded.value)->givenBack, QList<double>({2, 0}));
    EXPECT_EQ(reread(sale.id).status, TransactionStatus::completed);
    EXPECT_DOUBLE_EQ(storedStock(db(), cup), 2);
}

TEST_F(SalesDocumentsTest, AFailingStockStepChangesNoRow)
{
    const QString cup = product("Cup", 4);
    const AppTransaction sale = storeDocument(TransactionType::sale, {line(cup, 2, 50)}, 100);
    const AppTransaction before = reread(sale.id);
    // storedRows runs this DDL. From here on, any stock update aborts with this message, which the
    // return must pass on.
    storedRows(db(), "CREATE TRIGGER no_stock BEFORE UPDATE OF stock ON products "
                     "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END");

    const auto outcome = giveBack(sale.id, {2});
    ASSERT_FALSE(outcome.ok());
    EXPECT_NE(errorMessage(outcome.error).indexOf("stock is locked"), -1);
    // The sale row compares equal to its state before the call, and no return row exists. The
    // stock step's failure undid every write of the return.
    EXPECT_EQ(reread(sale.id), before);
    EXPECT_EQ(storedRows(db(), "SELECT id FROM transactions").size(), 1);
    EXPECT_DOUBLE_EQ(storedStock(db(), cup), 4);
}

TEST_F(SalesDocumentsTest, ConversionKeepsEveryLineFieldLowersStockAndHappensOnce)
{
    const QString cup = product("Cup", 1);
    // 3 x 100, 10 % off, 18 % GST, plus the extra fields below, checks that conversion copies
    // every line field.
    TransactionItem full = line(cup, 3, 100, 10, 18);
    full.description = "Blue glaze";
    full.unit = "box";
    full.hsnCode = "6912";
    full.serialNumber = "SN-4";
    full.warrantyInfo = "1 year";
    // The second line's product "gone" has no product row. Conversion still succeeds and keeps the
    // line.
    const AppTransaction quotation = storeDocument(TransactionType::quotation, {full, line("gone", 1, 10)}, 0,
                                                   TransactionStatus::pending);

    const auto converted = finish(documents.convertQuotation(quotation.id, PaymentMethod::upi, Money::fromRupees(100)));
    ASSERT_TRUE(converted.ok());
    const AppTransaction sale = reread(converted.value->id);
    EXPECT_EQ(sale.type, TransactionType::sale);
    // The new sale starts pending, whatever was paid.
    EXPECT_EQ(sale.status, TransactionStatus::pending);
    EXPECT_TRUE(sale.invoiceNumber.startsWith("INV-25-"));
    EXPECT_EQ(sale.notes, "Converted from " + quotation.invoiceNumber);
    EXPECT_EQ(sale.referenceId, quotation.id);
    EXPECT_EQ(sale.paymentMethod, PaymentMethod::upi);
    EXPECT_DOUBLE_EQ(sale.totalAmount.rupees(), quotation.totalAmount.rupees());
    EXPECT_DOUBLE_EQ(sale.paidAmount.rupees(), 100);
    ASSERT_EQ(sale.items.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        // Each copied line equals its quotation line apart from its own id and its new transaction
        // id.
        TransactionItem expected = quotation.items[i];
        expected.id = sale.items[i].id;
        expected.transactionId = sale.id;
        EXPECT_EQ(sale.items[i], expected) << i;
    }
    // Stock 1 with 3 sold ends at 0, not -2.
    EXPECT_DOUBLE_EQ(storedStock(db(), cup), 0);
    // The quotation is marked converted. That is what makes the second attempt below fail without
    // adding a sale.
    EXPECT_EQ(reread(quotation.id).status, TransactionStatus::converted);

    const auto again = finish(documents.convertQuotation(quotation.id, PaymentMethod::cash, Money::fromRupees(0)));
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(storedRows(db(), "SELECT id FROM transactions WHERE type = 'SALE'").size(), 1);
}

TEST_F(SalesDocumentsTest, ConversionThatFailsLeavesTheQuotationPending)
{
    const QString cup = product("Cup", 4);
    const AppTransaction quotation = storeDocument(TransactionType::quotation, {line(cup, 1, 10)}, 0,
                                                   TransactionStatus::pending);
    storedRows(db(), "CREATE TRIGGER no_stock BEFORE UPDATE OF stock ON products "
                     "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END");
    // The stock trigger makes conversion fail. The quotation keeps its pending status and no sale
    // row is left behind.
    EXPECT_FALSE(finish(documents.convertQuotation(quotation.id, PaymentMethod::cash, Money::fromRupees(10))).ok());
    EXPECT_EQ(reread(quotation.id).status, TransactionStatus::pending);
    EXPECT_EQ(storedRows(db(), "SELECT id FROM transactions").size(), 1);
}

} // namespace
