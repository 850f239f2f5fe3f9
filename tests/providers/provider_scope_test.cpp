/*
 * Tests the provider scope end to end over a real database and a settable clock. Writes go through
 * the scope's internal operations or SalesDocuments, and the tests check which providers reload
 * afterwards, which only patch their held list, and which stay untouched. After product writes,
 * the held list must equal a fresh repository load, and untouched records must stay shared. Sales
 * and failed writes must change stock and transactions together or not at all. Invoice numbers
 * must be drawn only after another writer's lock is released.
 */
#include "providers/provider_scope.h"

#include "data/database/database_helper.h"
#include "data/database/sql.h"
#include "data/repositories/amc_repository.h"
#include "data/repositories/expense_repository.h"
#include "data/repositories/followup_repository.h"
#include "data/repositories/invoice_template_repository.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/sales_documents.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <set>
#include <gtest/gtest.h>

namespace {

class ProviderScopeTest : public ScopeTest {
protected:
    // Pinned to 15 March 2024 so invoice numbers and stored times are predictable.
    ProviderScopeTest() { clock.set(QDateTime(QDate(2024, 3, 15), QTime(11, 0))); }

    Product storedProduct(const QString& name, double stock, double minStock = 0)
    {
        Product product;
        product.name = name;
        product.price = Money::fromRupees(100);
        product.stock = stock;
        product.minStock = minStock;
        return internals(scope).productRepository().insertProduct(product).result();
    }

    // A sale is completed only when paid covers the total, else pending. Given a product id, it
    // carries one line priced at total over quantity, e.g. 300 for 3 gives 100 each; without one
    // it has no lines.
    AppTransaction sale(double total, double paid, const QString& productId = {}, double quantity = 1)
    {
        AppTransaction t;
        t.type = TransactionType::sale;
        t.status = paid >= total ? TransactionStatus::completed : TransactionStatus::pending;
        t.partyName = "Walk-in";
        t.totalAmount = Money::fromRupees(total);
        t.paidAmount = Money::fromRupees(paid);
        t.paymentMethod = PaymentMethod::cash;
        if (!productId.isEmpty()) {
            TransactionItem line;
            line.productId = productId;
            line.productName = "Line";
            line.quantity = quantity;
            line.price = Money::fromRupees(total / quantity);
            line.total = Money::fromRupees(total);
            t.items = {line};
        }
        return t;
    }

