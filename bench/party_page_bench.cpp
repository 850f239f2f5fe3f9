// The party pages' reads (the party, its figures, the first page of each filter chip's list with
// its lines) as the pages start them, beside the same statements stepped through bare SQLite; the customer
// list's load and one keystroke's refilter; and recording a purchase of three lines with its
// stock.
//
// Works on a copy of the standard seeded database with one more supplier of 10,000 purchases
// and one more customer of 10,000 sales (three lines each); argument 0 reads that party, 1 the
// busiest seeded one.
#include "bench_database.h"
#include "core/state/when_ready.h"
#include "data/database/database_helper.h"
#include "data/repositories/transaction_repository.h"
#include "data/repositories/vendor_repository.h"
#include "rules/party_search.h"
#include "data/repositories/customer_repository.h"
#include "providers/party_accounts.h"
#include "providers/provider_scope.h"
#include "ui/kit/party_list_model.h"
#include "support/scope_internals.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Purchases added for the extra supplier, and separately sales added for the extra customer.
// Seeding loops over twice this count, and the first half are purchases.
constexpr int bigPartyDocuments = 10'000;

// Fixture shared by every benchmark here. It holds the helper and provider scope that the
// app-level reads go through, and a raw read-only SQLite handle for the bare statements. It also
// holds the ids of the added and busiest seeded parties, and every product id.
struct PartyBench {
    std::unique_ptr<DatabaseHelper> helper;
    std::unique_ptr<ProviderScope> scope;
    sqlite3* bare = nullptr;
    QString bigSupplier;
    QString busiestSupplier;
    QString bigCustomer;
    QString busiestCustomer;
    QStringList productIds;

    // Closes the raw handle first, then drops the scope, which was constructed on the helper,
    // before shutting the helper down. sqlite3_close is harmless on a null handle, so a fixture
    // that never opened one still tears down.
    ~PartyBench()
    {
        sqlite3_close(bare);
        scope.reset();
        if (helper)
            helper->shutdown();
    }
};

// Process-wide fixture, empty until the first benchmark asks for it.
std::unique_ptr<PartyBench> party;

