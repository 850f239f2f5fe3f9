// Times the main road (storing a sale, loading the lists) and the dashboard and report figures
// over a seeded database, each beside the same SQL stepped through the bare SQLite C API.
//
//   cmake --build <build> --target kestova_bench && <build>/bench/kestova_bench
//
// The seeded files (10,000 products, 1,000 customers, 100,000 transactions of three lines over
// three years; and the same with 1,000,000 transactions over thirty years at the same daily
// rate) are cached in the build folder; every run works on fresh copies of them. Benchmarks with
// the argument 0 run on the first, with 1 on the second.
#include "bench_database.h"
#include "core/utils/clock.h"
#include "data/database/database_helper.h"
#include "data/database/kept_report_sums.h"
#include "data/database/sql.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

// productCount also bounds every random product pick below, which indexes a loaded id list with
// random.bounded(productCount), so that list must hold at least this many ids.
constexpr int productCount = 10'000;
constexpr int customerCount = 1'000;
constexpr int vendorCount = 50;
constexpr int transactionCount = 100'000;
constexpr int largeTransactionCount = 1'000'000;
// With three lines a document, the standard file holds 300,000 lines and the large one 3,000,000.
constexpr int linesPerTransaction = 3;

const QDateTime seedStart(QDate(2023, 1, 1), QTime(8, 0));
const QDateTime largeSeedStart(QDate(1996, 1, 1), QTime(8, 0));
// benchNow is an hour after seedEnd. A seeded row lands under a second past an even slot that lies
// before seedEnd, so no seeded row reaches benchNow; removeStoredSales relies on that.
const QDateTime seedEnd(QDate(2025, 12, 31), QTime(20, 0));
// The figures are asked for at the end of the seeded span, so "today" holds about a day's rows.
const QDateTime benchNow(QDate(2025, 12, 31), QTime(21, 0));