    double stockOf(const QString& id) { return internals(scope).productRepository().getProduct(id).result()->stock; }
};

TEST_F(ProviderScopeTest, OperationsRepositoriesAreMadeOncePerScopeOverItsDatabaseAndClock)
{
    // Asking twice for the same extension yields one object, so each repository exists once per
    // scope.
    EXPECT_EQ(&internals(scope).extension<AmcRepository>(), &internals(scope).extension<AmcRepository>());
    EXPECT_EQ(&internals(scope).extension<FollowupRepository>(), &internals(scope).extension<FollowupRepository>());
    EXPECT_EQ(&internals(scope).extension<ExpenseRepository>(), &internals(scope).extension<ExpenseRepository>());
    EXPECT_EQ(&internals(scope).extension<InvoiceTemplateRepository>(), &internals(scope).extension<InvoiceTemplateRepository>());

    Expense rent;
    rent.amount = Money::fromRupees(100);
    rent.date = clock.now().date();
    const Expense stored = internals(scope).extension<ExpenseRepository>().insertExpense(rent).result();
    EXPECT_EQ(stored.createdAt, clock.now());
    // A separate repository over the same database, with a clock giving a null time, still lists
    // the stored expense first.
    EXPECT_EQ(ExpenseRepository(db(), [] { return QDateTime(); }).getExpenses().result().value(0).id, stored.id);
}

TEST_F(ProviderScopeTest, SavingASaleReloadsTransactionsAndFigures)
{
    EXPECT_EQ(*settled(scope.transactionsProvider()).value, 0) << "nothing stored yet";
    EXPECT_EQ(settled(scope.homeStatsProvider()).value->received.rupees(), 0.0);

    FutureOutcome<AppTransaction> stored = finish(internals(scope).addTransaction(sale(250, 250)));
    ASSERT_TRUE(stored.ok()) << errorMessage(stored.error).toStdString();
    EXPECT_FALSE(stored.value->id.isEmpty());
    // The first sale takes the first number, with 24 matching the 2024 clock.
    EXPECT_EQ(stored.value->invoiceNumber, "INV-24-0001");

    EXPECT_EQ(*settled(scope.transactionsProvider()).value, 1);
    // The paid 250 shows as received once the figures reload.
    EXPECT_EQ(settled(scope.homeStatsProvider()).value->received.rupees(), 250.0);
}

TEST_F(ProviderScopeTest, ChangingThePeriodReloadsOnlyTheDashboardFigures)
{
    ASSERT_TRUE(finish(internals(scope).addTransaction(sale(400, 400))).ok());
    clock.set(clock.now().addDays(-40)); // the sale lies in this year but not today
    std::vector<ProviderBase*> others = {&scope.productsProvider(), &scope.transactionsProvider(),
                                         &scope.quotationsProvider(),
                                         &scope.lowStockCountProvider(),
                                         &scope.categoriesProvider(), &scope.customersProvider()};
    // Each of the others is loaded before the spies start, so a later changed signal could only
    // mean a reload.
    settled(scope.productsProvider());
    settled(scope.transactionsProvider());
    settled(scope.quotationsProvider());
    settled(scope.lowStockCountProvider());
    settled(scope.categoriesProvider());
    settled(scope.customersProvider());
    clock.set(clock.now().addDays(40));
    EXPECT_EQ(settled(scope.homeStatsProvider()).value->received.rupees(), 400.0);

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (ProviderBase* other : others)
        spies.push_back(std::make_unique<QSignalSpy>(other, &ProviderBase::changed));

    // In December the March sale lies in this year but not today, giving 400 and then 0.
    clock.set(QDateTime(QDate(2024, 12, 1), QTime(9, 0)));
    scope.periodFilterProvider().set(PeriodFilter::thisYear);
    // Switching the period drops the held figures and loads anew rather than reloading over them.
    EXPECT_TRUE(scope.homeStatsProvider().state().isLoading());
    EXPECT_FALSE(scope.homeStatsProvider().state().value.has_value()) << "the old period's figures are not shown";
    EXPECT_EQ(settled(scope.homeStatsProvider()).value->received.rupees(), 400.0);
    scope.periodFilterProvider().set(PeriodFilter::today);
    EXPECT_EQ(settled(scope.homeStatsProvider()).value->received.rupees(), 0.0);

    // Only the dashboard figures depend on the period; none of the other providers may have
    // signalled.
    for (size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), 0) << "provider " << i << " must not reload";
}

TEST_F(ProviderScopeTest, FailedProductInsertLeavesTheListAndReachesTheCaller)
{
    const Product existing = storedProduct("Bolt", 5);
    const QList<Product> before = *settled(scope.productsProvider()).value;
    QSignalSpy changes(&scope.productsProvider(), &ProviderBase::changed);

    // The copy keeps the existing product's id, so inserting it breaks the table's uniqueness and
    // the insert fails.
    Product duplicate = existing;
    duplicate.name = "Other";
    FutureOutcome<void> outcome = finish(internals(scope).addProduct(duplicate));
    ASSERT_FALSE(outcome.ok());
    EXPECT_TRUE(errorMessage(outcome.error).contains("UNIQUE", Qt::CaseInsensitive)) << errorMessage(outcome.error).toStdString();
    // Lets any queued signal arrive before counting, so a late reload would show.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 0);
    // The failed insert starts no reload and leaves the held list equal to before.
    EXPECT_FALSE(scope.productsProvider().state().reloading);
    EXPECT_EQ(*scope.productsProvider().state().value, before);

    Product fresh;
    fresh.name = "Anchor";
    ASSERT_TRUE(finish(internals(scope).addProduct(fresh)).ok());
    const QList<Product> after = *settled(scope.productsProvider()).value;
    ASSERT_EQ(after.size(), 2);
    // Anchor now sorts ahead of Bolt, so the list is kept in name order.
    EXPECT_EQ(after.first().name, "Anchor");
}