// Builds the fixture on the first call and returns the same one after that. Seeding and the
// busiest-party lookups therefore happen once, and outside timing, because every caller reaches
// here before its loop.
PartyBench& partyBench()
{
    if (party)
        return *party;
    party = std::make_unique<PartyBench>();
    // Registered right after creation, so the fixture is released at the end of the run even
    // though setup continues below.
    benchCloseAtEnd([] { party.reset(); });
    const QString path = benchFreshCopy(QStringLiteral("party_page"));
    party->helper = std::make_unique<DatabaseHelper>(path);
    // The scope's clock comes from benchClockNow rather than the wall clock.
    party->scope = std::make_unique<ProviderScope>(*party->helper, ProviderScopeOptions{{}, [] { return benchClockNow(); }});
    ProviderScope& scope = *party->scope;

    Vendor big;
    big.name = QStringLiteral("Bench Wholesale");
    big = internals(scope).vendorRepository().insertVendor(big).result();
    party->bigSupplier = big.id;
    // Every product id, read once. Seeding below picks line products from this list with
    // random.bounded, so the database needs at least one product.
    party->productIds = party->helper->runSync([](QSqlDatabase& db) {
        QStringList ids;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT id FROM products"));
        while (q.next())
            ids.append(q.value(0).toString());
        return ids;
    });
    Customer customer;
    customer.name = QStringLiteral("Bench Retail");
    customer = internals(scope).customerRepository().insertCustomer(customer).result();
    party->bigCustomer = customer.id;
    TransactionRepository& transactions = internals(scope).transactionRepository();
    const QStringList productIds = party->productIds;
    // All 20,000 documents go in one database transaction. The call waits for it to finish, so the
    // fixture is complete before any benchmark reads.
    party->helper->transaction([&](QSqlDatabase& db) {
        // Fixed seed, so every run inserts the same lines and amounts.
        QRandomGenerator random(42);
        for (int i = 0; i < 2 * bigPartyDocuments; ++i) {
            // Iterations 0 to 9,999 are purchases from the added supplier, and 10,000 to 19,999
            // are sales to the added customer.
            const bool buying = i < bigPartyDocuments;
            AppTransaction document;
            document.type = buying ? TransactionType::purchase : TransactionType::sale;
            // Documents whose index divides by 3 are pending and left unpaid; the rest are
            // completed and paid in full. For example, i = 0, 3 and 6 get a zero paidAmount.
            document.status = i % 3 ? TransactionStatus::completed : TransactionStatus::pending;
            document.partyId = buying ? big.id : customer.id;
            document.partyName = buying ? big.name : customer.name;
            document.partyType = buying ? QStringLiteral("VENDOR") : QString();
            for (int l = 0; l < 3; ++l) {
                TransactionItem item;
                item.productId = productIds[random.bounded(productIds.size())];
                item.productName = QStringLiteral("Product");
                // bounded(n) gives 0 to n-1, so quantities run from 1 to 9 and prices from 20 to
                // 419 rupees.
                item.quantity = 1 + random.bounded(9);
                item.price = Money::fromRupees(20 + random.bounded(400));
                item.total = item.price.times(item.quantity);
                document.totalAmount += item.total;
                document.items.append(item);
            }
            document.paidAmount = i % 3 ? document.totalAmount : Money();
            // Numbered here: counting the numbers for each of them would be most of the seeding.
            document.invoiceNumber = QStringLiteral("INV-25-B%1").arg(i, 5, 10, QLatin1Char('0'));
            // Inserted on the open connection inside the surrounding transaction, with the three
            // lines built above.
            transactions.insertTransactionOn(db, document);
        }
    }).waitForFinished();
    // The seeded party of the table with the most transactions.
    const auto busiest = [&](const QString& table, const QString& added) {
        // Among the parties listed in the given table, returns the one with the most transactions,
        // leaving out the party just added. Returns an empty string if there is none.
        return party->helper->runSync([table, added](QSqlDatabase& db) {
            QSqlQuery q(db);
            // The table name is spliced in with arg because a bound parameter cannot stand for a
            // table name. Only the two literals passed below ever reach it.
            q.prepare(QStringLiteral("SELECT party_id FROM transactions WHERE party_id IN (SELECT id FROM %1) "
                                     "AND party_id <> ? GROUP BY party_id ORDER BY COUNT(*) DESC LIMIT 1")
                          .arg(table));
            q.addBindValue(added);
            q.exec();
            return q.next() ? q.value(0).toString() : QString();
        });
    };
    party->busiestSupplier = busiest(QStringLiteral("vendors"), big.id);
    party->busiestCustomer = busiest(QStringLiteral("customers"), customer.id);
    // A raw read-only connection to the same file for the bare statements. It is opened after
    // seeding has finished.
    sqlite3_open_v2(path.toUtf8().constData(), &party->bare, SQLITE_OPEN_READONLY, nullptr);
    return *party;
}

const QString& supplierOf(const benchmark::State& state)
{
    // Argument 0 picks the added supplier with 10,000 purchases; any other value picks the busiest
    // seeded supplier.
    return state.range(0) == 0 ? partyBench().bigSupplier : partyBench().busiestSupplier;
}

const QString& customerOf(const benchmark::State& state)
{
    // Argument 0 picks the added customer with 10,000 sales; any other value picks the busiest
    // seeded customer.
    return state.range(0) == 0 ? partyBench().bigCustomer : partyBench().busiestCustomer;
}

// A future that settles on the user-interface thread (through a watcher there): the loop
// turns until it has. Repository futures settle on the database thread: wait for them.
template <typename T>
T awaitOnUi(QFuture<T> future)
{
    // Waits by turning the event loop rather than blocking on the future, so a watcher on this
    // thread can deliver the result that finishes it. result() then returns without waiting.
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future.result();
}

