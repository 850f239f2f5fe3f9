// The supplier page's three reads (the supplier, its transactions with their lines, its
// figures) as the page starts them, beside the same statements stepped through bare SQLite;
// and recording a purchase of three lines with its stock.
//
// Works on a copy of the standard seeded database with one more supplier of 10,000 purchases
// (three lines each); argument 0 reads that supplier, 1 the busiest seeded one.
#include "bench_database.h"
#include "core/state/when_ready.h"
#include "data/database/database_helper.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int bigSupplierPurchases = 10'000;

struct PartyBench {
    std::unique_ptr<DatabaseHelper> helper;
    std::unique_ptr<ProviderScope> scope;
    sqlite3* bare = nullptr;
    QString bigSupplier;
    QString busiestSeeded;
    QStringList productIds;

    ~PartyBench()
    {
        sqlite3_close(bare);
        scope.reset();
        if (helper)
            helper->shutdown();
    }
};

std::unique_ptr<PartyBench> party;

PartyBench& partyBench()
{
    if (party)
        return *party;
    party = std::make_unique<PartyBench>();
    const QString path = benchFreshCopy(QStringLiteral("party_page"));
    party->helper = std::make_unique<DatabaseHelper>(path);
    party->scope = std::make_unique<ProviderScope>(*party->helper, ProviderScopeOptions{{}, [] { return benchClockNow(); }});
    ProviderScope& scope = *party->scope;

    Vendor big;
    big.name = QStringLiteral("Bench Wholesale");
    big = scope.vendorRepository().insertVendor(big).result();
    party->bigSupplier = big.id;
    party->productIds = party->helper->runSync([](QSqlDatabase& db) {
        QStringList ids;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT id FROM products"));
        while (q.next())
            ids.append(q.value(0).toString());
        return ids;
    });
    TransactionRepository& transactions = scope.transactionRepository();
    const QStringList productIds = party->productIds;
    party->helper->transaction([&](QSqlDatabase& db) {
        QRandomGenerator random(42);
        for (int i = 0; i < bigSupplierPurchases; ++i) {
            AppTransaction purchase;
            purchase.type = TransactionType::purchase;
            purchase.status = i % 3 ? TransactionStatus::completed : TransactionStatus::pending;
            purchase.partyId = big.id;
            purchase.partyName = big.name;
            purchase.partyType = QStringLiteral("VENDOR");
            for (int l = 0; l < 3; ++l) {
                TransactionItem item;
                item.productId = productIds[random.bounded(productIds.size())];
                item.productName = QStringLiteral("Product");
                item.quantity = 1 + random.bounded(9);
                item.price = 20 + random.bounded(400);
                item.total = item.quantity * item.price;
                purchase.totalAmount += item.total;
                purchase.items.append(item);
            }
            purchase.paidAmount = i % 3 ? purchase.totalAmount : 0;
            // Numbered here: counting the numbers for each of them would be most of the seeding.
            purchase.invoiceNumber = QStringLiteral("INV-25-B%1").arg(i, 5, 10, QLatin1Char('0'));
            transactions.insertTransactionOn(db, purchase);
        }
    }).waitForFinished();
    party->busiestSeeded = party->helper->runSync([](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT party_id FROM transactions WHERE party_type = 'VENDOR' GROUP BY party_id "
                              "ORDER BY COUNT(*) DESC LIMIT 1"));
        return q.next() ? q.value(0).toString() : QString();
    });
    sqlite3_open_v2(path.toUtf8().constData(), &party->bare, SQLITE_OPEN_READONLY, nullptr);
    return *party;
}

const QString& supplierOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? partyBench().bigSupplier : partyBench().busiestSeeded;
}

// A future that settles on the user-interface thread (through a watcher there): the loop
// turns until it has. Repository futures settle on the database thread: wait for them.
template <typename T>
T awaitOnUi(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future.result();
}