// Accepts SQLITE_OK, SQLITE_DONE and SQLITE_ROW. Any other code prints `what` with the
// connection's message and ends the process with status 1, so a failed statement stops the run
// instead of being timed as if it had worked.
void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Owns one prepared statement on a raw connection. sqlite3_reset keeps the bindings, so a caller
// may rebind only the placeholders that change between rows, as writeBareSale does for its lines.
struct Statement {
    Statement(sqlite3* db, const char* sql)
        : db(db)
    {
        check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db, sql);
    }
    // finish nulls the handle, and finalizing a null statement does nothing, so an explicit finish
    // followed by the destructor finalizes once.
    ~Statement() { finish(); }
    // Lets the connection close while the statement object still lives.
    void finish()
    {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the UTF-8 buffer is
    // gone once this method returns.
    void text(int i, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void real(int i, double value) { sqlite3_bind_double(stmt, i, value); }
    // For writes only: any row the step yields is discarded by the reset, which readies the
    // statement for the next bindings.
    void step()
    {
        check(sqlite3_step(stmt), db, "step");
        sqlite3_reset(stmt);
    }
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

// One text form for every stored timestamp and every bound period edge, so created_at compares
// correctly as text.
QString iso(const QDateTime& t)
{
    return TimeText::toIso(t);
}

// A fresh random id in the 36-character form without braces.
QString uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Fills an empty file that DatabaseHelper has just created with the schema: `transactions`
// documents spread evenly from `start` to the end of 2025.
void seed(const QString& path, int transactions, const QDateTime& start)
{
    {
        // Running an empty job through the helper makes it create the file with its schema; the
        // block closes the helper before the raw connection below opens the file.
        DatabaseHelper helper(path);
        helper.runSync([](QSqlDatabase&) {});
    }
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    // Every seeded row goes into this one transaction and is committed once at the end.
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    // Fixed seed: each seeding draws the same sequence, so prices, kinds and statuses repeat
    // between seedings; only the ids from uuid() differ.
    QRandomGenerator random(20251231);
    // Products, customers and vendors all carry the start of the span as their creation and update
    // time.
    const QString created = iso(start);

    QStringList productIds, productNames;
    {
        Statement insert(db, "INSERT INTO products (id, name, price, buy_price, stock, gst_percent, sku, barcode, "
                             "unit, min_stock, category_id, image_paths, created_at, updated_at, is_active) "
                             "VALUES (?, ?, ?, ?, ?, 18, ?, ?, 'pcs', ?, 'cat_1', '[]', ?, ?, 1)");
        // Prices run from 10 to 1,259.75 in quarter steps, buy prices are 70% of them, stock is 0
        // to 199, and about one product in four gets a minimum stock of 20, the rest 0, which
        // keeps them out of the low-stock count.
        for (int i = 0; i < productCount; ++i) {
            productIds.append(uuid());
            // Names are zero-padded to five digits, so ordering by name follows the index: product
            // 42 is "Product 00042".
            productNames.append(QStringLiteral("Product %1").arg(i, 5, 10, QLatin1Char('0')));
            const double price = 10 + random.bounded(5000) / 4.0;
            insert.text(1, productIds.last());
            insert.text(2, productNames.last());
            insert.real(3, price);
            insert.real(4, price * 0.7);
            insert.real(5, random.bounded(200));
            insert.text(6, QStringLiteral("SKU-%1").arg(i));
            insert.text(7, QStringLiteral("89%1").arg(i, 11, 10, QLatin1Char('0')));
            insert.real(8, random.bounded(4) == 0 ? 20 : 0);
            insert.text(9, created);
            insert.text(10, created);
            insert.step();
        }
    }
    QStringList customerIds, vendorIds;
    {
        Statement customer(db, "INSERT INTO customers (id, name, phone, email, address, gst_number, created_at, "
                               "updated_at) VALUES (?, ?, ?, '', 'Pune', '', ?, ?)");
        for (int i = 0; i < customerCount; ++i) {
            customerIds.append(uuid());
            customer.text(1, customerIds.last());
            customer.text(2, QStringLiteral("Customer %1").arg(i));
            // Phone numbers are "98" followed by eight zero-padded digits.
            customer.text(3, QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0')));
            customer.text(4, created);
            customer.text(5, created);
            customer.step();
        }
        Statement vendor(db, "INSERT INTO vendors (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)");
        for (int i = 0; i < vendorCount; ++i) {
            vendorIds.append(uuid());
            vendor.text(1, vendorIds.last());
            vendor.text(2, QStringLiteral("Supplier %1").arg(i));
            vendor.text(3, created);
            vendor.text(4, created);
            vendor.step();
        }
    }

    Statement transaction(db, "INSERT INTO transactions (id, type, status, party_id, party_name, party_type, "
                              "total_amount, paid_amount, payment_method, notes, invoice_number, reference_id, "
                              "shipping_name, shipping_address, shipping_phone, created_at, updated_at) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, '', '', '', '', ?, ?)");
    // Both statements live through the whole loop and are rebound for each row.
    Statement line(db, "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, "
                       "price, gst_percent, gst_amount, total, description, unit, hsn_code, serial_number, "
                       "warranty_info, discount_percent, discount_amount) "
                       "VALUES (?, ?, ?, ?, ?, ?, 18, ?, ?, '', 'pcs', '', '', '', 0, 0)");
    // Document i lands at start + span·i/transactions plus under a second. span·i is 64-bit:
    // thirty years is about 9.5·10^11 ms, and even times a million it stays below the 9.2·10^18
    // limit.
    const qint64 span = start.msecsTo(seedEnd);
    int invoices = 0, quotations = 0;
    const char* methods[] = { "CASH", "UPI", "CARD", "CREDIT" };
    for (int i = 0; i < transactions; ++i) {
        const QDateTime at = start.addMSecs(span * i / transactions + random.bounded(1000));
        const int kind = random.bounded(100);
        // Out of 100 draws: 0–69 sale, 70–79 purchase, 80–87 payment, 88–92 return, 93–99
        // quotation.
        const char* type = kind < 70 ? "SALE" : kind < 80 ? "PURCHASE" : kind < 88 ? "PAYMENT" : kind < 93 ? "RETURN"
                                                                                                 : "QUOTATION";
        const bool purchase = kind >= 70 && kind < 80;
        // The one-in-three draw is only made for payments, because && stops early; the party draws
        // below also depend on the kind, so reordering any draw changes every later value in the
        // file.
        const bool vendorPayment = kind >= 80 && kind < 88 && random.bounded(3) == 0;
        // Purchases and vendor payments name a vendor; any other document has no party when the
        // five-way draw gives 0, otherwise a random customer.
        const QString party = (purchase || vendorPayment) ? vendorIds[random.bounded(vendorCount)]
            : random.bounded(5) == 0                      ? QString()
                                                          : customerIds[random.bounded(customerCount)];
        const int state = random.bounded(100);
        // Quotations are 30% converted and otherwise pending; every other kind is 80% completed,
        // 15% pending and 5% cancelled.
        const char* status = QByteArray(type) == "QUOTATION" ? (state < 30 ? "CONVERTED" : "PENDING")
            : state < 80                                     ? "COMPLETED"
            : state < 95                                     ? "PENDING"
                                                             : "CANCELLED";
        const QString id = uuid();
        double total = 0;
        // Quantity 1–5, price 10 to 509.75, and the total adds 18% tax: 2 at 100 gives 236, of
        // which 36 is tax. A line's price is drawn on its own, not taken from the product.
        for (int l = 0; l < linesPerTransaction; ++l) {
            const int p = random.bounded(productCount);
            const double quantity = 1 + random.bounded(5);
            const double price = 10 + random.bounded(2000) / 4.0;
            const double lineTotal = quantity * price * 1.18;
            total += lineTotal;
            line.text(1, uuid());
            line.text(2, id);
            line.text(3, productIds[p]);
            line.text(4, productNames[p]);
            line.real(5, quantity);
            line.real(6, price);
            line.real(7, quantity * price * 0.18);
            line.real(8, lineTotal);
            line.step();
        }
        // Quotations and all other documents keep separate counters that never restart, while the
        // two digits come from the document's year: the fifth quotation, in a year ending 24, is
        // "QUO-24-0005". Width 4 pads but does not cut, so the 10,000th invoice gets five digits.
        const QString number = QByteArray(type) == "QUOTATION"
            ? QStringLiteral("QUO-%1-%2").arg(at.date().year() % 100).arg(++quotations, 4, 10, QLatin1Char('0'))
            : QStringLiteral("INV-%1-%2").arg(at.date().year() % 100).arg(++invoices, 4, 10, QLatin1Char('0'));
        // Pending documents are paid a random 0–99% of their total; every other status, cancelled
        // included, is paid in full.
        const double paid = QByteArray(status) == "PENDING" ? total * random.bounded(100) / 100.0 : total;
        transaction.text(1, id);
        transaction.text(2, QString::fromLatin1(type));
        transaction.text(3, QString::fromLatin1(status));
        transaction.text(4, party);
        transaction.text(5, party.isEmpty() ? QString() : QStringLiteral("Party"));
        // Payments are vendor or customer payments, purchases are vendor documents, and every
        // other kind carries an empty party type.
        transaction.text(6, QByteArray(type) == "PAYMENT" ? (vendorPayment ? "VENDOR" : "CUSTOMER")
                                : purchase                 ? "VENDOR"
                                                           : "");
        // Stored amounts are rounded to two decimals: 123.456 becomes 123.46.
        transaction.real(7, qRound64(total * 100) / 100.0);
        transaction.real(8, qRound64(paid * 100) / 100.0);
        transaction.text(9, QString::fromLatin1(methods[random.bounded(4)]));
        transaction.text(10, number);
        transaction.text(11, iso(at));
        transaction.text(12, iso(at));
        transaction.step();
    }
    // These two statements outlive the loop, so they are finalized by hand before the checkpoint
    // and close below; their destructors then find null handles.
    transaction.finish();
    line.finish();
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    // Stores table and index statistics in the file for the query planner, so every work copy
    // starts with them.
    check(sqlite3_exec(db, "ANALYZE", nullptr, nullptr, nullptr), db, "analyze");
    // The file is renamed into place next: every page must be in it, not in its write-ahead log,
    // and a close refused for a statement still open would leave them there.
    check(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), db, "checkpoint");
    check(sqlite3_close(db), db, "close");
}

// The seeded file of that name (seeded first when missing), copied to a work file of its own.
QString preparedDatabase(const QString& name, int transactions, const QDateTime& start, const QString& workName = {})
{
    // The folder comes from the build and is created when missing.
    const QString folder = QStringLiteral(KESTOVA_BENCH_DATA_DIR);
    QDir().mkpath(folder);
    const QString seeded = folder + QStringLiteral("/seeded_%1.db").arg(name);
    // Seeding writes a ".partial" file, first removing one left by an interrupted run, and renames
    // it only after seed has returned, so a file under the seeded name was seeded to the end.
    if (!QFileInfo::exists(seeded)) {
        std::printf("Seeding %s ...\n", qPrintable(seeded));
        std::fflush(stdout);
        const QString partial = seeded + QStringLiteral(".partial");
        QFile::remove(partial);
        seed(partial, transactions, start);
        QFile::rename(partial, seeded);
    }
    {
        // A file seeded by an older build gains the sums the database keeps once, not on every copy.
        // Closed, the file holds every commit (its write-ahead log folded in): it is copied alone.
        DatabaseHelper helper(seeded);
        helper.runSync([](QSqlDatabase&) {});
    }
    // A work name lets callers hold separate copies of one seeded file: benchFreshCopy("x") gets
    // "work_x.db"; without one the copy is named after the seeded file.
    const QString work = folder + QStringLiteral("/work_%1.db").arg(workName.isEmpty() ? name : workName);
    QFile::remove(work);
    // Side files of an earlier copy go too, so a journal or write-ahead log it left is not taken
    // up with the new copy.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(work + QLatin1String(suffix));
    // QFile::copy does not overwrite an existing file; the removal above makes room for it.
    QFile::copy(seeded, work);
    // On disk before anything is timed: the kernel writing a fresh copy of 1.4 GB back while the
    // first sales commit would slow their disk syncs.
    QFile copy(work);
    // If the copy cannot be opened the sync is skipped and the path is still returned.
    if (copy.open(QIODevice::ReadWrite))
        ::fsync(copy.handle());
    return work;
}

// What one database needs in the benchmarks: the helper with the repositories and providers built
// over it, a read-only raw connection for the floors, and the product ids sales are drawn from.
struct Bench {
    std::unique_ptr<DatabaseHelper> helper;
    std::unique_ptr<TransactionRepository> transactions;
    std::unique_ptr<ProductRepository> products;
    sqlite3* bare = nullptr;
    QStringList productIds;
    std::unique_ptr<ProviderScope> scope;
};

// Points at the standard database, which main owns and opens before any benchmark runs.
Bench* bench = nullptr;
std::unique_ptr<Bench> large; // opened (and seeded) on first use
// Closers that other benchmark files register; main calls them after the summary and before the
// databases close.
std::vector<std::function<void()>> closeAtEnd;

// Repositories and providers share a clock frozen at benchNow. The ids are read once through the
// helper with no ORDER BY, which matters only as a pool for random picks.
std::unique_ptr<Bench> openBench(const QString& path)
{
    auto state = std::make_unique<Bench>();
    state->helper = std::make_unique<DatabaseHelper>(path);
    const Clock clock = [] { return benchNow; };
    state->transactions = std::make_unique<TransactionRepository>(*state->helper, clock);
    state->products = std::make_unique<ProductRepository>(*state->helper, clock);
    state->scope = std::make_unique<ProviderScope>(*state->helper, ProviderScopeOptions{ {}, clock });
    state->productIds = state->helper->runSync([](QSqlDatabase& db) {
        QStringList ids;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT id FROM products"));
        while (q.next())
            ids.append(q.value(0).toString());
        return ids;
    });
    // The raw connection is read-only and separate from the helper's own, so the floors cannot
    // write through it.
    check(sqlite3_open_v2(path.toUtf8().constData(), &state->bare, SQLITE_OPEN_READONLY, nullptr), state->bare,
          "open");
    return state;
}

// The database of that size: 0 the standard one, 1 the one ten times its size.
Bench& benchOfSize(int size)
{
    // Any size other than 0 selects the large database.
    if (size == 0)
        return *bench;
    if (!large)
        large = openBench(preparedDatabase(QStringLiteral("1m_v1"), largeTransactionCount, largeSeedStart));
    return *large;
}

// The database a benchmark's argument names.
Bench& benchAt(const benchmark::State& state)
{
    return benchOfSize(int(state.range(0)));
}

// Steps through a statement reading every column the way a loader must (text and numbers).
std::size_t stepAll(sqlite3* db, const char* sql, const std::vector<std::string>& values = {})
{
    // Prepares anew on every call, so parsing and planning count in the floor. Values bind as text
    // to placeholders 1, 2, … in order. Text adds its byte count plus one, a nonzero number one,
    // NULL nothing: a row ("abc", 2.5, NULL) adds 4 + 1 + 0 = 5. Stepping stops at the first
    // result that is not a row.
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db, sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(stmt, int(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
    std::size_t bytes = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_TEXT:
                bytes += std::size_t(sqlite3_column_bytes(stmt, c)) + (sqlite3_column_text(stmt, c) != nullptr);
                break;
            case SQLITE_NULL:
                break;
            default:
                bytes += std::size_t(sqlite3_column_double(stmt, c) != 0.0);
            }
        }
    }
    sqlite3_finalize(stmt);
    return bytes;
}

// The same on the standard database's read-only connection.
std::size_t stepAll(const char* sql, const std::vector<std::string>& values = {})
{
    return stepAll(bench->bare, sql, values);
}

// The document columns the bare list reads, in the order the seeding writes them.
const char* const transactionColumns = "id, type, status, party_id, party_name, party_type, total_amount, "
                                       "paid_amount, payment_method, notes, invoice_number, reference_id, "
                                       "shipping_name, shipping_address, shipping_phone, created_at, updated_at";
const char* const lineColumns = "id, transaction_id, product_id, product_name, quantity, price, gst_percent, "
                                "gst_amount, total, description, unit, hsn_code, serial_number, warranty_info, "
                                "discount_percent, discount_amount";

// `where` is appended as it stands, so it begins with a space, or is empty for every row; the
// newest come first, rowid breaking ties between equal timestamps.
std::string bareList(const char* where)
{
    return std::string("SELECT ") + transactionColumns + " FROM transactions" + where
        + " ORDER BY created_at DESC, rowid DESC";
}

// A non-empty `where` limits the lines to those of matching documents through an IN subquery; an
// empty one reads every line in storage order.
std::string bareLines(const char* where)
{
    return std::string("SELECT ") + lineColumns + " FROM transaction_items"
        + (*where ? std::string(" WHERE transaction_id IN (SELECT id FROM transactions") + where + ")" : "")
        + " ORDER BY rowid";
}

// The figures' statements as the repository sends them.
const char* const receivedSql =
    "SELECT COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'PAYMENT' AND party_type = 'CUSTOMER' THEN paid_amount END), 0) "
    "FROM transactions";
// The all-time balances over every row: sales neither cancelled nor converted, purchases not
// cancelled, and customer and vendor payments, each sum 0 when nothing matches.
const char* const openSql =
    "SELECT "
    "COALESCE(SUM(CASE WHEN type = 'SALE' AND status NOT IN ('CANCELLED', 'CONVERTED') THEN total_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'SALE' AND status NOT IN ('CANCELLED', 'CONVERTED') THEN paid_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'PAYMENT' AND party_type = 'CUSTOMER' THEN paid_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN total_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'PAYMENT' AND party_type = 'VENDOR' THEN paid_amount END), 0) "
    "FROM transactions";
// The single row with id 1, holding the same six figures in the same order.
const char* const keptBalancesSql =
    "SELECT sale_total, sale_paid, customer_payments, purchase_total, purchase_paid, vendor_payments "
    "FROM kept_balances WHERE id = 1";
// Sales, purchases, paid sales, customer payments and completed returns; with reportPeriodSql
// appended they cover one period.
const char* const reportSql =
    "SELECT COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' THEN total_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'PURCHASE' AND status <> 'CANCELLED' THEN total_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'SALE' AND status <> 'CANCELLED' THEN paid_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'PAYMENT' AND party_type = 'CUSTOMER' THEN paid_amount END), 0), "
    "COALESCE(SUM(CASE WHEN type = 'RETURN' AND status = 'COMPLETED' THEN total_amount END), 0) "
    "FROM transactions";
// Counts invoice numbers starting with INV in any case: all rows, minus NULLs, minus those sorting
// below "INV" and those at or above "INW". NULL fails both comparisons, hence its own term.
// "INV-25-0001" stays counted; "QUO-24-0005" sorts after "INW" and an empty number before "INV",
// so both are subtracted.
const char* const countInvoiceSql =
    "SELECT (SELECT COUNT(*) FROM transactions)"
    " - (SELECT COUNT(*) FROM transactions WHERE invoice_number IS NULL)"
    " - (SELECT COUNT(*) FROM transactions WHERE invoice_number < 'INV' COLLATE NOCASE)"
    " - (SELECT COUNT(*) FROM transactions WHERE invoice_number >= 'INW' COLLATE NOCASE)";
// All twenty product columns in name order, rowid breaking ties between equal names.
const char* const productSelectSql =
    "SELECT id, name, price, buy_price, stock, gst_percent, sku, barcode, unit, min_stock, max_stock, category_id, "
    "image_path, image_paths, description, dimensions, warranty_info, is_active, created_at, updated_at "
    "FROM products ORDER BY name, rowid";
// Appended after FROM transactions: the type filter keeps only the kinds the sums count, and the
// two placeholders take the start and end of a half-open period.
const char* const receivedPeriodSql = " WHERE type IN ('SALE', 'PAYMENT') AND created_at >= ? AND created_at < ?";
const char* const reportPeriodSql =
    " WHERE type IN ('SALE', 'PURCHASE', 'PAYMENT', 'RETURN') AND created_at >= ? AND created_at < ?";

// The range is used unchecked, so only periods for which dateRange gives one may be passed; here
// those are today and this month.
std::vector<std::string> bounds(PeriodFilter period)
{
    const auto range = dateRange(period, [] { return benchNow; });
    return { iso(range->start).toStdString(), iso(range->end).toStdString() };
}

// --- the main road -------------------------------------------------------------------------

// A counter sale of three lines of random products.
AppTransaction counterSale(QRandomGenerator& random, const Bench& on = *bench)
{
    // Fixed amounts that agree: three lines of one unit at 100 plus 18 tax make 118 each and 354
    // in all. The default `on` is read at each call, so `bench` must be set first; only the
    // product ids vary between sales.
    AppTransaction sale;
    sale.type = TransactionType::sale;
    sale.totalAmount = Money::fromRupees(354.0);
    sale.paidAmount = Money::fromRupees(354.0);
    sale.paymentMethod = PaymentMethod::cash;
    for (int l = 0; l < 3; ++l) {
        TransactionItem item;
        item.productId = on.productIds[random.bounded(productCount)];
        item.productName = QStringLiteral("Product");
        item.quantity = 1;
        item.price = Money::fromRupees(100);
        item.gstPercent = 18;
        item.gstAmount = Money::fromRupees(18);
        item.total = Money::fromRupees(118);
        sale.items.append(item);
    }
    return sale;
}

// Each iteration stores a new sale in the standard file and waits for the result, so the documents
// stay and pile up across repetitions.
void BM_InsertTransaction(benchmark::State& state)
{
    QRandomGenerator random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench->transactions->insertTransaction(counterSale(random)).result());
}

