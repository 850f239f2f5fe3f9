#include "data/database/database_schema.h"

#include "data/database/database_error.h"
#include "data/database/document_numbers.h"
#include "data/database/kept_sum_sql.h"
#include "data/database/sql.h"

#include <QStringList>
#include <vector>

namespace {

// One column as a new file declares it, with the upgrade step that adds it to an older file
// (1: present since version 1).
struct Column {
    // Pasted into the SQL text as it stands, both in CREATE TABLE and in ALTER TABLE.
    const char* name;
    // The type and constraints that follow the name. A column added by a step above 1 goes through
    // ALTER TABLE ADD COLUMN, and SQLite only accepts a NOT NULL column there if it has a non-null
    // default.
    const char* declaration;
    // createStatement keeps the columns whose step is <= the target, and addColumnsOfStep keeps
    // those whose step equals it. For example, staff is created at step 4 with its step-4 columns,
    // then gains joining_date and salary at 6 and working_days and document_paths at 7.
    int step;
};

// A table and its columns in the order a new file declares them.
struct Table {
    const char* name;
    int step; // the upgrade step that creates the table (1: present since version 1)
    std::vector<Column> columns;
    // Table constraints placed after the columns in CREATE TABLE; nullptr when the table has none.
    const char* constraints = nullptr;
};

// Built once, on first use, as a function-local static. Its order is the order tableNames returns.
const std::vector<Table>& tables()
{
    // ALTER TABLE appends columns at the end, so an upgraded file's column order can differ from a
    // new file's (products.gst_percent, added at step 11, ends up after updated_at). Read columns
    // by name, not by position.
    static const std::vector<Table> all = {
        {"business_profile", 1, {
            {"id", "INTEGER PRIMARY KEY", 1},
            {"name", "TEXT NOT NULL DEFAULT ''", 1},
            {"address", "TEXT DEFAULT ''", 1},
            {"phone", "TEXT DEFAULT ''", 1},
            {"email", "TEXT DEFAULT ''", 1},
            {"gst_number", "TEXT DEFAULT ''", 1},
            {"pan_number", "TEXT DEFAULT ''", 1},
            {"logo_path", "TEXT DEFAULT ''", 1},
            {"website", "TEXT DEFAULT ''", 1},
            {"facebook", "TEXT DEFAULT ''", 1},
            {"instagram", "TEXT DEFAULT ''", 1},
            {"onboarding_complete", "INTEGER DEFAULT 0", 1},
            {"pdf_footer_text", "TEXT DEFAULT ''", 5},
            {"pdf_footer_image_path", "TEXT DEFAULT ''", 5},
            {"created_at", "TEXT NOT NULL", 1},
            {"updated_at", "TEXT NOT NULL", 1},
        }},
        {"categories", 1, {
            {"id", "TEXT PRIMARY KEY", 1},
            {"name", "TEXT NOT NULL", 1},
            {"created_at", "TEXT NOT NULL", 1},
        }},
        {"products", 1, {
            {"id", "TEXT PRIMARY KEY", 1},
            {"name", "TEXT NOT NULL", 1},
            {"price", "REAL NOT NULL DEFAULT 0", 1},
            {"buy_price", "REAL DEFAULT 0", 2},
            {"stock", "REAL NOT NULL DEFAULT 0", 1},
            {"gst_percent", "REAL DEFAULT 0", 11},
            {"sku", "TEXT DEFAULT ''", 1},
            {"barcode", "TEXT DEFAULT ''", 1},
            {"unit", "TEXT DEFAULT 'pcs'", 1},
            {"min_stock", "REAL DEFAULT 0", 1},
            {"max_stock", "REAL DEFAULT 0", 1},
            {"category_id", "TEXT DEFAULT ''", 1},
            {"image_path", "TEXT DEFAULT ''", 1},
            {"image_paths", "TEXT DEFAULT '[]'", 4},
            {"description", "TEXT DEFAULT ''", 2},
            {"dimensions", "TEXT DEFAULT ''", 2},
            {"warranty_info", "TEXT DEFAULT ''", 11},
            {"is_active", "INTEGER DEFAULT 1", 8},
            {"created_at", "TEXT NOT NULL", 1},
            {"updated_at", "TEXT NOT NULL", 1},
        }},
        {"customers", 1, {
            {"id", "TEXT PRIMARY KEY", 1},
            {"name", "TEXT NOT NULL", 1},
            {"phone", "TEXT DEFAULT ''", 1},
            {"email", "TEXT DEFAULT ''", 1},
            {"address", "TEXT DEFAULT ''", 1},
            {"gst_number", "TEXT DEFAULT ''", 1},
            {"created_at", "TEXT NOT NULL", 1},
            {"updated_at", "TEXT NOT NULL", 1},
        }},
        {"vendors", 1, {
            {"id", "TEXT PRIMARY KEY", 1},
            {"name", "TEXT NOT NULL", 1},
            {"phone", "TEXT DEFAULT ''", 1},
            {"email", "TEXT DEFAULT ''", 1},
            {"address", "TEXT DEFAULT ''", 1},
            {"gst_number", "TEXT DEFAULT ''", 1},
            {"logo_path", "TEXT DEFAULT ''", 4},
            {"description", "TEXT DEFAULT ''", 4},
            {"created_at", "TEXT NOT NULL", 1},
            {"updated_at", "TEXT NOT NULL", 1},
        }},
        {"transactions", 1, {
            {"id", "TEXT PRIMARY KEY", 1},
            {"type", "TEXT NOT NULL", 1},
            {"status", "TEXT NOT NULL DEFAULT 'COMPLETED'", 1},
            {"party_id", "TEXT DEFAULT ''", 1},
            {"party_name", "TEXT DEFAULT ''", 1},
            {"total_amount", "REAL NOT NULL DEFAULT 0", 1},
            {"paid_amount", "REAL NOT NULL DEFAULT 0", 1},
            {"payment_method", "TEXT DEFAULT 'CASH'", 1},
            {"notes", "TEXT DEFAULT ''", 1},
            {"invoice_number", "TEXT DEFAULT ''", 1},
            {"reference_id", "TEXT DEFAULT ''", 1},
            {"party_type", "TEXT DEFAULT ''", 3},
            {"shipping_name", "TEXT DEFAULT ''", 11},
            {"shipping_address", "TEXT DEFAULT ''", 11},
            {"shipping_phone", "TEXT DEFAULT ''", 11},
            {"created_at", "TEXT NOT NULL", 1},
            {"updated_at", "TEXT NOT NULL", 1},
        }},
        {"transaction_items", 1, {
            {"id", "TEXT PRIMARY KEY", 1},
            {"transaction_id", "TEXT NOT NULL", 1},
            {"product_id", "TEXT NOT NULL", 1},
            {"product_name", "TEXT NOT NULL", 1},
            {"quantity", "REAL NOT NULL DEFAULT 1", 1},
            {"price", "REAL NOT NULL DEFAULT 0", 1},
            {"gst_percent", "REAL DEFAULT 0", 11},
            {"gst_amount", "REAL DEFAULT 0", 11},
            {"total", "REAL NOT NULL DEFAULT 0", 1},
            {"description", "TEXT DEFAULT ''", 11},
            {"unit", "TEXT DEFAULT ''", 11},
            {"hsn_code", "TEXT DEFAULT ''", 11},
            {"serial_number", "TEXT DEFAULT ''", 11},
            {"warranty_info", "TEXT DEFAULT ''", 11},
            {"discount_percent", "REAL DEFAULT 0", 11},
            {"discount_amount", "REAL DEFAULT 0", 11},
        }, "FOREIGN KEY (transaction_id) REFERENCES transactions(id) ON DELETE CASCADE"},
        {"staff", 4, {
            {"id", "TEXT PRIMARY KEY", 4},
            {"name", "TEXT NOT NULL", 4},
            {"phone", "TEXT DEFAULT ''", 4},
            {"email", "TEXT DEFAULT ''", 4},
            {"address", "TEXT DEFAULT ''", 4},
            {"role", "TEXT DEFAULT ''", 4},
            {"photo_path", "TEXT DEFAULT ''", 4},
            {"notes", "TEXT DEFAULT ''", 4},
            {"joining_date", "TEXT DEFAULT ''", 6},
            {"salary", "REAL DEFAULT 0", 6},
            {"working_days", "TEXT DEFAULT '[1,2,3,4,5]'", 7},
            {"document_paths", "TEXT DEFAULT '[]'", 7},
            {"created_at", "TEXT NOT NULL", 4},
            {"updated_at", "TEXT NOT NULL", 4},
        }},
        {"staff_attendance", 6, {
            {"id", "TEXT PRIMARY KEY", 6},
            {"staff_id", "TEXT NOT NULL", 6},
            {"date", "TEXT NOT NULL", 6},
            {"status", "TEXT NOT NULL DEFAULT 'present'", 6},
            {"check_in", "TEXT DEFAULT ''", 6},
            {"check_out", "TEXT DEFAULT ''", 6},
            {"notes", "TEXT DEFAULT ''", 6},
            {"created_at", "TEXT NOT NULL", 6},
        }, "UNIQUE(staff_id, date)"},
        {"staff_tasks", 6, {
            {"id", "TEXT PRIMARY KEY", 6},
            {"staff_id", "TEXT NOT NULL", 6},
            {"title", "TEXT NOT NULL", 6},
            {"description", "TEXT DEFAULT ''", 6},
            {"status", "TEXT NOT NULL DEFAULT 'pending'", 6},
            {"priority", "TEXT NOT NULL DEFAULT 'medium'", 6},
            {"due_date", "TEXT DEFAULT ''", 6},
            {"completed_at", "TEXT DEFAULT ''", 6},
            {"created_at", "TEXT NOT NULL", 6},
            {"updated_at", "TEXT NOT NULL", 6},
        }},
        {"amc_contracts", 8, {
            {"id", "TEXT PRIMARY KEY", 8},
            {"customer_id", "TEXT DEFAULT ''", 8},
            {"customer_name", "TEXT NOT NULL", 8},
            {"product_name", "TEXT NOT NULL", 8},
            {"contract_number", "TEXT DEFAULT ''", 8},
            {"start_date", "TEXT NOT NULL", 8},
            {"end_date", "TEXT NOT NULL", 8},
            {"amount", "REAL DEFAULT 0", 8},
            {"status", "TEXT DEFAULT 'active'", 8},
            {"notes", "TEXT DEFAULT ''", 8},
            {"reminder_days", "INTEGER DEFAULT 30", 8},
            {"created_at", "TEXT NOT NULL", 8},
            {"updated_at", "TEXT NOT NULL", 8},
        }},
        {"followups", 8, {
            {"id", "TEXT PRIMARY KEY", 8},
            {"customer_id", "TEXT DEFAULT ''", 8},
            {"customer_name", "TEXT DEFAULT ''", 8},
            {"title", "TEXT NOT NULL", 8},
            {"description", "TEXT DEFAULT ''", 8},
            {"follow_up_date", "TEXT NOT NULL", 8},
            {"status", "TEXT DEFAULT 'pending'", 8},
            {"priority", "TEXT DEFAULT 'medium'", 8},
            {"reminder_enabled", "INTEGER DEFAULT 0", 8},
            {"completed_at", "TEXT DEFAULT ''", 8},
            {"created_at", "TEXT NOT NULL", 8},
            {"updated_at", "TEXT NOT NULL", 8},
        }},
        {"invoice_templates", 8, {
            {"id", "TEXT PRIMARY KEY", 8},
            {"name", "TEXT NOT NULL", 8},
            {"template_type", "TEXT DEFAULT 'classic'", 8},
            {"show_logo", "INTEGER DEFAULT 1", 8},
            {"show_gst", "INTEGER DEFAULT 1", 8},
            {"show_signature", "INTEGER DEFAULT 0", 8},
            {"show_terms", "INTEGER DEFAULT 1", 8},
            {"terms_text", "TEXT DEFAULT ''", 8},
            {"primary_color", "TEXT DEFAULT '#1a7fc1'", 8},
            {"accent_color", "TEXT DEFAULT '#ffffff'", 8},
            {"font_size", "TEXT DEFAULT 'medium'", 8},
            {"col_item_no", "INTEGER DEFAULT 1", 9},
            {"col_hsn", "INTEGER DEFAULT 0", 9},
            {"col_unit", "INTEGER DEFAULT 0", 9},
            {"col_discount", "INTEGER DEFAULT 0", 9},
            {"col_warranty", "INTEGER DEFAULT 0", 9},
            {"col_serial_no", "INTEGER DEFAULT 0", 9},
            {"col_description", "INTEGER DEFAULT 0", 9},
            {"header_bg_color", "TEXT DEFAULT ''", 10},
            {"header_text_color", "TEXT DEFAULT ''", 10},
            {"show_phone", "INTEGER DEFAULT 1", 10},
            {"show_email", "INTEGER DEFAULT 1", 10},
            {"show_address", "INTEGER DEFAULT 1", 10},
            {"signature_align", "TEXT DEFAULT 'right'", 10},
            {"show_item_name", "INTEGER DEFAULT 1", 10},
            {"col_price", "INTEGER DEFAULT 1", 10},
            {"col_net_amount", "INTEGER DEFAULT 1", 10},
            {"sub_show_gst", "INTEGER DEFAULT 0", 10},
            {"sub_show_warranty", "INTEGER DEFAULT 0", 10},
            {"sub_show_serial_no", "INTEGER DEFAULT 0", 10},
            {"column_order", "TEXT DEFAULT ''", 10},
            {"created_at", "TEXT NOT NULL", 8},
            {"updated_at", "TEXT NOT NULL", 8},
        }},
        {"expense_categories", 11, {
            {"id", "TEXT PRIMARY KEY", 11},
            {"name", "TEXT NOT NULL", 11},
            {"budget_limit", "REAL DEFAULT 0", 11},
            {"created_at", "TEXT NOT NULL", 11},
        }},
        {"expenses", 11, {
            {"id", "TEXT PRIMARY KEY", 11},
            {"category_id", "TEXT DEFAULT ''", 11},
            {"category_name", "TEXT DEFAULT ''", 11},
            {"amount", "REAL NOT NULL", 11},
            {"date", "TEXT NOT NULL", 11},
            {"description", "TEXT DEFAULT ''", 11},
            {"payment_method", "TEXT DEFAULT 'Cash'", 11},
            {"is_recurring", "INTEGER DEFAULT 0", 11},
            {"recurrence_frequency", "TEXT DEFAULT ''", 11},
            {"created_at", "TEXT NOT NULL", 11},
            {"updated_at", "TEXT NOT NULL", 11},
        }},
        {"amc_comments", 11, {
            {"id", "TEXT PRIMARY KEY", 11},
            {"contract_id", "TEXT NOT NULL", 11},
            {"comment", "TEXT DEFAULT ''", 11},
            {"created_at", "TEXT NOT NULL", 11},
        }},
        {"followup_comments", 11, {
            {"id", "TEXT PRIMARY KEY", 11},
            {"followup_id", "TEXT NOT NULL", 11},
            {"comment", "TEXT DEFAULT ''", 11},
            {"created_at", "TEXT NOT NULL", 11},
        }},
        {"staff_leaves", 11, {
            {"id", "TEXT PRIMARY KEY", 11},
            {"staff_id", "TEXT NOT NULL", 11},
            {"staff_name", "TEXT DEFAULT ''", 11},
            {"from_date", "TEXT NOT NULL", 11},
            {"to_date", "TEXT NOT NULL", 11},
            {"leave_type", "TEXT DEFAULT 'other'", 11},
            {"status", "TEXT DEFAULT 'pending'", 11},
            {"reason", "TEXT DEFAULT ''", 11},
            {"notes", "TEXT DEFAULT ''", 11},
            {"created_at", "TEXT NOT NULL", 11},
            {"updated_at", "TEXT NOT NULL", 11},
        }},
        {"holidays", 11, {
            {"id", "TEXT PRIMARY KEY", 11},
            {"name", "TEXT NOT NULL", 11},
            {"date", "TEXT NOT NULL", 11},
            {"is_recurring_yearly", "INTEGER DEFAULT 1", 11},
            {"overtime_percent", "REAL DEFAULT 0", 11},
            {"notes", "TEXT DEFAULT ''", 11},
            {"created_at", "TEXT NOT NULL", 11},
        }},
    };
    return all;
}

// Linear search with an exact, case-sensitive match on the name.
const Table& table(const QString& name)
{
    for (const Table& t : tables()) {
        if (name == QLatin1String(t.name))
            return t;
    }
    // Reached for any name not in tables(), including when it comes from columnNames.
    throw DatabaseError(QStringLiteral("Unknown table %1").arg(name));
}

// CREATE TABLE with the columns that exist after upgrade step `upToStep` (a new file: all).
QString createStatement(const Table& t, int upToStep, bool ifNotExists)
{
    QStringList parts;
    for (const Column& c : t.columns) {
        // Example: staff_attendance at upToStep 6 takes all eight of its columns, while staff at 6
        // leaves out working_days and document_paths (step 7).
        if (c.step <= upToStep)
            parts << QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.declaration));
    }
    // Constraints go last, because SQL requires table constraints after the column definitions.
    if (t.constraints)
        parts << QLatin1String(t.constraints);
    // Gives, for example, "CREATE TABLE IF NOT EXISTS staff_attendance (id TEXT PRIMARY KEY, ...,
    // UNIQUE(staff_id, date))".
    return QStringLiteral("CREATE TABLE %1%2 (%3)")
        .arg(ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(), QLatin1String(t.name),
             parts.join(QStringLiteral(", ")));
}

