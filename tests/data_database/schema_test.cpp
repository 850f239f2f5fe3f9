// The database file: a new file's schema, upgrades of older files and their failures.
#include "database_files.h"
#include "schema_expectations.h"

#include "data/database/database_helper.h"
#include "support/temp_database.h"

#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every column in declaration order, which is the order a newly created file must show.
QStringList expectedNames(const ExpectedTable& table)
{
    QStringList names;
    for (const ExpectedColumn& c : table.columns)
        names << c.name;
    return names;
}

// Column order of a table after upgrading a file of `version`: the columns it already had
// keep their order, later steps append theirs in declaration order.
QStringList expectedNamesAfterUpgrade(const ExpectedTable& table, int version)
{
    // Columns with a step at or below base already exist after the old version, or came with the
    // table when it was created later, so they all rank as base and keep their declared places;
    // later columns rank by their step, and stable_sort keeps declared order among equals. E.g.
    // products from version 1: buy_price (2) moves behind every step-1 column, and gst_percent and
    // warranty_info (11) go last in that order; from version 2, buy_price keeps its place.
    const int base = std::max(version, table.step);
    std::vector<ExpectedColumn> columns = table.columns;
    std::stable_sort(columns.begin(), columns.end(), [base](const ExpectedColumn& a, const ExpectedColumn& b) {
        return std::max(a.step, base) < std::max(b.step, base);
    });
    QStringList names;
    for (const ExpectedColumn& c : columns)
        names << c.name;
    return names;
}

// Sorted before it is returned, so it compares equal only with a name list in the same sorted
// order.
QStringList allExpectedTableNames()
{
    QStringList names;
    for (const ExpectedTable& table : expectedSchema())
        names << table.name;
    // The figures the database keeps over the transactions, beside the documented tables.
    names << "kept_balances" << "kept_day_sums" << "kept_product_months" << "kept_product_years" << "kept_product_totals" << "kept_party_sums" << "kept_owing_documents";
    names.sort();
    return names;
}

// Written as indexedColumns formats them, table then indexed columns in index order, so a
// composite index matches only with its columns in exactly this order.
const QStringList requiredIndexColumns = {
    "transaction_items(transaction_id)", "transaction_items(product_id)", "transactions(type, created_at)",
    "transactions(party_id)", "transactions(created_at)", "products(name)",
    "products(stock)",
};

// The indexed columns of every index on the file, as "table(col, col)".
QStringList indexedColumns(QSqlDatabase& db)
{
    QStringList result;
    for (const QString& table : {QStringLiteral("transactions"), QStringLiteral("transaction_items"),
                                 QStringLiteral("products")}) {
        for (const QVariant& index : column(db, QStringLiteral("SELECT name FROM pragma_index_list('%1')").arg(table))) {
            QStringList cols;
            // seqno is each column's position in the index, so the text follows the index's own
            // column order.
            for (const QVariant& c : column(db, QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno")
                                                    .arg(index.toString())))
                cols << c.toString();
            result << QStringLiteral("%1(%2)").arg(table, cols.join(QStringLiteral(", ")));
        }
    }
    return result;
}

// Running an empty job through DatabaseHelper is enough to create or upgrade the file; the helper
// is destroyed on return, before the test opens the file directly.
void openWithHelper(const QString& path)
{
    DatabaseHelper helper(path);
    helper.runSync([](QSqlDatabase&) {});
}

class SchemaTest : public ::testing::Test {
protected:
    QString pathFor(const QString& name) const { return dir_.filePath(name); }

    // A file created by the current code, used as the reference for declarations.
    QString referenceFile()
    {
        const QString path = pathFor(QStringLiteral("reference.db"));
        // Created on the first call in a test and reused after, so a change one step of the test
        // makes to it is still there for the next call.
        if (!QFile::exists(path))
            openWithHelper(path);
        return path;
    }

    // Each test has its own directory, removed with the fixture, so no file carries over from one
    // test to the next.
    QTemporaryDir dir_;
};

TEST_F(SchemaTest, NewFileHasEveryTableWithItsColumnsInOrder)
{
    const QString path = referenceFile();
    withFile(path, [&](QSqlDatabase& db) {
        // 11 is the highest step in expectedSchema, the version a current file must carry.
        EXPECT_EQ(userVersionOf(db), 11);
        EXPECT_EQ(tableNames(db), allExpectedTableNames());
        for (const ExpectedTable& table : expectedSchema())
            EXPECT_EQ(columnNames(db, table.name), expectedNames(table)) << table.name.toStdString();
        EXPECT_EQ(column(db, "SELECT COUNT(*) FROM business_profile").value(0).toInt(), 0);
    });
}