// The disk sync of a commit alone: a transaction that rewrites one row (one page journalled
// and written), and one that writes nothing.
void BM_CommitOneRow(benchmark::State& state)
{
    for (auto _ : state) {
        bench->helper->transaction([](QSqlDatabase& db) {
            QSqlQuery(db).exec(QStringLiteral("UPDATE products SET updated_at = updated_at WHERE rowid = 1"));
        }).waitForFinished();
    }
}

void BM_CommitEmpty(benchmark::State& state)
{
    // An empty transaction: the commit's own cost with nothing written.
    for (auto _ : state)
        bench->helper->transaction([](QSqlDatabase&) {}).waitForFinished();
}

// Runs the event loop until every provider is settled (loaded or failed, not reloading).
template <typename... P>
void settle(P&... providers)
{
    // A provider is settled when it is neither loading nor reloading, so a failed load also ends
    // the wait. Waiting for more events sleeps until the next event instead of spinning.
    auto settled = [&] {
        return ((!providers.state().isLoading() && !providers.state().reloading) && ...);
    };
    while (!settled())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Removes the documents the benchmarks stored (all at benchNow, after every seeded one), so that a
// run starts from the seeded rows: thousands of earlier sales would otherwise pile up in today's
// figures, which the road reads again after every sale.
void removeStoredSales(Bench& on)
{
    // One transaction on the helper, waited for before the road begins.
    on.helper->transaction([](QSqlDatabase& db) {
        // Every document at or after benchNow is one the benchmarks stored, because no seeded row
        // reaches it.
        const QString at = iso(benchNow);
        // Lines go first, while the documents their subquery selects still exist.
        Sql::exec(db, QStringLiteral("DELETE FROM transaction_items WHERE transaction_id IN "
                                     "(SELECT id FROM transactions WHERE created_at >= ?)"),
                  { at });
        Sql::exec(db, QStringLiteral("DELETE FROM transactions WHERE created_at >= ?"), { at });
    }).waitForFinished();
}

// The counter's road of one sale: the sales door stores it and lowers three stocks in one database
// transaction, then every provider the counter screen and the dashboard header observe reloads
// what the sale changed. Timed until the last of them has settled. Each run starts with today
// holding its seeded sales only (about 90) and adds its own, a few hundred to 1,500.
void counterSaleRoad(benchmark::State& state, Bench& on)
{
    // Each call starts from the seeded rows, so both sizes and every repetition start from the
    // same figures.
    removeStoredSales(on);
    ProviderScope& scope = *on.scope;
    // What the counter screen and the dashboard header observe.
    std::vector<Observer> observers;
    // The observers are held until the function returns, so these providers stay observed through
    // the whole road.
    observers.push_back(scope.businessProfileProvider().observe(nullptr));
    observers.push_back(scope.productsProvider().observe(nullptr));
    observers.push_back(scope.categoriesProvider().observe(nullptr));
    observers.push_back(scope.customersProvider().observe(nullptr));
    observers.push_back(scope.homeStatsProvider().observe(nullptr));
    observers.push_back(scope.lowStockCountProvider().observe(nullptr));
    auto settleAll = [&] {
        settle(scope.businessProfileProvider(), scope.productsProvider(), scope.categoriesProvider(),
               scope.customersProvider(), scope.homeStatsProvider(), scope.lowStockCountProvider());
    };
    // The first loads finish before the timed loop, so only what follows a sale is timed.
    settleAll();

    QRandomGenerator random(11);
    for (auto _ : state) {
        AppTransaction sale = counterSale(random, on);
        // One stock decrease per line, with product id and quantity; a product drawn twice gets
        // two entries.
        QList<QPair<QString, double>> decreases;
        for (const TransactionItem& item : sale.items)
            decreases.append({ item.productId, item.quantity });
        QFuture<AppTransaction> stored = scope.extension<SalesDocuments>().saveInvoice(sale, decreases);
        // Sleeps in the event loop until the future is finished, so whatever the save posts is
        // delivered meanwhile.
        while (!stored.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents(); // the invalidations after the stored sale
        settleAll();
        // A settled provider may have failed; this stops the benchmark with an error instead of
        // timing a failure as a sale.
        if (!scope.productsProvider().state().isLoaded() || !scope.homeStatsProvider().state().isLoaded()) {
            state.SkipWithError("a provider failed to reload");
            break;
        }
        // Reading the reloaded list's size keeps it from being dropped as unused.
        benchmark::DoNotOptimize(scope.productsProvider().state().value->size());
    }
}

void BM_CounterSale(benchmark::State& state)
{
    counterSaleRoad(state, benchAt(state));
}

// The same road with the triggers that keep the reports' per-day and per-product sums dropped:
// what those triggers add to every sale. They are put back (and their sums rebuilt) afterwards.
void BM_CounterSale_WithoutReportSumTriggers(benchmark::State& state)
{
    Bench& on = benchAt(state);
    // The trigger names are collected first and dropped after the query ends, so the schema does
    // not change under an open query over sqlite_master.
    on.helper->runSync([](QSqlDatabase& db) {
        QStringList names;
        QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND "
                                                   "(name LIKE 'kept_day_sums%' OR name LIKE 'kept_product_sums%')"));
        while (q.next())
            names << q.value(0).toString();
        for (const QString& name : names)
            Sql::exec(db, QStringLiteral("DROP TRIGGER %1").arg(name));
    });
    // Runs on the same Bench and clears its stored sales first, as BM_CounterSale does.
    counterSaleRoad(state, on);
    // Reached after an early stop too, because the road only breaks out of its loop.
    on.helper->runSync([](QSqlDatabase& db) { KeptReportSums::install(db); });
}