TEST_F(ProviderScopeTest, LowStockCountFollowsTheProductList)
{
    // Stock 10 over a minimum of 3 is not low; dropping to 2 makes it low.
    Product product = storedProduct("Washer", 10, 3);
    EXPECT_EQ(*settled(scope.lowStockCountProvider()).value, 0);
    product.stock = 2;
    ASSERT_TRUE(finish(internals(scope).editProduct(product)).ok());
    EXPECT_EQ(*settled(scope.lowStockCountProvider()).value, 1);
    ASSERT_TRUE(finish(internals(scope).disableProduct(product.id)).ok());
    EXPECT_EQ(*settled(scope.lowStockCountProvider()).value, 1) << "disabled products still count";
    ASSERT_TRUE(finish(internals(scope).removeProduct(product.id)).ok());
    EXPECT_EQ(*settled(scope.lowStockCountProvider()).value, 0);
}

TEST_F(ProviderScopeTest, RecordSaleStoresTheSaleAndLowersStockTogether)
{
    const Product pen = storedProduct("Pen", 10);
    const Product ink = storedProduct("Ink", 1);
    settled(scope.productsProvider());
    settled(scope.transactionsProvider());
    settled(scope.homeStatsProvider());

    // The sale's own line names only the pen; the stock changes come from the second argument,
    // which lowers pen by 3 and ink by 2.
    FutureOutcome<AppTransaction> stored =
        finish(scope.extension<SalesDocuments>().saveInvoice(sale(300, 300, pen.id, 3), {{pen.id, 3}, {ink.id, 2}}));
    ASSERT_TRUE(stored.ok()) << errorMessage(stored.error).toStdString();
    EXPECT_EQ(stockOf(pen.id), 7.0);
    EXPECT_EQ(stockOf(ink.id), 0.0) << "stock never goes below 0";
    EXPECT_EQ(*settled(scope.transactionsProvider()).value, 1);
    EXPECT_EQ(settled(scope.homeStatsProvider()).value->received.rupees(), 300.0);
    const QList<Product> shown = *settled(scope.productsProvider()).value;
    // Ink sorts before Pen, so index 1 is the pen at 10 minus 3.
    EXPECT_EQ(shown.at(1).stock, 7.0) << "the product list shows the new stock";
}

