/*
 * Tests recording a purchase through the scope's PartyAccounts. A successful purchase adds each
 * line's quantity to the stock stored at write time, and reloads the transaction count, the
 * dashboard figures and the product list. Without stock raising, only the transaction is stored. A
 * failure on any line rolls back every stock change and stores no transaction. Products are
 * written and read back through the scope's internal repository, so the stock checks do not depend
 * on provider state.
 */
#include "providers/party_accounts.h"

#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class PartyAccountsTest : public ScopeTest {
protected:
    // The scope's clock is pinned so the stored createdAt can be compared with clock.now().
    PartyAccountsTest() { clock.set(QDateTime(QDate(2024, 3, 15), QTime(11, 0))); }

    PartyAccounts& accounts() { return scope.extension<PartyAccounts>(); }

    Product storedProduct(const QString& name, double stock)
    {
        Product product;
        product.name = name;
        product.price = Money::fromRupees(100);
        product.stock = stock;
        // Returns the stored product, which carries the id used by later lookups.
        return internals(scope).productRepository().insertProduct(product).result();
    }

    static PurchaseLine bought(const Product& product, double quantity, double unitCost)
    {
        PurchaseLine line = PurchaseLine::forProduct(product);
        line.quantity = quantity;
        line.unitCost = Money::fromRupees(unitCost);
        return line;
    }

    double stockOf(const QString& id) { return internals(scope).productRepository().getProduct(id).result()->stock; }
};

TEST_F(PartyAccountsTest, RecordPurchaseRaisesStockRelativelyAndReloadsWhatShowsIt)
{
    const Product bolt = storedProduct("Bolt", 7);
    const Product nut = storedProduct("Nut", 0);
    // Loading these three first makes the later values come from reloads the purchase caused.
    settled(scope.productsProvider());
    settled(scope.transactionsProvider());
    settled(scope.homeStatsProvider());
    // Stock changed behind the caller's back: the raise is added to what is stored now.
    internals(scope).productRepository().updateStock(bolt.id, 10).waitForFinished();

    PurchaseDraft purchase;
    // Bolt appears twice: 10 stored plus 5 plus 1 gives 16, and Nut 0 plus 2 gives 2. The amount
    // owed is 5×100 + 2×0 + 1×0 = 500 with nothing paid, hence toPay of 500.
    purchase.lines = { bought(bolt, 5, 100), bought(nut, 2, 0), bought(bolt, 1, 0) };
    purchase.paidNowText = "0";
    FutureOutcome<AppTransaction> stored = finish(accounts().recordPurchase(purchase, true));
    ASSERT_TRUE(stored.ok()) << errorMessage(stored.error).toStdString();
    EXPECT_TRUE(stored.value->invoiceNumber.startsWith("INV-"));
    EXPECT_EQ(stored.value->createdAt, clock.now()) << "stored at the scope's time";
    EXPECT_EQ(stockOf(bolt.id), 16.0);
    EXPECT_EQ(stockOf(nut.id), 2.0);
    EXPECT_EQ(*settled(scope.transactionsProvider()).value, 1);
    EXPECT_EQ(settled(scope.homeStatsProvider()).value->toPay.rupees(), 500.0);
    const QList<Product> shown = *settled(scope.productsProvider()).value;
    EXPECT_EQ(shown.at(0).stock, 16.0) << "the product list shows the raised stock";

    // Without stock to raise the products stay as loaded.
    QSignalSpy productChanges(&scope.productsProvider(), &ProviderBase::invalidated);
    // The purchase is stored again as a second transaction while stock stays at 16.
    ASSERT_TRUE(finish(accounts().recordPurchase(purchase, false)).ok());
    EXPECT_EQ(stockOf(bolt.id), 16.0);
    EXPECT_EQ(*settled(scope.transactionsProvider()).value, 2);
    // Delivers any queued signal so a stray invalidation would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(productChanges.count(), 0);
}

TEST_F(PartyAccountsTest, RecordPurchaseThatFailsStoresNothing)
{
    const Product bolt = storedProduct("Bolt", 7);
    const Product locked = storedProduct("Locked", 3);
    // The trigger aborts any update to the locked row, so the second line fails after the first
    // line's raise already ran.
    db().runSync([&](QSqlDatabase& connection) {
        Sql::exec(connection, QStringLiteral("CREATE TRIGGER refuse_stock BEFORE UPDATE ON products WHEN OLD.id = '%1' "
                                             "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END")
                                  .arg(locked.id));
    });
    PurchaseDraft purchase;
    purchase.lines = { bought(bolt, 1, 100), bought(locked, 1, 0) };
    purchase.paidNowText = "100";
    FutureOutcome<AppTransaction> outcome = finish(accounts().recordPurchase(purchase, true));
    ASSERT_FALSE(outcome.ok());
    EXPECT_TRUE(errorMessage(outcome.error).contains("stock is locked"));
    EXPECT_EQ(stockOf(bolt.id), 7.0) << "the first raise is rolled back";
    EXPECT_TRUE(internals(scope).transactionRepository().getAllTransactions().result().isEmpty());
}

} // namespace