// One sale in bare SQL inside the caller's transaction: the row with the given number, three
// lines of random products and their three stock changes.
void writeBareSale(sqlite3* db, const QStringList& productIds, QRandomGenerator& random, const QString& number)
{
    // Three statements are prepared on every call, so preparing counts in the floor. The amounts
    // match counterSale: 354 for the document, 118 a line. The stamp is benchNow, so
    // removeStoredSales also removes these rows.
    const QString id = uuid();
    Statement row(db, "INSERT INTO transactions (id, type, status, party_id, party_name, party_type, "
                      "total_amount, paid_amount, payment_method, notes, invoice_number, reference_id, "
                      "shipping_name, shipping_address, shipping_phone, created_at, updated_at) "
                      "VALUES (?, 'SALE', 'COMPLETED', '', '', '', 354, 354, 'CASH', '', ?, '', '', '', '', ?, ?)");
    row.text(1, id);
    row.text(2, number);
    row.text(3, iso(benchNow));
    row.text(4, iso(benchNow));
    row.step();
    Statement line(db, "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, "
                       "quantity, price, gst_percent, gst_amount, total, description, unit, hsn_code, "
                       "serial_number, warranty_info, discount_percent, discount_amount) "
                       "VALUES (?, ?, ?, 'Product', 1, 100, 18, 18, 118, '', '', '', '', '', 0, 0)");
    // MAX(0, stock + ?) keeps stock at zero or above: a stock of 0 stays 0 after a sale.
    Statement stock(db, "UPDATE products SET stock = MAX(0, stock + ?), updated_at = ? WHERE id = ?");
    // Each line binds only its id, document and product; every other value is a literal in the
    // SQL.
    for (int l = 0; l < 3; ++l) {
        const QString product = productIds[random.bounded(productCount)];
        line.text(1, uuid());
        line.text(2, id);
        line.text(3, product);
        line.step();
        stock.real(1, -1);
        stock.text(2, iso(benchNow));
        stock.text(3, product);
        stock.step();
    }
}