// New file: every column, and no IF NOT EXISTS, so a table that already has that name makes the
// statement fail instead of being silently kept in an older shape.
void createTable(QSqlDatabase& db, const char* name)
{
    Sql::exec(db, createStatement(table(QLatin1String(name)), DatabaseSchema::currentVersion, false));
}

// Upgrade helpers: a step creates a table as it stood after that step, and adds the columns
// that the step introduced, in their declared order.
void createTableAtStep(QSqlDatabase& db, const char* name, int step)
{
    // Creates the table only as it stood at `step`, not at the current version. Otherwise a later
    // step's ALTER TABLE would try to add a column the table already has, and SQLite rejects
    // duplicate column names. IF NOT EXISTS leaves an existing table untouched.
    Sql::exec(db, createStatement(table(QLatin1String(name)), step, true));
}

// Matches steps with equality, so each column is added by exactly one step: the one it is tagged
// with.
void addColumnsOfStep(QSqlDatabase& db, const char* name, int step)
{
    const Table& t = table(QLatin1String(name));
    for (const Column& c : t.columns) {
        if (c.step == step) {
            // One statement per column, because SQLite's ADD COLUMN adds a single column. Running
            // a step twice on the same file would fail here on the first column already present.
            Sql::exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                              .arg(QLatin1String(t.name), QLatin1String(c.name), QLatin1String(c.declaration)));
        }
    }
}