TEST_F(SchemaTest, NewFileDeclaresEveryExpectedColumn)
{
    struct Case {
        const char* table;
        const char* column;
        const char* declaration;
    };
    // Each case holds a column's full declaration (type, NOT NULL and default together), so any
    // change to the constraint or the default fails here.
    const Case cases[] = {
        {"business_profile", "id", "INTEGER PRIMARY KEY"},
        {"business_profile", "name", "TEXT NOT NULL DEFAULT ''"},
        {"business_profile", "onboarding_complete", "INTEGER DEFAULT 0"},
        {"products", "price", "REAL NOT NULL DEFAULT 0"},
        {"products", "unit", "TEXT DEFAULT 'pcs'"},
        {"products", "image_paths", "TEXT DEFAULT '[]'"},
        {"products", "is_active", "INTEGER DEFAULT 1"},
        {"products", "created_at", "TEXT NOT NULL"},
        {"transactions", "status", "TEXT NOT NULL DEFAULT 'COMPLETED'"},
        {"transactions", "payment_method", "TEXT DEFAULT 'CASH'"},
        {"transaction_items", "quantity", "REAL NOT NULL DEFAULT 1"},
        {"staff", "working_days", "TEXT DEFAULT '[1,2,3,4,5]'"},
        {"staff_attendance", "status", "TEXT NOT NULL DEFAULT 'present'"},
        {"staff_tasks", "priority", "TEXT NOT NULL DEFAULT 'medium'"},
        {"amc_contracts", "reminder_days", "INTEGER DEFAULT 30"},
        {"invoice_templates", "primary_color", "TEXT DEFAULT '#1a7fc1'"},
        {"invoice_templates", "signature_align", "TEXT DEFAULT 'right'"},
        {"expenses", "amount", "REAL NOT NULL"},
        {"expenses", "payment_method", "TEXT DEFAULT 'Cash'"},
        {"staff_leaves", "leave_type", "TEXT DEFAULT 'other'"},
        {"holidays", "is_recurring_yearly", "INTEGER DEFAULT 1"},
    };
    withFile(referenceFile(), [&](QSqlDatabase& db) {
        for (const Case& c : cases) {
            const auto columns = columnsOf(db, c.table);
            const auto it = std::find_if(columns.begin(), columns.end(),
                                         [&](const ColumnInfo& info) { return info.name == c.column; });
            ASSERT_NE(it, columns.end()) << c.table << "." << c.column;
            EXPECT_EQ(it->declaration(), QString::fromLatin1(c.declaration)) << c.table << "." << c.column;
        }
        // transaction lines belong to their transaction; one attendance row per person and day
        EXPECT_EQ(column(db, "SELECT \"table\" || '.' || \"to\" || ' ' || on_delete "
                             "FROM pragma_foreign_key_list('transaction_items')"),
                  QVariantList{"transactions.id CASCADE"});
        // Only a UNIQUE constraint written in the table definition counts (origin 'u'), not a
        // separately created unique index, and it must cover staff_id and date.
        EXPECT_EQ(column(db, "SELECT group_concat(ii.name, ',') FROM pragma_index_list('staff_attendance') il, "
                             "pragma_index_info(il.name) ii WHERE il.\"unique\" = 1 AND il.origin = 'u'"),
                  QVariantList{"staff_id,date"});
    });
}

TEST_F(SchemaTest, NewFileSeedsTheSevenCategoriesWithOneTimestamp)
{
    // One millisecond is taken off so that a seed stamped in that same millisecond, with the stamp
    // kept only to the millisecond, still counts as not earlier.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    TempDatabase database;
    const auto rows = database.helper().runSync([](QSqlDatabase& db) {
        QList<QStringList> result;
        QSqlQuery query(db);
        // Ordered by rowid so that row i is compared with names[i] and with the id cat_(i+1).
        query.exec("SELECT id, name, created_at FROM categories ORDER BY rowid");
        while (query.next())
            result << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
        return result;
    });
    const QStringList names = {"Electronics", "Clothing", "Food & Beverages", "Furniture",
                               "Stationery", "Health & Beauty", "Other"};
    ASSERT_EQ(rows.size(), names.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], QStringLiteral("cat_%1").arg(i + 1));
        EXPECT_EQ(rows[i][1], names[i]);
        // Every row carries the first row's stamp: the seven are seeded with one time, not each at
        // its own moment.
        EXPECT_EQ(rows[i][2], rows[0][2]);
    }
    // The stamp must parse as ISO with milliseconds and lie between the start of the test and now.
    const QDateTime stamped = QDateTime::fromString(rows[0][2], Qt::ISODateWithMs);
    ASSERT_TRUE(stamped.isValid()) << rows[0][2].toStdString();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentDateTime());
}