// The road as it was in bare SQL on a second connection: the sale with its number counted
// over the rows, one commit, then the reads the providers used to make (every product, the
// low-stock count, the all-time sums over every row and today's figures).
void BM_Bare_CounterSale(benchmark::State& state)
{
    // A second read-write connection, beside the helper's own and the read-only one.
    sqlite3* db = nullptr;
    check(sqlite3_open(bench->helper->filePath().toUtf8().constData(), &db), db, "open");
    QRandomGenerator random(13);
    // The received sums narrowed to a period by the appended WHERE.
    const std::string received = std::string(receivedSql) + receivedPeriodSql;
    for (auto _ : state) {
        // The number is counted inside the same transaction that stores the sale.
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
        int next = 0;
        {
            // The block finalizes the count statement before the writes begin.
            Statement count(db, countInvoiceSql);
            check(sqlite3_step(count.stmt), db, "count");
            // The next number is the count plus one: with 41 invoices the sale becomes
            // "INV-25-0042".
            next = sqlite3_column_int(count.stmt, 0) + 1;
        }
        writeBareSale(db, bench->productIds, random, QStringLiteral("INV-25-%1").arg(next, 4, 10, QLatin1Char('0')));
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
        // After the commit come the reads: every product, the low-stock count, the all-time
        // balances over every row and today's received sums.
        benchmark::DoNotOptimize(stepAll(db, productSelectSql));
        benchmark::DoNotOptimize(stepAll(db, "SELECT COUNT(*) FROM products WHERE min_stock > 0 AND stock <= min_stock"));
        benchmark::DoNotOptimize(stepAll(db, openSql));
        benchmark::DoNotOptimize(stepAll(db, received.c_str(), bounds(PeriodFilter::today)));
    }
    sqlite3_close(db);
}

// The sale alone in bare SQL on a second connection to the same file: one transaction row,
// three lines, three stock changes, one commit (the file's triggers keep their figures).
void BM_Bare_Sale(benchmark::State& state)
{
    // The sale's writes and commit alone, with no counting and no reads; every sale takes the same
    // number.
    Bench& on = benchAt(state);
    sqlite3* db = nullptr;
    check(sqlite3_open(on.helper->filePath().toUtf8().constData(), &db), db, "open");
    QRandomGenerator random(17);
    for (auto _ : state) {
        // IMMEDIATE takes the write lock when the transaction begins, not at its first write.
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db, "begin");
        writeBareSale(db, on.productIds, random, QStringLiteral("INV-25-9999"));
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    }
    sqlite3_close(db);
}

void BM_GetAllTransactions(benchmark::State& state)
{
    // The repository builds the whole list with its lines; result() waits for it.
    Bench& on = benchAt(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(on.transactions->getAllTransactions().result().size());
}

void BM_GetAllTransactions_Sale(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench->transactions->getAllTransactions(TransactionType::sale).result().size());
}

void BM_Bare_AllTransactions(benchmark::State& state)
{
    Bench& on = benchAt(state);
    for (auto _ : state) {
        // The floor reads every document, then every line.
        benchmark::DoNotOptimize(stepAll(on.bare, bareList("").c_str()));
        benchmark::DoNotOptimize(stepAll(on.bare, bareLines("").c_str()));
    }
}

void BM_Bare_SaleTransactions(benchmark::State& state)
{
    for (auto _ : state) {
        // A long list reads every line in storage order and keeps its own, as the repository does.
        benchmark::DoNotOptimize(stepAll(bareList(" WHERE type = ?").c_str(), { "SALE" }));
        benchmark::DoNotOptimize(stepAll(bareLines("").c_str()));
    }
}

// For comparison: the same two SELECTs stepped through QSqlQuery, reading every value.
void BM_QtSql_StepAllTransactions(benchmark::State& state)
{
    for (auto _ : state) {
        // Runs through the helper's runSync on its connection and waits for the total.
        // Forward-only keeps QSqlQuery from holding rows it has passed; counting the non-null
        // values makes every value read.
        const std::size_t n = bench->helper->runSync([](QSqlDatabase& db) {
            std::size_t total = 0;
            for (const std::string& sql : { bareList(""), bareLines("") }) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                q.exec(QString::fromStdString(sql));
                const int columns = q.record().count();
                while (q.next())
                    for (int c = 0; c < columns; ++c)
                        total += q.value(c).isNull() ? 0 : 1;
            }
            return total;
        });
        benchmark::DoNotOptimize(n);
    }
}
// Registered here beside its function, with one iteration and three repetitions.
BENCHMARK(BM_QtSql_StepAllTransactions)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

// --- figures -------------------------------------------------------------------------------

// The floors read what the repository reads: the period's rows and the one row of balances
// the database keeps (the all-time sums over every row, openSql, are what that row replaces).
void BM_HomeStats_Today(benchmark::State& state)
{
    Bench& on = benchAt(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(on.transactions->getHomeStats(PeriodFilter::today).result());
}

void BM_Bare_HomeStats_Today(benchmark::State& state)
{
    Bench& on = benchAt(state);
    const std::string received = std::string(receivedSql) + receivedPeriodSql;
    for (auto _ : state) {
        // The kept balances row and today's received sums, the two reads the repository makes.
        benchmark::DoNotOptimize(stepAll(on.bare, keptBalancesSql));
        benchmark::DoNotOptimize(stepAll(on.bare, received.c_str(), bounds(PeriodFilter::today)));
    }
}

void BM_HomeStats_AllTime(benchmark::State& state)
{
    Bench& on = benchAt(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(on.transactions->getHomeStats(PeriodFilter::allTime).result());
}

void BM_Bare_HomeStats_AllTime(benchmark::State& state)
{
    Bench& on = benchAt(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepAll(on.bare, keptBalancesSql));
        // Without the period suffix the received sums cover every row.
        benchmark::DoNotOptimize(stepAll(on.bare, receivedSql));
    }
}

void BM_ReportStats_ThisMonth(benchmark::State& state)
{
    Bench& on = benchAt(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(on.transactions->getReportStats(PeriodFilter::thisMonth).result());
}

void BM_Bare_ReportStats_ThisMonth(benchmark::State& state)
{
    Bench& on = benchAt(state);
    // This month's report sums, followed by the kept balances.
    const std::string report = std::string(reportSql) + reportPeriodSql;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepAll(on.bare, report.c_str(), bounds(PeriodFilter::thisMonth)));
        benchmark::DoNotOptimize(stepAll(on.bare, keptBalancesSql));
    }
}