TEST_F(ProviderScopeTest, RecordSaleThatFailsStoresNothing)
{
    const Product pen = storedProduct("Pen", 10);
    const Product locked = storedProduct("Locked", 10);
    // The trigger aborts any update to the locked product, so the second stock change fails after
    // the pen's was made.
    db().runSync([&](QSqlDatabase& connection) {
        Sql::exec(connection, QStringLiteral("CREATE TRIGGER refuse_stock BEFORE UPDATE ON products WHEN OLD.id = '%1' "
                                             "BEGIN SELECT RAISE(ABORT, 'stock is locked'); END")
                                  .arg(locked.id));
    });
    settled(scope.transactionsProvider());
    // Spying after settling means any change signal would come from the failed save.
    QSignalSpy transactionChanges(&scope.transactionsProvider(), &ProviderBase::changed);

    FutureOutcome<AppTransaction> outcome =
        finish(scope.extension<SalesDocuments>().saveInvoice(sale(100, 100, pen.id, 1), {{pen.id, 1}, {locked.id, 1}}));
    ASSERT_FALSE(outcome.ok());
    EXPECT_TRUE(errorMessage(outcome.error).contains("stock is locked"));
    EXPECT_EQ(stockOf(pen.id), 10.0) << "the first stock change is rolled back";
    EXPECT_TRUE(internals(scope).transactionRepository().getAllTransactions().result().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(transactionChanges.count(), 0);
}

TEST_F(ProviderScopeTest, ASaleThatWaitsForAnotherWriterDrawsItsNumberAfterThatWriterCommits)
{
    // Moves to 2025 so this sale and the other writer's row share the 25 numbering.
    clock.set(QDateTime(QDate(2025, 3, 7), QTime(10, 0)));
    ASSERT_TRUE(finish(scope.extension<SalesDocuments>().saveInvoice(sale(100, 100), {})).ok());
    {
        // Another program holds the write lock while it stores the next number.
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other-writer");
        other.setDatabaseName(database_.filePath());
        ASSERT_TRUE(other.open());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, so the scope's save has to wait until
        // COMMIT.
        Sql::exec(other, "BEGIN IMMEDIATE");
        Sql::exec(other, "INSERT INTO transactions (id, type, invoice_number, created_at, updated_at) "
                         "VALUES ('theirs', 'SALE', 'INV-25-0002', '2025-03-07T10:00:00.000', '2025-03-07T10:00:00.000')");
        QFuture<AppTransaction> waiting = scope.extension<SalesDocuments>().saveInvoice(sale(50, 50), {});
        QTest::qWait(300); // it must not finish within a while: a fixed wait is the check
        EXPECT_FALSE(waiting.isFinished()); // it waits for the lock
        Sql::exec(other, "COMMIT");
        const auto stored = finish(waiting);
        ASSERT_TRUE(stored.ok());
        // With the other writer's INV-25-0002 committed, a number drawn after the lock is released
        // comes out as INV-25-0003.
        EXPECT_EQ(stored.value->invoiceNumber, "INV-25-0003");
        // Reading the row back confirms the stored number, not only the returned one.
        EXPECT_EQ(internals(scope).transactionRepository().getTransaction(stored.value->id).result()->invoiceNumber, "INV-25-0003");
        other.close();
    }
    // Removed only after the block ends, once no QSqlDatabase handle to that connection is left.
    QSqlDatabase::removeDatabase("other-writer");
}

// After a sale the sold rows are read back and patched in: the others are the very records the
// list held before (a reload would have made new ones), and the list equals a fresh load.
TEST_F(ProviderScopeTest, ASalePatchesOnlyTheSoldProductsIntoTheList)
{
    // Eight products at stock 10; the sale below takes ids 1, 4 and 6, lowering them by 1, 2 and
    // 3.
    QStringList ids;
    for (const char* name : { "Anchor", "Bolt", "Clamp", "Drill", "Eyelet", "File", "Gauge", "Hinge" })
        ids << storedProduct(name, 10).id;
    const QList<Product> before = *settled(scope.productsProvider()).value;
    QSignalSpy lowStockReloads(&scope.lowStockCountProvider(), &ProviderBase::changed);
    settled(scope.lowStockCountProvider());
    settled(scope.leftOutProductsProvider());
    // Spied only after the left-out list is settled, so its own first load is not counted.
    QSignalSpy leftOutReloads(&scope.leftOutProductsProvider(), &ProviderBase::changed);

    const QStringList sold = { ids[1], ids[4], ids[6] };
    ASSERT_TRUE(finish(scope.extension<SalesDocuments>().saveInvoice(sale(300, 300, sold[0], 1), { { sold[0], 1 }, { sold[1], 2 }, { sold[2], 3 } }))
                    .ok());
    // Waits for Bolt, index 1, to fall from 10 to 9, which marks the patch as applied.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.productsProvider().state().value->at(1).stock == 9.0; }, 5000));
    const QList<Product> after = *scope.productsProvider().state().value;
    EXPECT_FALSE(scope.productsProvider().state().reloading);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        const bool wasSold = sold.contains(after[i].id);
        EXPECT_EQ(after[i].id, before[i].id);
        // Shared string data marks a record kept from before; only sold rows are read anew.
        EXPECT_EQ(after[i].name.isSharedWith(before[i].name), !wasSold) << after[i].name.toStdString();
    }
    EXPECT_EQ(after, internals(scope).productRepository().getAllProducts().result());
    EXPECT_TRUE(QTest::qWaitFor([&] { return lowStockReloads.count() > 0; }, 5000)) << "the low-stock count follows";
    EXPECT_EQ(leftOutReloads.count(), 0) << "a sale leaves no product without its id";
}