// One entry per filter chip, with nullopt standing for the unfiltered list. Each entry becomes one
// page query in firstPages.
const std::vector<std::optional<TransactionType>> supplierChips = {std::nullopt, TransactionType::purchase,
                                                                   TransactionType::payment};
const std::vector<std::optional<TransactionType>> customerChips = {std::nullopt, TransactionType::sale,
                                                                   TransactionType::payment, TransactionType::returnTx};

// The first page of each chip's list, started together; the rows read.
qsizetype firstPages(TransactionRepository& transactions, const QString& id,
                     const std::vector<std::optional<TransactionType>>& chips)
{
    // Starts every chip's query before collecting any, so they can overlap. The results are then
    // taken in chip order.
    QList<QFuture<TransactionPage>> pages;
    for (const std::optional<TransactionType>& type : chips) {
        TransactionListQuery query;
        query.partyId = id;
        query.type = type;
        // First page: no cursor, older than it, 100 rows.
        pages.append(transactions.getTransactionPage(query, std::nullopt, PageSide::olderThan, 100));
    }
    // Total rows across all chips, which the callers report as rows_read.
    qsizetype rows = 0;
    for (QFuture<TransactionPage>& page : pages)
        rows += page.result().rows.size();
    return rows;
}

// As the page loads: its reads started together, waited for together.
void BM_SupplierPageReads(benchmark::State& state)
{
    PartyBench& on = partyBench();
    const QString id = supplierOf(state);
    qsizetype rows = 0;
    for (auto _ : state) {
        // Party, stats and pages are all requested before any result is taken at the end of the
        // iteration, so every read is in flight together.
        auto vendor = internals(*on.scope).vendorRepository().getVendor(id);
        auto stats = internals(*on.scope).transactionRepository().getVendorStats(id);
        rows = firstPages(internals(*on.scope).transactionRepository(), id, supplierChips);
        benchmark::DoNotOptimize(vendor.result());
        benchmark::DoNotOptimize(stats.result());
    }
    // Rows read by the last iteration, for comparing argument 0 with argument 1.
    state.counters["rows_read"] = double(rows);
}

void BM_CustomerPageReads(benchmark::State& state)
{
    PartyBench& on = partyBench();
    const QString id = customerOf(state);
    qsizetype rows = 0;
    for (auto _ : state) {
        auto customer = internals(*on.scope).customerRepository().getCustomer(id);
        auto stats = internals(*on.scope).transactionRepository().getCustomerStats(id);
        rows = firstPages(internals(*on.scope).transactionRepository(), id, customerChips);
        benchmark::DoNotOptimize(customer.result());
        benchmark::DoNotOptimize(stats.result());
    }
    state.counters["rows_read"] = double(rows);
}

// Steps a statement to the end and touches every column, returning a byte tally the optimizer
// cannot drop. The single parameter is bound only when value is non-empty; the lines statements
// pass {} and bind nothing.
std::size_t stepAll(sqlite3* db, const char* sql, const std::string& value)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (!value.empty())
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

// The first 101 rows of a chip's list (the kind, or none: all).
std::string chipSql(const char* kind)
{
    // A null kind leaves out the type condition; "PURCHASE", say, adds AND type = 'PURCHASE'.
    // INDEXED BY forces the party/date index, and the statement fails to prepare if that index
    // does not exist.
    return std::string("SELECT id, type, status, party_id, party_name, party_type, total_amount, paid_amount, "
                       "payment_method, notes, invoice_number, reference_id, shipping_name, shipping_address, "
                       "shipping_phone, created_at, updated_at FROM transactions INDEXED BY "
                       "idx_transactions_party_created_at WHERE party_id = ?")
        + (kind ? std::string(" AND type = '") + kind + "'" : std::string())
        + " ORDER BY created_at DESC, rowid DESC LIMIT 101";
}