void BM_GetAllProducts(benchmark::State& state)
{
    Bench& on = benchAt(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(on.products->getAllProducts().result().size());
}

void BM_Bare_Products(benchmark::State& state)
{
    Bench& on = benchAt(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll(on.bare, productSelectSql));
}

void BM_LowStockCount(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bench->products->getLowStockCount().result());
}

void BM_Bare_LowStockCount(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(stepAll("SELECT COUNT(*) FROM products WHERE min_stock > 0 AND stock <= min_stock"));
}

// Keeps the median of every repeated benchmark for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by function name plus "/" and the arguments, as "BM_CounterSale/1"; a benchmark
    // without arguments is keyed by its name alone, as "BM_Bare_CounterSale".
    std::map<std::string, double> medians; // milliseconds

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Only median aggregates of repeated runs are kept. The adjusted time is in the run's
            // own unit; times 1e3 over that unit's multiplier gives milliseconds: 500 in
            // microseconds becomes 500·1000/1,000,000 = 0.5.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        // The console output still appears for every run.
        ConsoleReporter::ReportRuns(runs);
    }
};

// Reads /proc/self/status and parses the number after the first line starting with `field`; stol
// skips the spaces and stops before " kB", so "VmRSS:   204800 kB" gives 204800. Returns -1 when
// no line matches.
long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

void measureListMemory()
{
    // Taken before the list is loaded.
    const long before = statusKilobytes("VmRSS:");
    // Resets the peak so VmHWM then shows the load's own peak.
    std::ofstream("/proc/self/clear_refs") << "5";
    qsizetype count = 0, lines = 0;
    {
        // The list lives only inside this block, so it is measured while held and released at the
        // block's end. Megabytes are kilobytes divided by 1024, rounded down.
        const QList<AppTransaction> all = bench->transactions->getAllTransactions().result();
        count = all.size();
        for (const AppTransaction& t : all)
            lines += t.items.size();
        const long holding = statusKilobytes("VmRSS:");
        std::printf("Full list: %lld transactions, %lld lines; resident %ld MB before, %ld MB while held "
                    "(+%ld MB), peak %ld MB\n",
                    (long long)count, (long long)lines, before / 1024, holding / 1024, (holding - before) / 1024,
                    statusKilobytes("VmHWM:") / 1024);
    }
}

} // namespace

// Closers run in the reverse of the order they are registered in.
void benchCloseAtEnd(std::function<void()> close)
{
    closeAtEnd.push_back(std::move(close));
}

// The one fixed time every repository, provider and period bound in the benchmarks reads.
QDateTime benchClockNow()
{
    return benchNow;
}

ProductRepository& benchProducts()
{
    return *bench->products;
}

TransactionRepository& benchTransactions()
{
    return *bench->transactions;
}

// A fresh work copy of the standard file under its own name, seeding that file first when it is
// missing.
QString benchFreshCopy(const QString& name)
{
    return preparedDatabase(QStringLiteral("v1"), transactionCount, seedStart, name);
}

// Any size other than 0 copies the large file, as benchOfSize also chooses.
QString benchFreshCopyAt(int size, const QString& name)
{
    return size == 0 ? benchFreshCopy(name)
                     : preparedDatabase(QStringLiteral("1m_v1"), largeTransactionCount, largeSeedStart, name);
}

DatabaseHelper& benchDatabase()
{
    return *bench->helper;
}

std::size_t benchStepAll(const char* sql, const std::vector<std::string>& values)
{
    return stepAll(sql, values);
}

TransactionRepository& benchTransactionsAt(int size)
{
    return *benchOfSize(size).transactions;
}

DatabaseHelper& benchDatabaseAt(int size)
{
    return *benchOfSize(size).helper;
}

// May seed and open the large file on its first call.
std::size_t benchStepAllAt(int size, const char* sql, const std::vector<std::string>& values)
{
    return stepAll(benchOfSize(size).bare, sql, values);
}

// Without a period the report sums cover every row.
std::string benchReportStatsSql(bool withPeriod)
{
    return std::string(reportSql) + (withPeriod ? reportPeriodSql : "");
}

const char* benchOpenBalancesSql()
{
    return openSql;
}