TEST_F(SchemaTest, EveryOpenCreatesTheQueryIndexes)
{
    // A current file made without the indexes gets them when it is opened.
    const QString path = referenceFile();
    withFile(path, [](QSqlDatabase& db) {
        // Names starting with sqlite_ belong to automatic indexes, which SQLite will not drop, so
        // only the created ones are dropped.
        for (const QString& name : indexNames(db)) {
            if (!name.startsWith("sqlite_"))
                execOrFail(db, "DROP INDEX " + name);
        }
        // Proves each required index is really gone, so that finding it afterwards shows the open
        // made it.
        for (const QString& wanted : requiredIndexColumns)
            EXPECT_FALSE(indexedColumns(db).contains(wanted));
    });
    // The file is already at the current version, so no upgrade step runs; the indexes must still
    // be created on this open.
    openWithHelper(path);
    withFile(path, [](QSqlDatabase& db) {
        const QStringList present = indexedColumns(db);
        for (const QString& wanted : requiredIndexColumns)
            EXPECT_TRUE(present.contains(wanted)) << wanted.toStdString();
    });
}

// Each parameter is the version the old file starts at; every instance gets its own fixture and
// temporary directory.
class UpgradeFromVersion : public SchemaTest, public ::testing::WithParamInterface<int> {};

TEST_P(UpgradeFromVersion, AddsEveryLaterColumnAndTableAsANewFileDeclaresThem)
{
    const int version = GetParam();
    const QString reference = referenceFile();
    const QString path = pathFor(QStringLiteral("old.db"));
    buildFileAtVersion(path, version, reference);

    openWithHelper(path);

    // Declarations come from a newly created file, so every upgraded column is compared with what
    // a new file declares rather than with fixed strings.
    std::map<QString, std::vector<ColumnInfo>> referenceColumns;
    withFile(reference, [&](QSqlDatabase& db) {
        for (const ExpectedTable& table : expectedSchema())
            referenceColumns[table.name] = columnsOf(db, table.name);
    });
    withFile(path, [&](QSqlDatabase& db) {
        EXPECT_EQ(userVersionOf(db), 11);
        EXPECT_EQ(tableNames(db), allExpectedTableNames());
        for (const ExpectedTable& table : expectedSchema()) {
            const auto columns = columnsOf(db, table.name);
            QStringList names;
            for (const ColumnInfo& c : columns) {
                names << c.name;
                const auto& ref = referenceColumns[table.name];
                // A column the reference lacks ends the checks of this call at once: the upgrade
                // made a column that a new file does not have.
                const auto same = std::find_if(ref.begin(), ref.end(), [&](const ColumnInfo& r) { return r.name == c.name; });
                ASSERT_NE(same, ref.end());
                EXPECT_EQ(c.declaration(), same->declaration()) << table.name.toStdString() << "." << c.name.toStdString();
            }
            // Compared with expectedNamesAfterUpgrade rather than the new-file order, because
            // ALTER TABLE ADD COLUMN appends and so an upgraded file's order differs.
            EXPECT_EQ(names, expectedNamesAfterUpgrade(table, version)) << table.name.toStdString();
        }
        // upgrades never seed categories
        EXPECT_EQ(column(db, "SELECT COUNT(*) FROM categories").value(0).toInt(), 0);
        // The upgrade must leave every required index, just as a new file has them.
        const QStringList present = indexedColumns(db);
        for (const QString& wanted : requiredIndexColumns)
            EXPECT_TRUE(present.contains(wanted)) << wanted.toStdString();
    });
}

// Range(1, 11) yields versions 1 to 10; 11 is current and has nothing to upgrade.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeFromVersion, ::testing::Range(1, 11));