// The lines of a chip's first hundred rows, asked for by their ids as the repository asks.
std::string chipLinesSql(sqlite3* db, const std::string& id, const char* kind)
{
    // Runs once before timing. It takes the ids of the chip's first 100 rows and builds a quoted
    // IN list such as 'a', 'b', so the timed loop only steps the lines statement.
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, chipSql(kind).c_str(), -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    std::string ids;
    for (int row = 0; row < 100 && sqlite3_step(stmt) == SQLITE_ROW; ++row)
        ids += std::string(row ? ", '" : "'") + reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) + "'";
    sqlite3_finalize(stmt);
    // A party with no rows of this kind gets an empty string, which stepPageReads uses to skip its
    // lines statement.
    if (ids.empty())
        return {};
    return "SELECT id, transaction_id, product_id, product_name, quantity, price, gst_percent, gst_amount, total, "
           "description, unit, hsn_code, serial_number, warranty_info, discount_percent, discount_amount FROM "
           "transaction_items WHERE transaction_id IN (" + ids + ") ORDER BY rowid";
}

// The same statements as the page's reads, read to the last column, on the bare connection.
void stepPageReads(benchmark::State& state, const std::string& id, const char* partySql, const char* statsSql,
                   const std::vector<const char*>& kinds)
{
    PartyBench& on = partyBench();
    // Both statement lists are built before timing, so the ids inside each lines statement are
    // fixed at setup.
    std::vector<std::string> pages, lines;
    for (const char* kind : kinds) {
        pages.push_back(chipSql(kind));
        lines.push_back(chipLinesSql(on.bare, id, kind));
    }
    for (auto _ : state) {
        // Same order as the page: the party, its stats, then each chip's page and lines. Here they
        // run one after another on a single connection.
        benchmark::DoNotOptimize(stepAll(on.bare, partySql, id));
        benchmark::DoNotOptimize(stepAll(on.bare, statsSql, id));
        for (std::size_t chip = 0; chip < pages.size(); ++chip) {
            benchmark::DoNotOptimize(stepAll(on.bare, pages[chip].c_str(), id));
            if (!lines[chip].empty())
                benchmark::DoNotOptimize(stepAll(on.bare, lines[chip].c_str(), {}));
        }
    }
}

void BM_Bare_SupplierPageReads(benchmark::State& state)
{
    // The stats statement sums, in one pass over the party's index rows, purchases that are not
    // cancelled (totals and amounts paid), payments and returns.
    stepPageReads(state, supplierOf(state).toStdString(),
                  "SELECT id, name, phone, email, address, gst_number, logo_path, description, created_at, "
                  "updated_at FROM vendors WHERE id = ?",
                  "SELECT "
                  "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN total_amount END), 0), "
                  "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
                  "COALESCE(SUM(CASE WHEN type = 'PAYMENT' THEN paid_amount END), 0), "
                  "COALESCE(SUM(CASE WHEN type = 'RETURN' THEN total_amount END), 0) "
                  "FROM transactions INDEXED BY idx_transactions_party_created_at WHERE party_id = ?",
                  {nullptr, "PURCHASE", "PAYMENT"});
}

void BM_Bare_CustomerPageReads(benchmark::State& state)
{
    // The outstanding sum leaves out both cancelled and converted sales, while the paid sum leaves
    // out only cancelled ones.
    stepPageReads(state, customerOf(state).toStdString(),
                  "SELECT id, name, phone, email, address, gst_number, created_at, updated_at FROM customers "
                  "WHERE id = ?",
                  "SELECT "
                  "COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
                  "COALESCE(SUM(CASE WHEN type = 'SALE' AND status NOT IN ('CANCELLED', 'CONVERTED') "
                  "THEN total_amount - paid_amount END), 0), "
                  "COALESCE(SUM(CASE WHEN type = 'PAYMENT' THEN paid_amount END), 0), "
                  "COALESCE(SUM(CASE WHEN type = 'RETURN' THEN total_amount END), 0) "
                  "FROM transactions INDEXED BY idx_transactions_party_created_at WHERE party_id = ?",
                  {nullptr, "SALE", "PAYMENT", "RETURN"});
}