// Does the work that moves a file from step - 1 to step. Any step without a case (1, or one above
// 11) does nothing.
void runStep(QSqlDatabase& db, int step)
{
    switch (step) {
    case 2:
        addColumnsOfStep(db, "products", 2); // buy_price, description, dimensions
        break;
    case 3:
        addColumnsOfStep(db, "transactions", 3);
        // Backfills the new party_type column for existing payments only, by finding party_id
        // among customers and then among vendors. An id found in both tables ends up VENDOR,
        // because that update runs second. An id found in neither, and every non-payment row,
        // keeps the default ''.
        Sql::exec(db, QStringLiteral("UPDATE transactions SET party_type='CUSTOMER' WHERE type='PAYMENT' "
                                     "AND party_id IN (SELECT id FROM customers)"));
        Sql::exec(db, QStringLiteral("UPDATE transactions SET party_type='VENDOR' WHERE type='PAYMENT' "
                                     "AND party_id IN (SELECT id FROM vendors)"));
        break;
    case 4:
        addColumnsOfStep(db, "vendors", 4);
        addColumnsOfStep(db, "products", 4);
        // staff starts here with its step-4 columns only. Steps 6 and 7 add the rest.
        createTableAtStep(db, "staff", 4);
        break;
    case 5:
        addColumnsOfStep(db, "business_profile", 5);
        break;
    case 6:
        addColumnsOfStep(db, "staff", 6);
        // The UNIQUE(staff_id, date) constraint comes with the table at creation, since
        // constraints are never added by ALTER.
        createTableAtStep(db, "staff_attendance", 6);
        createTableAtStep(db, "staff_tasks", 6);
        break;
    case 7:
        addColumnsOfStep(db, "staff", 7);
        break;
    case 8:
        // Adds is_active to products.
        addColumnsOfStep(db, "products", 8);
        createTableAtStep(db, "amc_contracts", 8);
        createTableAtStep(db, "followups", 8);
        createTableAtStep(db, "invoice_templates", 8);
        break;
    case 9:
    // Shares one body and passes `step` through: 9 adds the col_* flags, and 10 adds the header,
    // show_* and sub_show_* columns and column_order.
    case 10:
        addColumnsOfStep(db, "invoice_templates", step);
        break;
    case 11:
        // The changes in this step do not depend on one another, so their order within the step
        // does not matter.
        createTableAtStep(db, "expense_categories", 11);
        createTableAtStep(db, "expenses", 11);
        addColumnsOfStep(db, "products", 11);
        addColumnsOfStep(db, "transactions", 11);
        addColumnsOfStep(db, "transaction_items", 11);
        createTableAtStep(db, "amc_comments", 11);
        createTableAtStep(db, "followup_comments", 11);
        createTableAtStep(db, "staff_leaves", 11);
        createTableAtStep(db, "holidays", 11);
        break;
    default:
        break;
    }
}

} // namespace