TEST_F(SchemaTest, UpgradeKeepsRowsAndFillsNewColumnsWithTheirDefaults)
{
    const QString path = pathFor("v1.db");
    buildFileAtVersion(path, 1, referenceFile());
    withFile(path, [](QSqlDatabase& db) {
        execOrFail(db, "INSERT INTO products (id, name, price, stock, created_at, updated_at) "
                       "VALUES ('p1', 'Tea', 10, 3, 't', 't'), ('p2', 'Cup', 20, 0, 't', 't')");
        execOrFail(db, "INSERT INTO business_profile (id, name, created_at, updated_at) VALUES (1, 'Shop', 't', 't')");
        execOrFail(db, "INSERT INTO transaction_items (id, transaction_id, product_id, product_name, quantity, price, total) "
                       "VALUES ('i1', 'x1', 'p1', 'Tea', 2, 10, 20)");
    });
    openWithHelper(path);
    withFile(path, [](QSqlDatabase& db) {
        // Old rows must read each added column's default: buy_price and gst_percent 0.0,
        // image_paths '[]', is_active 1. The empty last piece shows warranty_info defaults to
        // empty text, since a NULL would make the whole concatenation NULL.
        EXPECT_EQ(column(db, "SELECT id || ':' || name || ':' || stock || ':' || buy_price || ':' || image_paths || ':' "
                             "|| is_active || ':' || gst_percent || ':' || warranty_info FROM products ORDER BY id"),
                  (QVariantList{"p1:Tea:3.0:0.0:[]:1:0.0:", "p2:Cup:0.0:0.0:[]:1:0.0:"}));
        // pdf_footer_text on the existing profile row, and unit on the old item below, both read
        // as empty text rather than NULL for the same reason.
        EXPECT_EQ(column(db, "SELECT name || ':' || pdf_footer_text FROM business_profile"), QVariantList{"Shop:"});
        EXPECT_EQ(column(db, "SELECT total || ':' || discount_amount || ':' || unit FROM transaction_items"),
                  QVariantList{"20.0:0.0:"});
    });
}

TEST_F(SchemaTest, UpgradeMarksPaymentsWithThePartyKind)
{
    const QString path = pathFor("v2.db");
    buildFileAtVersion(path, 2, referenceFile());
    withFile(path, [](QSqlDatabase& db) {
        execOrFail(db, "INSERT INTO customers (id, name, created_at, updated_at) VALUES "
                       "('c1', 'Asha', 't', 't'), ('both', 'Both', 't', 't')");
        execOrFail(db, "INSERT INTO vendors (id, name, created_at, updated_at) VALUES "
                       "('v1', 'Mill', 't', 't'), ('both', 'Both', 't', 't')");
        execOrFail(db, "INSERT INTO transactions (id, type, party_id, created_at, updated_at) VALUES "
                       "('t1', 'PAYMENT', 'c1', 't', 't'), ('t2', 'PAYMENT', 'v1', 't', 't'), "
                       "('t3', 'PAYMENT', 'both', 't', 't'), ('t4', 'PAYMENT', 'nobody', 't', 't'), "
                       "('t5', 'SALE', 'c1', 't', 't'), ('t6', 'PURCHASE', 'v1', 't', 't')");
    });
    openWithHelper(path);
    withFile(path, [](QSqlDatabase& db) {
        // A payment whose party is a customer is marked CUSTOMER, one whose party is a vendor
        // VENDOR, an id found in both tables VENDOR. Unknown parties and other document types are
        // left as empty text.
        EXPECT_EQ(column(db, "SELECT id || '=' || party_type FROM transactions ORDER BY id"),
                  (QVariantList{"t1=CUSTOMER", "t2=VENDOR", "t3=VENDOR", "t4=", "t5=", "t6="}));
    });
}

TEST_F(SchemaTest, UpgradeFromVersionSevenRunsOnlyTheLaterSteps)
{
    const QString path = pathFor("v7.db");
    buildFileAtVersion(path, 7, referenceFile());
    withFile(path, [](QSqlDatabase& db) {
        execOrFail(db, "INSERT INTO products (id, name, created_at, updated_at) VALUES ('p1', 'A', 't', 't'), "
                       "('p2', 'B', 't', 't')");
        // rows of steps up to 7 stay untouched: a step that re-ran would fail on its ALTER
        execOrFail(db, "INSERT INTO staff (id, name, working_days, created_at, updated_at) "
                       "VALUES ('s1', 'Ravi', '[6]', 't', 't')");
    });
    openWithHelper(path);
    withFile(path, [](QSqlDatabase& db) {
        // is_active, added at step 8, takes its default 1 on rows stored at version 7.
        EXPECT_EQ(column(db, "SELECT id || ':' || is_active FROM products ORDER BY id"), (QVariantList{"p1:1", "p2:1"}));
        // '[6]' survives instead of the column default, showing step 7 did not run again.
        EXPECT_EQ(column(db, "SELECT working_days FROM staff"), QVariantList{"[6]"});
        EXPECT_EQ(userVersionOf(db), 11);
    });
}