// The customer list as the page builds it: every customer read, then the rows that pass an
// empty search.
QList<PartyRow> customerRows(const QList<Customer>& customers, const QString& search)
{
    // Keeps the customers in the order given and keeps those that partyPassesSearch accepts for
    // the search text.
    QList<PartyRow> rows;
    for (const Customer& customer : customers) {
        if (partyPassesSearch(customer.name, customer.phone, search))
            rows.append({customer.id, customer.name, customer.phone, QString()});
    }
    return rows;
}

void BM_CustomerListLoad(benchmark::State& state)
{
    PartyBench& on = partyBench();
    PartyListModel model;
    for (auto _ : state) {
        // Timed as a whole: the repository read, the search filter and the model's reset.
        model.setRows(customerRows(internals(*on.scope).customerRepository().getAllCustomers().result(), QString()));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_Bare_Customers(benchmark::State& state)
{
    PartyBench& on = partyBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(on.bare,
                                         "SELECT id, name, phone, email, address, gst_number, created_at, "
                                         "updated_at FROM customers ORDER BY name, rowid",
                                         {}));
}

// One keystroke ("12") over the loaded list: the search and the model's reset.
void BM_CustomerRefilter(benchmark::State& state)
{
    PartyBench& on = partyBench();
    // Customers are read once before timing, so only the search and the model's reset are
    // measured.
    const QList<Customer> customers = internals(*on.scope).customerRepository().getAllCustomers().result();
    PartyListModel model;
    for (auto _ : state) {
        model.setRows(customerRows(customers, QStringLiteral("12")));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["customers"] = double(customers.size());
}

// A purchase of three lines with its stock raised, as purchase entry stores it.
void BM_RecordPurchase(benchmark::State& state)
{
    PartyBench& on = partyBench();
    // Fixed seed, so every run picks the same products.
    QRandomGenerator random(5);
    // The supplier is read once. Each iteration then stores three random products at quantity 4
    // and 25 each: 4 × 25 = 100 per line, 300 for the three, with 300 entered as paid now.
    const std::optional<Vendor> supplier = internals(*on.scope).vendorRepository().getVendor(on.bigSupplier).result();
    for (auto _ : state) {
        PurchaseDraft purchase;
        purchase.supplier = supplier;
        for (int l = 0; l < 3; ++l) {
            Product product;
            product.id = on.productIds[random.bounded(on.productIds.size())];
            product.name = QStringLiteral("Product");
            PurchaseLine line = PurchaseLine::forProduct(product);
            line.quantity = 4;
            line.unitCost = Money::fromRupees(25);
            purchase.lines.append(line);
        }
        purchase.paidNowText = QStringLiteral("300");
        benchmark::DoNotOptimize(awaitOnUi(on.scope->extension<PartyAccounts>().recordPurchase(purchase, true)));
        // Drains the events posted after the write, so they do not spill into the next iteration's
        // timing.
        QCoreApplication::processEvents(); // the invalidations after it
    }
}

} // namespace

// Arguments 0 and 1 run the page against the added party and against the busiest seeded one.
BENCHMARK(BM_SupplierPageReads)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_SupplierPageReads)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerPageReads)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_CustomerPageReads)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerListLoad)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_Customers)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerRefilter)->Repetitions(5)->Unit(benchmark::kMillisecond);
// Each repetition runs for at least half a second.
BENCHMARK(BM_RecordPurchase)->Repetitions(5)->MinTime(0.5)->Unit(benchmark::kMillisecond);