// Builds a new file at the current version directly, without going through the upgrade steps.
// Between them, the two name lists cover each of the 19 tables of tables() once.
void DatabaseSchema::createTables(QSqlDatabase& db, const Clock& clock)
{
    for (const char* name : {"business_profile", "categories", "products", "customers", "vendors",
                             "transactions", "transaction_items", "staff", "staff_attendance", "staff_tasks"})
        createTable(db, name);

    // Seeded with ids cat_1 to cat_7 in this order, so Electronics is cat_1 and Other is cat_7.
    static const char* const seededCategories[] = {"Electronics", "Clothing", "Food & Beverages", "Furniture",
                                                   "Stationery", "Health & Beauty", "Other"};
    // One timestamp for every seeded row, taken from the injected clock, so a fixed clock gives
    // fixed values.
    const QString createdAt = TimeText::nowIso(clock);
    int number = 1;
    for (const char* name : seededCategories) {
        // The values are bound as parameters, and the names are decoded as UTF-8.
        Sql::exec(db, QStringLiteral("INSERT INTO categories (id, name, created_at) VALUES (?, ?, ?)"),
                  {QStringLiteral("cat_%1").arg(number++), QString::fromUtf8(name), createdAt});
    }

    // The remaining tables, at their current version as well.
    for (const char* name : {"amc_contracts", "followups", "invoice_templates", "expense_categories", "expenses",
                             "amc_comments", "followup_comments", "staff_leaves", "holidays"})
        createTable(db, name);
}