// After a sale the low-stock count is read beside the sold products, not once the list's
// observers have redrawn, and keeps its figure on screen until the new one is in.
TEST_F(ProviderScopeTest, ASaleAsksTheLowStockCountWithItsProductsAndKeepsTheFigureShown)
{
    // Anchor at 3 under a minimum of 5 is low, and Bolt at 6 is not. Selling one Bolt brings it to
    // 5, which the count then includes, giving 2.
    storedProduct("Anchor", 3, 5);
    const Product bolt = storedProduct("Bolt", 6, 5);
    EXPECT_EQ(*settled(scope.lowStockCountProvider()).value, 1);
    settled(scope.productsProvider());

    bool countAskedBeforePatch = false;
    bool patched = false;
    // Runs on each list change. The first time Bolt shows 5, it records whether the count was
    // already being read again.
    Observer list = scope.productsProvider().observe(&context, [&] {
        const auto& products = scope.productsProvider().state();
        if (patched || !products.value || products.value->at(1).stock != 5.0)
            return;
        patched = true;
        countAskedBeforePatch = scope.lowStockCountProvider().state().reloading;
    });
    QList<std::optional<int>> shown;
    // Records every count value observers see, so a blank while reloading would appear as nullopt.
    Observer count = scope.lowStockCountProvider().observe(&context, [&] { shown << scope.lowStockCountProvider().state().value; });

    ASSERT_TRUE(finish(scope.extension<SalesDocuments>().saveInvoice(sale(100, 100, bolt.id, 1), { { bolt.id, 1 } })).ok());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto& state = scope.lowStockCountProvider().state();
        return patched && state.value == 2 && !state.reloading;
    }, 5000));
    EXPECT_TRUE(countAskedBeforePatch);
    EXPECT_FALSE(shown.contains(std::nullopt)) << "the count went blank while it was read again";
}

// The list's own removal drops the product from the list held without reading the list again:
// the other products are the very records held before. One removed by another writer reloads it.
TEST_F(ProviderScopeTest, RemovingAProductDropsItFromTheListHeld)
{
    ProductsNotifier& list = scope.productsProvider();
    for (const char* name : { "Anchor", "Bolt", "Clamp", "Drill" })
        storedProduct(name, 4);
    settled(list);
    int loads = 0;
    // Counts change signals that come while the list is loading or reloading, that is, real reads.
    QObject::connect(&list, &ProviderBase::changed, &context, [&] {
        const auto& state = list.state();
        loads += state.isLoading() || state.reloading;
    });
    // Each removal path says whether it must make the list read again: the scope's own does not,
    // and a direct repository delete does.
    const struct {
        const char* what;
        std::function<QFuture<void>(const QString&)> remove;
        bool reloads;
    } removals[] = {
        { "the list's own", [&](const QString& id) { return internals(scope).removeProduct(id); }, false },
        { "another writer's", [&](const QString& id) { return internals(scope).productRepository().deleteProduct(id); }, true },
    };
    for (const auto& removal : removals) {
        SCOPED_TRACE(removal.what);
        loads = 0;
        const QList<Product> before = *list.state().value;
        // Removes the second product, so afterwards the third moves to index 1.
        const Product gone = before[1];
        ASSERT_TRUE(finish(removal.remove(gone.id)).ok());
        // Waits until the held list is one shorter, however the removal reached it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.state().value->size() == before.size() - 1; }, 5000));
        EXPECT_EQ(loads > 0, removal.reloads);
        const QList<Product> after = *list.state().value;
        EXPECT_EQ(after, internals(scope).productRepository().getAllProducts().result());
        // A reloaded list holds new records, so the sharing checks apply only to the patched path.
        if (removal.reloads)
            continue;
        EXPECT_TRUE(after[0].name.isSharedWith(before[0].name)) << "the list was read again";
        EXPECT_TRUE(after[1].name.isSharedWith(before[2].name)) << "the list was read again";
    }
}