// As the page loads: three reads started together, waited for together.
void BM_SupplierPageReads(benchmark::State& state)
{
    PartyBench& on = partyBench();
    const QString id = supplierOf(state);
    qsizetype rows = 0;
    for (auto _ : state) {
        auto vendor = on.scope->vendorRepository().getVendor(id);
        auto transactions = on.scope->transactionRepository().getAllTransactions(std::nullopt, id);
        auto stats = on.scope->transactionRepository().getVendorStats(id);
        benchmark::DoNotOptimize(vendor.result());
        rows = transactions.result().size();
        benchmark::DoNotOptimize(stats.result());
    }
    state.counters["transactions"] = double(rows);
}

std::size_t stepAll(sqlite3* db, const char* sql, const std::string& value)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    std::size_t bytes = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                bytes += std::size_t(sqlite3_column_bytes(stmt, c)) + (sqlite3_column_text(stmt, c) != nullptr);
            else
                bytes += std::size_t(sqlite3_column_double(stmt, c) != 0.0);
        }
    }
    sqlite3_finalize(stmt);
    return bytes;
}

// The same four statements, read to the last column, on the bare connection.
void BM_Bare_SupplierPageReads(benchmark::State& state)
{
    PartyBench& on = partyBench();
    const std::string id = supplierOf(state).toStdString();
    const char* const vendorSql = "SELECT id, name, phone, email, address, gst_number, logo_path, description, "
                                  "created_at, updated_at FROM vendors WHERE id = ?";
    const char* const listSql = "SELECT id, type, status, party_id, party_name, party_type, total_amount, "
                                "paid_amount, payment_method, notes, invoice_number, reference_id, shipping_name, "
                                "shipping_address, shipping_phone, created_at, updated_at FROM transactions "
                                "WHERE party_id = ? ORDER BY created_at DESC, rowid DESC";
    const char* const linesSql = "SELECT id, transaction_id, product_id, product_name, quantity, price, gst_percent, "
                                 "gst_amount, total, description, unit, hsn_code, serial_number, warranty_info, "
                                 "discount_percent, discount_amount FROM transaction_items WHERE transaction_id IN "
                                 "(SELECT id FROM transactions WHERE party_id = ?) ORDER BY rowid";
    const char* const statsSql =
        "SELECT "
        "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN total_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'PAYMENT' THEN paid_amount END), 0), "
        "COALESCE(SUM(CASE WHEN type = 'RETURN' THEN total_amount END), 0) "
        "FROM transactions WHERE party_id = ?";
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepAll(on.bare, vendorSql, id));
        benchmark::DoNotOptimize(stepAll(on.bare, listSql, id));
        benchmark::DoNotOptimize(stepAll(on.bare, linesSql, id));
        benchmark::DoNotOptimize(stepAll(on.bare, statsSql, id));
    }
}

// A purchase of three lines with its stock raised, as purchase entry stores it.
void BM_RecordPurchase(benchmark::State& state)
{
    PartyBench& on = partyBench();
    QRandomGenerator random(5);
    for (auto _ : state) {
        AppTransaction purchase;
        purchase.type = TransactionType::purchase;
        purchase.partyId = on.bigSupplier;
        purchase.partyName = QStringLiteral("Bench Wholesale");
        purchase.partyType = QStringLiteral("VENDOR");
        QList<QPair<QString, double>> increases;
        for (int l = 0; l < 3; ++l) {
            TransactionItem item;
            item.productId = on.productIds[random.bounded(on.productIds.size())];
            item.productName = QStringLiteral("Product");
            item.quantity = 4;
            item.price = 25;
            item.total = 100;
            purchase.items.append(item);
            increases.append({item.productId, item.quantity});
        }
        purchase.totalAmount = purchase.paidAmount = 300;
        benchmark::DoNotOptimize(awaitOnUi(on.scope->recordPurchase(purchase, increases)));
        QCoreApplication::processEvents(); // the invalidations after it
    }
}

} // namespace

BENCHMARK(BM_SupplierPageReads)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_SupplierPageReads)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordPurchase)->Repetitions(5)->MinTime(0.5)->Unit(benchmark::kMillisecond);