void DatabaseSchema::upgrade(QSqlDatabase& db, int oldVersion)
{
    // Versions 0 and 1 both start at step 2, and step 1 has no work. For example, oldVersion 8
    // runs steps 9, 10 and 11, and oldVersion 11 or above runs none. user_version is not changed
    // here.
    for (int step = qMax(oldVersion + 1, 2); step <= currentVersion; ++step)
        runStep(db, step);
}

void DatabaseSchema::createIndexes(QSqlDatabase& db, const std::function<void(int done, int count)>& done)
{
    static const char* const statements[] = {
        "CREATE INDEX IF NOT EXISTS idx_transaction_items_transaction_id ON transaction_items(transaction_id)",
        "CREATE INDEX IF NOT EXISTS idx_transaction_items_product_id ON transaction_items(product_id)",
        "CREATE INDEX IF NOT EXISTS idx_transactions_type_created_at ON transactions(type, created_at)",
        "CREATE INDEX IF NOT EXISTS idx_transactions_party_id ON transactions(party_id)",
        // A party's transactions newest first, with the columns the party's figures sum (type,
        // status, amounts): a party's page reads its pages of any kind through it and its figures
        // from it alone.
        "CREATE INDEX IF NOT EXISTS idx_transactions_party_created_at ON transactions(party_id, created_at, type, "
        "status, total_amount, paid_amount)",
        "CREATE INDEX IF NOT EXISTS idx_transactions_created_at ON transactions(created_at)",
        // The payments of each party, summed beside the open balances of the dashboard's lists:
        // only payments are indexed, with every column the sums read (the type too, or SQLite
        // reads each row from the table), so the sums read the index alone. It replaces a first
        // form without the type.
        "DROP INDEX IF EXISTS idx_transactions_payments_by_party",
        "CREATE INDEX IF NOT EXISTS idx_transactions_party_payments ON transactions(party_type, party_id, paid_amount, "
        "type) WHERE type = 'PAYMENT'",
        // The documents with a balance due, newest first per type, holding what the sums of what
        // is to collect and to pay read, so those sums read this index alone.
        "CREATE INDEX IF NOT EXISTS idx_transactions_open_balances ON transactions(type, created_at, status, party_id, "
        "total_amount, paid_amount) WHERE total_amount > paid_amount",
        // What was received from sales, summed from the index alone.
        "CREATE INDEX IF NOT EXISTS idx_transactions_receipts ON transactions(type, status, paid_amount)",
        // Numbering counted the numbers by prefix through it; it now seeks the highest (below).
        "DROP INDEX IF EXISTS idx_transactions_invoice_number",
        // The product list, by name.
        "CREATE INDEX IF NOT EXISTS idx_products_name ON products(name)",
        // The low-stock count, read again after every sale: only the products at or below their
        // minimum are indexed, so counting them does not read every product.
        "CREATE INDEX IF NOT EXISTS idx_products_low_stock ON products(stock) WHERE min_stock > 0 AND stock <= min_stock",
    };
    // 13 statements, counting the two DROPs, plus the two indexes made after the loop, gives 15.
    constexpr int count = int(std::size(statements)) + 2;
    int ran = 0;
    // ran only advances when a callback is set, so the callback sees 1 to 15 in order.
    auto tell = [&] {
        if (done)
            done(++ran, count);
    };
    for (const char* statement : statements) {
        Sql::exec(db, QLatin1String(statement));
        tell();
    }
    // The partial index over document numbers by series and sequence. It is created only where
    // missing.
    DocumentNumbers::createIndex(db);
    tell();
    // Last, because it is rebuilt whenever its stored definition differs from the current one.
    createUnreadableDocumentsIndex(db);
    tell();
}