// MinTime sets how many seconds each repetition runs at least; the iteration count follows from
// it.
BENCHMARK(BM_InsertTransaction)->Repetitions(5)->MinTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitOneRow)->Repetitions(5)->MinTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommitEmpty)->Repetitions(5)->MinTime(0.1)->Unit(benchmark::kMillisecond);
// The work runs on the database thread: the iterations are sized by the time that passes, not by
// this thread's CPU time, which is a small part of it; a sale's time varies with the disk, so each
// repetition stores a few hundred.
BENCHMARK(BM_CounterSale)->Arg(0)->Arg(1)->Repetitions(5)->MinTime(5.0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CounterSale_WithoutReportSumTriggers)->Arg(0)->Arg(1)->Repetitions(5)->MinTime(5.0)->Unit(benchmark::kMillisecond)->UseRealTime();
// The floor runs on both sizes, like the counter sale it is compared with.
BENCHMARK(BM_Bare_Sale)->Arg(0)->Arg(1)->Repetitions(5)->MinTime(0.5)->Unit(benchmark::kMillisecond);
// Registered without an argument, so its median's key is its bare name, the one the summary
// compares against.
BENCHMARK(BM_Bare_CounterSale)->Repetitions(5)->MinTime(0.5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAllTransactions)->Arg(0)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_AllTransactions)->Arg(0)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
// The large list runs two repetitions instead of five.
BENCHMARK(BM_GetAllTransactions)->Arg(1)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_AllTransactions)->Arg(1)->Iterations(1)->Repetitions(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAllTransactions_Sale)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_SaleTransactions)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeStats_Today)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bare_HomeStats_Today)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeStats_AllTime)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bare_HomeStats_AllTime)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportStats_ThisMonth)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bare_ReportStats_ThisMonth)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAllProducts)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bare_Products)->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
// Registered without arguments, so these stay out of the growth table below.
BENCHMARK(BM_LowStockCount)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_LowStockCount)->Repetitions(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Widgets for the reports page, painting and the PDF fonts; no display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets, painting and the PDF fonts need the application object, made before any database
    // opens.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    // The standard file is seeded when missing, copied and opened before any benchmark; `standard`
    // owns it and `bench` only points at it.
    std::unique_ptr<Bench> standard = openBench(preparedDatabase(QStringLiteral("v1"), transactionCount, seedStart));
    bench = standard.get();

    // Measured before any benchmark runs, so the large file is not loaded and no benchmark rows
    // have been added.
    measureListMemory();

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Each row compares a median with a floor's median or with a fixed goal. Without a floor, goal
    // is a limit in milliseconds; with one, a goal above zero is the largest allowed ratio and
    // zero prints the ratio with no goal.
    const struct {
        const char* name;
        const char* floor; // nullptr: measured against its goal alone
        double goal;       // ratio to the floor, or milliseconds without one
    } summary[] = {
        { "BM_InsertTransaction", nullptr, 5.0 },
        { "BM_CounterSale/0", nullptr, 10.0 },
        { "BM_CounterSale/1", nullptr, 10.0 },
        { "BM_CounterSale/0", "BM_CounterSale_WithoutReportSumTriggers/0", 0.0 },
        { "BM_CounterSale/1", "BM_CounterSale_WithoutReportSumTriggers/1", 0.0 },
        { "BM_CounterSale/0", "BM_Bare_Sale/0", 3.0 },
        { "BM_CounterSale/1", "BM_Bare_Sale/1", 3.0 },
        { "BM_CounterSale/0", "BM_Bare_CounterSale", 0.0 },
        { "BM_GetAllTransactions/0", "BM_Bare_AllTransactions/0", 3.0 },
        { "BM_GetAllTransactions/1", "BM_Bare_AllTransactions/1", 3.0 },
        { "BM_GetAllTransactions_Sale", "BM_Bare_SaleTransactions", 3.0 },
        { "BM_HomeStats_Today/0", "BM_Bare_HomeStats_Today/0", 2.0 },
        { "BM_HomeStats_Today/1", "BM_Bare_HomeStats_Today/1", 2.0 },
        { "BM_HomeStats_AllTime/0", "BM_Bare_HomeStats_AllTime/0", 2.0 },
        { "BM_HomeStats_AllTime/1", "BM_Bare_HomeStats_AllTime/1", 2.0 },
        { "BM_ReportStats_ThisMonth/0", "BM_Bare_ReportStats_ThisMonth/0", 2.0 },
        { "BM_ReportStats_ThisMonth/1", "BM_Bare_ReportStats_ThisMonth/1", 2.0 },
        { "BM_GetAllProducts/0", "BM_Bare_Products/0", 2.0 },
        { "BM_GetAllProducts/1", "BM_Bare_Products/1", 2.0 },
        { "BM_LowStockCount", "BM_Bare_LowStockCount", 2.0 },
        { "BM_InventoryListLoad", "BM_Bare_Products", 3.0 },
        { "BM_InventoryRefilter", "BM_Bare_ProductSearch", 1.0 },
        { "BM_InventoryRefilter", nullptr, 16.0 },
        { "BM_InventoryRowsPaint_Cold", nullptr, 50.0 },
        { "BM_InventoryRowsPaint_Warm", nullptr, 16.0 },
        { "BM_PLReport_ThisMonth/0", "BM_Bare_PLReport_ThisMonth/0", 0.0 },
        { "BM_PLReport_ThisMonth/1", "BM_Bare_PLReport_ThisMonth/1", 0.0 },
        { "BM_PLReport_AllTime/0", "BM_Bare_PLReport_AllTime/0", 0.0 },
        { "BM_PLReport_AllTime/1", "BM_Bare_PLReport_AllTime/1", 0.0 },
        { "BM_SalesReport_ThisMonth/0", "BM_Bare_SalesReport_ThisMonth/0", 0.0 },
        { "BM_SalesReport_ThisMonth/1", "BM_Bare_SalesReport_ThisMonth/1", 0.0 },
        { "BM_SalesReport_AllTime/0", "BM_Bare_SalesReport_AllTime/0", 0.0 },
        { "BM_SalesReport_AllTime/1", "BM_Bare_SalesReport_AllTime/1", 0.0 },
        { "BM_InventoryReport", "BM_Bare_InventoryReport", 3.0 },
        { "BM_TopProducts_ThisMonth/0", "BM_Bare_TopProducts_ThisMonth/0", 0.0 },
        { "BM_TopProducts_ThisMonth/1", "BM_Bare_TopProducts_ThisMonth/1", 0.0 },
        { "BM_TopProducts_AllTime/0", "BM_Bare_TopProducts_AllTime/0", 0.0 },
        { "BM_TopProducts_AllTime/1", "BM_Bare_TopProducts_AllTime/1", 0.0 },
        { "BM_TopProducts_Custom/0", "BM_Bare_TopProducts_Custom/0", 0.0 },
        { "BM_TopProducts_Custom/1", "BM_Bare_TopProducts_Custom/1", 0.0 },
        { "BM_ReportStats_AllTime/0", "BM_Bare_ReportStats_AllTime/0", 0.0 },
        { "BM_ReportStats_AllTime/1", "BM_Bare_ReportStats_AllTime/1", 0.0 },
        { "BM_ReportStats_Custom/0", "BM_Bare_ReportStats_Custom/0", 0.0 },
        { "BM_ReportStats_Custom/1", "BM_Bare_ReportStats_Custom/1", 0.0 },
        { "BM_RevenueChart_Today/0", "BM_Bare_RevenueChart_Today/0", 0.0 },
        { "BM_RevenueChart_Today/1", "BM_Bare_RevenueChart_Today/1", 0.0 },
        { "BM_RevenueChart_ThisWeek/0", "BM_Bare_RevenueChart_ThisWeek/0", 0.0 },
        { "BM_RevenueChart_ThisWeek/1", "BM_Bare_RevenueChart_ThisWeek/1", 0.0 },
        { "BM_RevenueChart_ThisMonth/0", "BM_Bare_RevenueChart_ThisMonth/0", 0.0 },
        { "BM_RevenueChart_ThisMonth/1", "BM_Bare_RevenueChart_ThisMonth/1", 0.0 },
        { "BM_RevenueChart_ThisYear/0", "BM_Bare_RevenueChart_ThisYear/0", 0.0 },
        { "BM_RevenueChart_ThisYear/1", "BM_Bare_RevenueChart_ThisYear/1", 0.0 },
        { "BM_RevenueChart_AllTime/0", "BM_Bare_RevenueChart_AllTime/0", 0.0 },
        { "BM_RevenueChart_AllTime/1", "BM_Bare_RevenueChart_AllTime/1", 0.0 },
        { "BM_RevenueChart_Custom/0", "BM_Bare_RevenueChart_Custom/0", 0.0 },
        { "BM_RevenueChart_Custom/1", "BM_Bare_RevenueChart_Custom/1", 0.0 },
        { "BM_SupplierPageReads/0", "BM_Bare_SupplierPageReads/0", 3.0 },
        { "BM_SupplierPageReads/1", "BM_Bare_SupplierPageReads/1", 3.0 },
        { "BM_RecordPurchase", nullptr, 5.0 },
        { "BM_CustomerPageReads/0", "BM_Bare_CustomerPageReads/0", 3.0 },
        { "BM_CustomerPageReads/1", "BM_Bare_CustomerPageReads/1", 3.0 },
        { "BM_CustomerListLoad", "BM_Bare_Customers", 3.0 },
        { "BM_CustomerRefilter", nullptr, 16.0 },
        { "BM_ReportsPageFirstScreen_ThisMonth/0", nullptr, 1000.0 },
        { "BM_ReportsPageFirstScreen_ThisMonth/1", nullptr, 1000.0 },
        { "BM_ReportsPageFirstScreen_AllTime/0", nullptr, 1000.0 },
        { "BM_ReportsPageFirstScreen_AllTime/1", nullptr, 1000.0 },
        { "BM_ReportsPageOpen_ThisMonth/0", "BM_Bare_ReportsPage_ThisMonth/0", 2.0 },
        { "BM_ReportsPageOpen_ThisMonth/1", "BM_Bare_ReportsPage_ThisMonth/1", 2.0 },
        { "BM_ReportsPageOpen_AllTime/0", "BM_Bare_ReportsPage_AllTime/0", 0.0 },
        { "BM_ReportsPageOpen_AllTime/1", nullptr, 2000.0 },
        { "BM_ReportsPageOpen_AllTime/1", "BM_Bare_ReportsPage_AllTime/1", 0.0 },
        { "BM_ReportsPageToAllTime/1", nullptr, 2000.0 },
        { "BM_ReportsPageAllTimeThenThisMonth/0", nullptr, 1000.0 },
        { "BM_ReportsPageAllTimeThenThisMonth/1", nullptr, 1000.0 },
        { "BM_ReportsInventoryScrollStep", nullptr, 16.0 },
        { "BM_SalesReportPdf", nullptr, 3000.0 },
        { "BM_InventoryReportPdf", nullptr, 3000.0 },
        { "BM_SalesReportPdf", "BM_Bare_PdfTable", 0.0 },
        { "BM_BackupNow/0", "BM_Floor_BackupNow/0/1", 2.0 },
        { "BM_BackupNow/1", "BM_Floor_BackupNow/1/1", 2.0 },
        { "BM_FirstOpenFill/0", "BM_Floor_FirstOpenFill/0", 0.0 },
        { "BM_FirstOpenFill/1", "BM_Floor_FirstOpenFill/1", 0.0 },
        { "BM_FirstOpenFill/1", nullptr, 25000.0 },
        { "BM_Growth_ReportsToday/0", "BM_Bare_Growth_ReportsToday/0", 0.0 },
        { "BM_Growth_ReportsToday/1", "BM_Bare_Growth_ReportsToday/1", 0.0 },
        { "BM_Growth_ReportsAllTime/0", "BM_Bare_Growth_ReportsAllTime/0", 0.0 },
        { "BM_Growth_ReportsAllTime/1", "BM_Bare_Growth_ReportsAllTime/1", 0.0 },
        { "BM_Growth_Customer20k/0", "BM_Bare_Growth_Customer20k/0", 0.0 },
        { "BM_Growth_Customer20k/1", "BM_Bare_Growth_Customer20k/1", 0.0 },
        { "BM_Growth_Supplier5k/0", "BM_Bare_Growth_Supplier5k/0", 0.0 },
        { "BM_Growth_Supplier5k/1", "BM_Bare_Growth_Supplier5k/1", 0.0 },
        { "BM_Growth_Quotations/0", "BM_Bare_Growth_Quotations/0", 0.0 },
        { "BM_Growth_Quotations/1", "BM_Bare_Growth_Quotations/1", 0.0 },
    };
    std::printf("\n%-28s %12s %12s %8s %8s\n", "median", "ms", "floor ms", "ratio", "goal");
    for (const auto& row : summary) {
        // Rows for benchmarks that did not run, as under a filter, are left out, and so are rows
        // whose floor did not run.
        const auto found = reporter.medians.find(row.name);
        if (found == reporter.medians.end())
            continue;
        const double ms = found->second;
        if (!row.floor) {
            // The limit is strict: a median of exactly 5 ms against a goal of 5 is MISSED.
            std::printf("%-28s %12.3f %12s %8s %7s%s\n", row.name, ms, "-", "-",
                        ("<" + std::to_string(int(row.goal)) + "ms").c_str(), ms < row.goal ? "" : "  MISSED");
            continue;
        }
        const auto floor = reporter.medians.find(row.floor);
        if (floor == reporter.medians.end())
            continue;
        // A 6 ms median over a 2.5 ms floor gives 2.40, within a goal of 3.0x.
        const double ratio = ms / floor->second;
        if (row.goal <= 0) { // the floor for comparison, the goal is in milliseconds above
            std::printf("%-28s %12.3f %12.3f %8.2f %8s\n", row.name, ms, floor->second, ratio, "-");
            continue;
        }
        // Here MISSED marks a ratio above the goal; a ratio equal to it passes.
        std::printf("%-28s %12.3f %12.3f %8.2f %7.1fx%s\n", row.name, ms, floor->second, ratio, row.goal,
                    ratio <= row.goal ? "" : "  MISSED");
    }

    // Growth from the standard database to the one ten times its size.
    std::printf("\n%-28s %12s %12s %8s %8s\n", "growth 100k -> 1M", "ms 100k", "ms 1M", "growth", "goal");
    // Each name needs both a "/0" and a "/1" median; names registered without arguments have
    // neither and are skipped.
    for (const char* name : { "BM_CounterSale", "BM_CounterSale_WithoutReportSumTriggers", "BM_HomeStats_Today", "BM_HomeStats_AllTime", "BM_ReportStats_ThisMonth",
                              "BM_GetAllProducts", "BM_GetAllTransactions", "BM_Bare_Sale", "BM_PLReport_ThisMonth",
                              "BM_SalesReport_ThisMonth", "BM_TopProducts_ThisMonth", "BM_RevenueChart_ThisMonth",
                              "BM_ReportsPageFirstScreen_ThisMonth", "BM_ReportsPageOpen_ThisMonth",
                              "BM_ReportsPageAllTimeThenThisMonth", "BM_ReportStats_AllTime", "BM_ReportsPageOpen_AllTime",
                              "BM_Growth_ReportsToday", "BM_Bare_Growth_ReportsToday", "BM_Growth_ReportsAllTime",
                              "BM_Bare_Growth_ReportsAllTime", "BM_Growth_Customer20k", "BM_Bare_Growth_Customer20k",
                              "BM_Growth_Supplier5k", "BM_Bare_Growth_Supplier5k", "BM_Growth_Quotations",
                              "BM_Bare_Growth_Quotations", "BM_GrowthCold_ReportsToday", "BM_GrowthCold_ReportsAllTime",
                              "BM_GrowthCold_Customer20k", "BM_GrowthCold_Supplier5k", "BM_GrowthCold_Quotations" }) {
        const auto small = reporter.medians.find(std::string(name) + "/0");
        const auto big = reporter.medians.find(std::string(name) + "/1");
        if (small == reporter.medians.end() || big == reporter.medians.end())
            continue;
        // 12 ms on the standard file and 15 ms on the large one give 1.25.
        const double growth = big->second / small->second;
        // The name picks the goal below: 1.3 for the counter sale and today's figures, 1.5 for
        // names containing ThisMonth or beginning with BM_Growth (BM_GrowthCold_ names included,
        // BM_Bare_Growth_ names not), and none for the rest.
        const std::string n(name);
        // The road holds growth under 1.3; a report of a fixed period under 1.5.
        const double goal = n == "BM_CounterSale" || n == "BM_HomeStats_Today" ? 1.3
            : n.find("ThisMonth") != std::string::npos || n.rfind("BM_Growth", 0) == 0 ? 1.5
                                                                                           : 0.0;
        // std::to_string(1.3) gives "1.300000", of which the first three characters are printed.
        std::printf("%-28s %12.3f %12.3f %8.2f %8s%s\n", name, small->second, big->second, growth,
                    goal > 0 ? (std::to_string(goal).substr(0, 3) + "x").c_str() : "-",
                    goal > 0 && growth > goal ? "  MISSED" : "");
    }

    // Flushed before the closers run, so the tables are out whatever they do.
    std::fflush(stdout);
    // The closer registered last runs first.
    for (auto close = closeAtEnd.rbegin(); close != closeAtEnd.rend(); ++close)
        (*close)();
    // The large entry is empty when no benchmark asked for that file. For each open one the
    // read-only connection closes first, then the providers, which sit over the helper, go before
    // the helper shuts down.
    for (std::unique_ptr<Bench>* open : { &standard, &large }) {
        if (!*open)
            continue;
        sqlite3_close((*open)->bare);
        (*open)->scope.reset();
        (*open)->helper->shutdown();
        open->reset();
    }
    return 0;
}