// Adding, renaming (which moves a row), disabling and removing patch the list the same way: it
// always equals what a fresh load gives.
TEST_F(ProviderScopeTest, ProductWritesPatchTheListIntoTheOrderAFreshLoadGives)
{
    // Includes two names differing only in case.
    for (const char* name : { "bolt", "Bolt", "Clamp", "Zip tie" })
        storedProduct(name, 4);
    settled(scope.productsProvider());
    ProductsNotifier& list = scope.productsProvider();
    // Finds a held product by name; the name must be present in the held list.
    auto named = [&](const QString& name) {
        const QList<Product>& held = *list.state().value;
        return *std::find_if(held.begin(), held.end(), [&](const Product& p) { return p.name == name; });
    };
    Product renamed = named("Zip tie");
    // The rename changes where the row sorts.
    renamed.name = "Anchor";
    Product fresh;
    fresh.name = "Clamp"; // the same name sorts after the older row
    fresh.price = Money::fromRupees(5);
    Product emoji;
    emoji.name = QString::fromUtf8("\xF0\x9F\x94\xA9 Nut"); // past U+FFFF: after U+E000..U+FFFF
    Product privateUse;
    // A private-use character at U+E000 starts this name, so it should sort before the emoji name.
    privateUse.name = QString(QChar(0xE000)) + " Pin";

    // Only a write that keeps every product in its place names the rows it replaced.
    struct Write {
        const char* what;
        std::function<QFuture<void>()> write;
        // Names of rows a patch in place is expected to have replaced, in row order.
        QStringList replacedNames {};
        // Whether the write keeps every product at its index and so leaves a lastPatch.
        bool inPlace = false;
    };
    const Write writes[] = {
        { "add", [&] { return internals(scope).addProduct(fresh); } },
        { "add past U+FFFF", [&] { return internals(scope).addProduct(emoji); } },
        { "add private use", [&] { return internals(scope).addProduct(privateUse); } },
        { "rename", [&] { return internals(scope).editProduct(renamed); } },
        { "disable", [&] { return internals(scope).disableProduct(named("Bolt").id); }, { "Bolt" }, true },
        { "remove", [&] { return internals(scope).removeProduct(named("bolt").id); } },
    };
    for (const Write& w : writes) {
        // The revision before the write, which an in-place patch must name as its starting point.
        const quint64 before = list.revision();
        ASSERT_TRUE(finish(w.write()).ok()) << w.what;
        EXPECT_FALSE(list.state().reloading) << w.what;
        EXPECT_EQ(*list.state().value, internals(scope).productRepository().getAllProducts().result()) << w.what;
        // Writes that add, move or remove a row leave no lastPatch; here only the disable does.
        ASSERT_EQ(list.lastPatch().has_value(), w.inPlace) << w.what;
        if (!w.inPlace)
            continue;
        EXPECT_EQ(list.lastPatch()->from, before) << w.what;
        QStringList replaced;
        // Maps each patched row index to the name now held there.
        for (int row : list.lastPatch()->rows)
            replaced << list.state().value->at(row).name;
        EXPECT_EQ(replaced, w.replacedNames) << w.what;
    }
}

} // namespace