QString DatabaseSchema::unreadableDocumentsIndex()
{
    // The single name used to create, look up and drop the index.
    return QStringLiteral("idx_transactions_unreadable");
}

void DatabaseSchema::createUnreadableDocumentsIndex(QSqlDatabase& db)
{
    // The documents no figure can read, so that a list counts what it leaves out without a pass
    // over the history. Made again when what reads changes, as the kept sums' objects are.
    const QString statement = QStringLiteral("CREATE INDEX %1 ON transactions(type) WHERE NOT %2")
                                  .arg(unreadableDocumentsIndex(), readableDocument(QString()));
    // SQLite keeps an index's CREATE statement as written in sqlite_master.sql, so an exact text
    // comparison tells whether the stored definition is the current one. Any change in
    // readableDocument's text, even in spacing, leads to a rebuild.
    QSqlQuery stored = Sql::exec(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                 {unreadableDocumentsIndex()});
    // No row (the index is missing) or a different text both fall through to the rebuild.
    if (stored.next() && stored.value(0).toString() == statement)
        return;
    // Releases the read of sqlite_master, so no statement is still reading the schema when the
    // index is dropped.
    stored.finish();
    // IF EXISTS covers the first open, when there is nothing to drop. The CREATE that follows
    // needs no IF NOT EXISTS, because the name was just freed.
    Sql::exec(db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(unreadableDocumentsIndex()));
    Sql::exec(db, statement);
}

QStringList DatabaseSchema::tableNames()
{
    QStringList names;
    // Same order as tables(), which new files also follow.
    for (const Table& t : tables())
        names << QLatin1String(t.name);
    return names;
}

QStringList DatabaseSchema::columnNames(const QString& table)
{
    QStringList names;
    // :: reaches the namespace-scope table(), because the parameter of the same name hides it. An
    // unknown name throws DatabaseError.
    for (const Column& c : ::table(table).columns)
        names << QLatin1String(c.name);
    return names;
}

int DatabaseSchema::userVersion(QSqlDatabase& db)
{
    // SQLite keeps this integer in the file header, and it is 0 in a new file.
    QSqlQuery query = Sql::exec(db, QStringLiteral("PRAGMA user_version"));
    if (!query.next())
        throw DatabaseError(QStringLiteral("Could not read the schema version"));
    return query.value(0).toInt();
}

void DatabaseSchema::setUserVersion(QSqlDatabase& db, int version)
{
    Sql::exec(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
}