TEST_F(SchemaTest, NewerVersionRunsNoStepAndIsSetBackToEleven)
{
    const QString path = referenceFile();
    withFile(path, [](QSqlDatabase& db) {
        execOrFail(db, "CREATE TABLE from_newer (x)");
        // A version above the current one, holding a table this code does not know.
        execOrFail(db, "PRAGMA user_version = 12");
    });
    openWithHelper(path);
    withFile(path, [](QSqlDatabase& db) {
        // The version goes back to 11, the unknown table is kept, and the count stays at the seven
        // seeded when the reference was created, so this open neither reseeded the file nor took
        // it as new.
        EXPECT_EQ(userVersionOf(db), 11);
        EXPECT_TRUE(tableNames(db).contains("from_newer"));
        EXPECT_EQ(column(db, "SELECT COUNT(*) FROM categories").value(0).toInt(), 7);
    });
}

TEST_F(SchemaTest, FailingUpgradeLeavesTheFileAtItsOldVersionAndCanBeRetried)
{
    const QString path = pathFor("v10.db");
    buildFileAtVersion(path, 10, referenceFile());
    // Step 11 first creates expense tables, then adds products.gst_percent: make that clash.
    withFile(path, [](QSqlDatabase& db) { execOrFail(db, "ALTER TABLE products ADD COLUMN gst_percent REAL"); });

    // One helper serves both failing attempts and the final retry: a failed upgrade must leave it
    // able to try again on its next call.
    DatabaseHelper helper(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            helper.runSync([](QSqlDatabase&) {});
            FAIL() << "the upgrade should fail";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().contains("duplicate column")) << error.message().toStdString();
        }
        // Nothing of step 11 may remain after a failure: not the tables it creates before the
        // clash, not the shipping columns, and the version stays at 10.
        withFile(path, [](QSqlDatabase& db) {
            EXPECT_EQ(userVersionOf(db), 10);
            EXPECT_FALSE(tableNames(db).contains("expense_categories"));
            EXPECT_FALSE(tableNames(db).contains("expenses"));
            EXPECT_FALSE(columnNames(db, "transactions").contains("shipping_name"));
        });
    }

    // Once the clash is gone, the same helper opens and upgrades the file on its next call.
    withFile(path, [](QSqlDatabase& db) { execOrFail(db, "ALTER TABLE products DROP COLUMN gst_percent"); });
    // Run on the same helper: this call upgrades the file, and the result shows step 11 added
    // gst_percent again.
    EXPECT_EQ(helper.runSync([](QSqlDatabase& db) { return columnNames(db, "products").contains("gst_percent"); }), true);
    withFile(path, [](QSqlDatabase& db) { EXPECT_EQ(userVersionOf(db), 11); });
}

TEST_F(SchemaTest, FileThatIsNotADatabaseIsRefusedAndLeftAsItWas)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    // Plain text, a file far shorter than an SQLite header, and a page of bytes that are not a
    // database.
    const Case cases[] = {
        {"notes.db", QByteArray("These are my shop notes, not a database.\n")},
        {"short.db", QByteArray("SQLite")},
        {"binary.db", QByteArray(4096, '\x7f')},
    };
    for (const Case& c : cases) {
        const QString path = pathFor(c.name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        DatabaseHelper helper(path);
        try {
            helper.runSync([](QSqlDatabase&) {});
            ADD_FAILURE() << c.name << " was opened";
        } catch (const DatabaseError& error) {
            // The error names the file's path and marks the file as damaged; the helper still
            // reports it damaged after the throw.
            EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
            EXPECT_TRUE(error.isDamaged()) << c.name;
        }
        EXPECT_TRUE(helper.fileDamaged()) << c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The content must be byte for byte unchanged and no rollback journal may be left beside
        // it, so refusing the file wrote nothing.
        EXPECT_EQ(file.readAll(), c.content) << c.name;
        EXPECT_FALSE(QFile::exists(path + "-journal")) << c.name;
    }
}

TEST_F(SchemaTest, EmptyFileIsTakenAsNew)
{
    // A zero-byte file counts as an empty database, so the open creates the full schema at version
    // 11.
    const QString path = pathFor("empty.db");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    openWithHelper(path);
    withFile(path, [](QSqlDatabase& db) {
        EXPECT_EQ(userVersionOf(db), 11);
        EXPECT_EQ(tableNames(db), allExpectedTableNames());
    });
}

} // namespace
