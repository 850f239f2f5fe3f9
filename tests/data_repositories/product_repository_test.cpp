// ProductRepository: products, stock, duplicate checks, generated codes and categories.
#include "data/database/sql.h"
#include "data/models/product_code.h"
#include "data/repositories/product_repository.h"
#include "data/repositories/transaction_repository.h"
#include "support/altered_products.h"
#include "support/manual_clock.h"
#include "support/qt_printers.h"
#include "support/temp_database.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Price is fixed at 10 rupees, so the figures in the report tests are stock times 10.
Product makeProduct(const QString& name, double stock = 0.0, double minStock = 0.0)
{
    Product p;
    p.name = name;
    p.price = Money::fromRupees(10.0);
    p.stock = stock;
    p.minStock = minStock;
    return p;
}

class ProductRepositoryTest : public TempDatabaseTest {
protected:
    // result() blocks until the repository's future finishes and rethrows its error, so a failed
    // insert throws here.
    Product insert(const Product& p) { return repo.insertProduct(p).result(); }
    Product insert(const QString& name, double stock = 0.0, double minStock = 0.0)
    {
        return insert(makeProduct(name, stock, minStock));
    }
    // value() throws std::bad_optional_access when the id has no row.
    Product stored(const QString& id) { return repo.getProduct(id).result().value(); }
    QStringList productNames()
    {
        QStringList names;
        for (const Product& p : repo.getAllProducts().result())
            names << p.name;
        return names;
    }
    // Adds a sold line that names the product, so the product counts as linked to a transaction.
    void addLine(const QString& productId, const QString& productName)
    {
        db().runSync([&](QSqlDatabase& db) {
            Sql::exec(db, "INSERT INTO transaction_items (id, transaction_id, product_id, product_name) VALUES (?, 't1', ?, ?)",
                      {QUuid::createUuid().toString(), productId, productName});
        });
    }

    ManualClock time;
    // Built after time, because it takes time.clock() in its initializer.
    ProductRepository repo {db(), time.clock()};
};

TEST_F(ProductRepositoryTest, InsertMakesAnIdStampsTimesAndReadsBack)
{
    Product p = makeProduct("Tea Cup", 4);
    p.sku = "TEA-1234";
    p.imagePath = "/img/a.png";
    p.imagePaths = {"/img/a.png", "/img/b.png"};
    p.description = "Bone china";
    const Product inserted = insert(p);

    // A generated id is a version 4, random, UUID.
    EXPECT_EQ(QUuid::fromString(inserted.id).version(), QUuid::Random);
    EXPECT_EQ(inserted.createdAt, time.now());
    EXPECT_EQ(inserted.updatedAt, time.now());
    // Every field set above, image paths and description included, reads back equal.
    EXPECT_EQ(stored(inserted.id), inserted);

    Product withId = makeProduct("Kept id");
    withId.id = "p-fixed";
    EXPECT_EQ(insert(withId).id, "p-fixed");
    // Inserting the same fixed id again raises DatabaseError.
    EXPECT_THROW(insert(withId), DatabaseError);

    EXPECT_FALSE(repo.getProduct("unknown").result().has_value());
}

TEST_F(ProductRepositoryTest, ListsEveryProductInPlainTextOrderOfName)
{
    for (const char* name : {"banana", "Apple", "apple", "Zed", "éclair", "Éclair", "10 mm bolt"})
        insert(QString::fromUtf8(name));
    // Disables the first listed product ("10 mm bolt"); the expected list still includes it, so
    // disabled products are listed too.
    repo.disableProduct(repo.getAllProducts().result().first().id).waitForFinished();
    // Byte order: digits, then upper-case ASCII, then lower-case ASCII, then the non-ASCII names,
    // with "Éclair" before "éclair".
    EXPECT_EQ(productNames(), (QStringList{"10 mm bolt", "Apple", "Zed", "apple", "banana",
                                           QString::fromUtf8("Éclair"), QString::fromUtf8("éclair")}));
}

TEST_F(ProductRepositoryTest, UpdateRewritesTheRowAndStampsUpdatedAt)
{
    const Product inserted = insert("Tea", 3);
    time.advance(60'000);
    Product changed = inserted;
    changed.name = "Green tea";
    // 12.345 rupees reads back as 12.35.
    changed.price = Money::fromRupees(12.345);
    changed.categoryId = "cat_3";
    changed.isActive = false;
    repo.updateProduct(changed).waitForFinished();

    const Product after = stored(inserted.id);
    EXPECT_EQ(after.name, "Green tea");
    EXPECT_DOUBLE_EQ(after.price.rupees(), 12.35);
    EXPECT_EQ(after.categoryId, "cat_3");
    EXPECT_FALSE(after.isActive);
    EXPECT_EQ(after.createdAt, inserted.createdAt);
    EXPECT_EQ(after.updatedAt, time.now());

    // a record without a creation time keeps the stored one
    Product withoutCreation = after;
    // A null createdAt in the record does not replace the stored creation time.
    withoutCreation.createdAt = QDateTime();
    repo.updateProduct(withoutCreation).waitForFinished();
    EXPECT_EQ(stored(inserted.id).createdAt, inserted.createdAt);

    // unknown ids change nothing and raise nothing
    Product unknown = makeProduct("Ghost");
    unknown.id = "unknown";
    EXPECT_NO_THROW(repo.updateProduct(unknown).waitForFinished());
    EXPECT_NO_THROW(repo.disableProduct("unknown").waitForFinished());
    EXPECT_NO_THROW(repo.deleteProduct("unknown").waitForFinished());
    EXPECT_NO_THROW(repo.updateStock("unknown", 5).waitForFinished());
    EXPECT_NO_THROW(repo.adjustStock("unknown", 5).waitForFinished());
    // The unknown-id calls above created no row, so only the renamed product is listed.
    EXPECT_EQ(productNames(), QStringList{"Green tea"});
}

TEST_F(ProductRepositoryTest, DisableAndDelete)
{
    const Product tea = insert("Tea");
    const Product cup = insert("Cup");
    // Only Cup gets a sold line; Tea has none.
    addLine(cup.id, "Cup");
    time.advance(1000);

    repo.disableProduct(tea.id).waitForFinished();
    EXPECT_FALSE(stored(tea.id).isActive);
    // Disabling a product also stamps updatedAt with the clock's time.
    EXPECT_EQ(stored(tea.id).updatedAt, time.now());
    EXPECT_TRUE(stored(cup.id).isActive);

    EXPECT_TRUE(repo.isProductLinkedToTransaction(cup.id).result());
    EXPECT_FALSE(repo.isProductLinkedToTransaction(tea.id).result());
    repo.deleteProduct(cup.id).waitForFinished();
    EXPECT_FALSE(repo.getProduct(cup.id).result().has_value());
    // the sold line keeps naming the product
    EXPECT_TRUE(repo.isProductLinkedToTransaction(cup.id).result());
    EXPECT_EQ(db().runSync([](QSqlDatabase& db) {
        QSqlQuery q = Sql::exec(db, "SELECT product_name FROM transaction_items");
        q.next();
        return q.value(0).toString();
    }), "Cup");
}

// updateStock stores the value as given, negatives included, with no clamping.
TEST_F(ProductRepositoryTest, UpdateStockSetsTheValueAsGiven)
{
    const Product p = insert("Tea", 5);
    time.advance(1000);
    for (double value : {12.5, 0.0, -3.0}) {
        repo.updateStock(p.id, value).waitForFinished();
        EXPECT_DOUBLE_EQ(stored(p.id).stock, value);
    }
    EXPECT_EQ(stored(p.id).updatedAt, time.now());
    // NaN is rejected with DatabaseError and the previous stock of -3 is kept.
    EXPECT_THROW(repo.updateStock(p.id, std::numeric_limits<double>::quiet_NaN()).waitForFinished(), DatabaseError);
    EXPECT_DOUBLE_EQ(stored(p.id).stock, -3.0);
}

TEST_F(ProductRepositoryTest, AdjustStockChangesRelativelyAndNeverBelowZero)
{
    struct Case {
        double start;
        double delta;
        double expected;
    };
    const Case cases[] = {
        {5, -2, 3}, {5, -5, 0}, {5, -10, 0}, {5, 4.5, 9.5}, {0, 2, 2}, {-3, 1, 0}, {1.25, -0.25, 1},
    };
    const Product p = insert("Tea");
    for (const Case& c : cases) {
        // Each case first sets the starting stock absolutely, then changes it relatively.
        repo.updateStock(p.id, c.start).waitForFinished();
        // One millisecond per case, so each check of updatedAt sees a new time.
        time.advance(1);
        repo.adjustStock(p.id, c.delta).waitForFinished();
        EXPECT_DOUBLE_EQ(stored(p.id).stock, c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(stored(p.id).updatedAt, time.now());
    }
    // An infinite delta is rejected with DatabaseError.
    EXPECT_THROW(repo.adjustStock(p.id, std::numeric_limits<double>::infinity()).waitForFinished(), DatabaseError);
}

TEST_F(ProductRepositoryTest, AdjustStockBelongsToTheCallersTransaction)
{
    const Product p = insert("Tea", 10);
    QFuture<void> failed = db().transaction([&](QSqlDatabase& db) {
        // adjustStockOn runs on the caller's connection, so the throw below rolls its change back
        // and stock stays 10.
        repo.adjustStockOn(db, p.id, -4);
        throw DatabaseError("document could not be stored");
    });
    EXPECT_THROW(failed.waitForFinished(), DatabaseError);
    EXPECT_DOUBLE_EQ(stored(p.id).stock, 10);

    db().transaction([&](QSqlDatabase& db) {
        repo.adjustStockOn(db, p.id, -4);
        repo.adjustStockOn(db, p.id, 1);
    }).waitForFinished();
    // Both changes commit together: 10 - 4 + 1 = 7.
    EXPECT_DOUBLE_EQ(stored(p.id).stock, 7);
}

TEST_F(ProductRepositoryTest, LowStockCountsProductsAtOrBelowTheirMinimum)
{
    struct Case {
        double stock;
        double minStock;
        bool low;
    };
    const Case cases[] = {
        {0, 0, false}, {-1, 0, false}, {5, 5, true}, {4.5, 5, true}, {5.01, 5, false}, {0, 0.5, true},
    };
    int expected = 0;
    for (const Case& c : cases) {
        // Names repeat across cases because the counter only grows on low cases; duplicate names
        // do not stop an insert.
        insert(makeProduct(QStringLiteral("P%1").arg(expected), c.stock, c.minStock));
        expected += c.low ? 1 : 0;
    }
    EXPECT_EQ(repo.getLowStockCount().result(), expected);
    // a disabled product is counted too
    const Product disabled = insert("Disabled", 1, 2);
    repo.disableProduct(disabled.id).waitForFinished();
    // A disabled product at stock 1 with minimum 2 raises the count by one.
    EXPECT_EQ(repo.getLowStockCount().result(), expected + 1);
}

TEST_F(ProductRepositoryTest, DuplicateNameIgnoresOnlyAsciiCase)
{
    const Product tea = insert("Tea");
    insert(QString::fromUtf8("çay"));
    // An empty name is stored, so an empty name checks as a duplicate below.
    insert("");
    struct Case {
        const char* name;
        std::optional<QString> excludeId;
        bool duplicate;
    };
    const Case cases[] = {
        {"tea", std::nullopt, true},
        {"TEA", std::nullopt, true},
        {"Tea", tea.id, false},
        {"TEA", QString("other"), true},
        {"Tea ", std::nullopt, false},
        {"çay", std::nullopt, true},
        {"Çay", std::nullopt, false},
        {"ÇAY", std::nullopt, false},
        {"", std::nullopt, true},
        {"coffee", std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(repo.isDuplicateName(QString::fromUtf8(c.name), c.excludeId).result(), c.duplicate) << c.name;
}

TEST_F(ProductRepositoryTest, DuplicateSkuAndBarcodeMatchExactlyAndNeverWhenEmpty)
{
    Product a = makeProduct("A");
    a.sku = "TEA-1001";
    a.barcode = "8901234567890";
    a = insert(a);
    insert("No codes"); // empty SKU and barcode
    insert("No codes either");

    // SKU matching is exact and case-sensitive; excluding the owner's id clears it, and an empty
    // SKU never counts even though two rows have one.
    EXPECT_TRUE(repo.isDuplicateSku("TEA-1001").result());
    EXPECT_FALSE(repo.isDuplicateSku("tea-1001").result());
    EXPECT_FALSE(repo.isDuplicateSku("TEA-1001", a.id).result());
    EXPECT_FALSE(repo.isDuplicateSku("").result());
    EXPECT_FALSE(repo.isDuplicateSku("", QString("x")).result());

    EXPECT_TRUE(repo.isDuplicateBarcode("8901234567890").result());
    // Excluding an id that does not own the barcode still finds the match.
    EXPECT_TRUE(repo.isDuplicateBarcode("8901234567890", QString("someone else")).result());
    EXPECT_FALSE(repo.isDuplicateBarcode("8901234567890", a.id).result());
    EXPECT_FALSE(repo.isDuplicateBarcode("").result());
}

TEST_F(ProductRepositoryTest, SkuPrefixTakesThreeLettersOrDigits)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Tea Cup", "TEA"}, {"A B", "ABX"}, {"3m tape", "3MT"}, {"é", "XXX"}, {"ab", "ABX"},
        {"", "XXX"}, {"--x--", "XXX"}, {"Ünicode Tea", "NIC"},
    };
    for (const auto& [name, prefix] : cases)
        EXPECT_EQ(ProductRepository::skuPrefix(QString::fromUtf8(name)), QString::fromLatin1(prefix)) << name;
}

TEST_F(ProductRepositoryTest, GeneratedSkuTakesItsNumberFromTheClockAndAvoidsStoredOnes)
{
    auto at = [](qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms); };
    // The number part is the clock's milliseconds modulo 9000 plus 1000, so it is always four
    // digits from 1000 to 9999.
    auto number = [](qint64 ms) { return QString::number(ms % 9000 + 1000); };
    const qint64 base = 1'741'330'000'000LL;

    // A multiple of 9000 gives 0 + 1000 = 1000; adding 8999 below gives 8999 + 1000 = 9999.
    time.set(at(9000LL * 193'481'111)); // a multiple of 9000
    EXPECT_EQ(repo.generateUniqueSku("Tea Cup").result(), "TEA-1000");
    time.set(at(9000LL * 193'481'111 + 8999));
    EXPECT_EQ(repo.generateUniqueSku("Tea Cup").result(), "TEA-9999");

    time.set(at(base));
    const QString first = "TEA-" + number(base);
    EXPECT_EQ(repo.generateUniqueSku("tea").result(), first);

    Product taken = makeProduct("Taken");
    taken.sku = first;
    insert(taken);
    // With the first candidate stored, the next one is taken 37 ms later on the clock.
    EXPECT_EQ(repo.generateUniqueSku("tea").result(), "TEA-" + number(base + 37));
    // another prefix is free
    EXPECT_EQ(repo.generateUniqueSku("Cup").result(), "CUP-" + number(base));

    // with every checked candidate in use, the next one is returned unchecked
    for (int i = 1; i <= 8; ++i) {
        Product p = makeProduct(QStringLiteral("Taken %1").arg(i));
        // Together with first, this stores candidates 0 through 8, each 37 ms apart.
        p.sku = "TEA-" + number(base + 37 * i);
        insert(p);
    }
    // After nine taken candidates the tenth is returned without a check.
    EXPECT_EQ(repo.generateUniqueSku("tea").result(), "TEA-" + number(base + 37 * 9));
}

// Whether code is 13 digits whose weighted sum (1, 3, 1, ... from the left, the check digit
// included) is a multiple of 10, as a scanner verifies an EAN-13.
static bool isValidEan13(const QString& code)
{
    // Any length other than 13 fails before the digits are looked at.
    if (code.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        if (!code.at(i).isDigit())
            return false;
        // Odd positions from the left weigh 3; for 4006381333931 the sum is 90, a multiple of 10.
        sum += code.at(i).digitValue() * (i % 2 ? 3 : 1);
    }
    // A code with a non-digit fails inside the loop above.
    return sum % 10 == 0;
}

TEST_F(ProductRepositoryTest, GeneratedBarcodesAreValidEan13AndAvoidStoredOnes)
{
    // Published codes: the check helper agrees with them.
    for (const char* known : {"4006381333931", "5901234123457", "9780306406157", "0000000000000"})
        EXPECT_EQ(ProductCode::withEan13CheckDigit(QString(known).left(12)), known);

    const qint64 base = 1'741'330'000'000LL;
    for (qint64 step = 0; step < 500; ++step) {
        // 500 clock readings, each step milliseconds apart, to exercise many check digits.
        time.set(QDateTime::fromMSecsSinceEpoch(base + step * 7919));
        const QString code = repo.generateUniqueBarcode().result();
        EXPECT_TRUE(isValidEan13(code)) << code.toStdString();
        // the first twelve digits come from the clock
        EXPECT_EQ(code.left(12), QString::number((base + step * 7919) % 1'000'000'000'000LL).rightJustified(12, '0'));
    }

    time.set(QDateTime::fromMSecsSinceEpoch(base));
    const QString first = repo.generateUniqueBarcode().result();
    Product p = makeProduct("Taken");
    p.barcode = first;
    insert(p);
    const QString next = repo.generateUniqueBarcode().result();
    EXPECT_NE(next, first);
    EXPECT_TRUE(isValidEan13(next));
    // With the first code stored the next candidate uses the clock plus 13 ms; base + 13 modulo
    // 10^12 already has twelve digits, so no padding is needed.
    EXPECT_EQ(next.left(12), QString::number((base + 13) % 1'000'000'000'000LL));

    time.set(QDateTime::fromMSecsSinceEpoch(1'000'000'000'005LL)); // wraps at 10^12, padded
    // 1'000'000'000'005 modulo 10^12 is 5, left-padded with zeros to twelve digits.
    EXPECT_EQ(repo.generateUniqueBarcode().result().left(12), "000000000005");
}

TEST_F(ProductRepositoryTest, CategoriesAreListedByNameAndEdited)
{
    const Category mine = repo.insertCategory("appliances").result();
    EXPECT_EQ(QUuid::fromString(mine.id).version(), QUuid::Random);
    EXPECT_EQ(mine.createdAt, time.now());

    QStringList names;
    for (const Category& c : repo.getAllCategories().result())
        names << c.name;
    // The seeded categories plus the new one, in byte order, so lower-case "appliances" comes
    // last.
    EXPECT_EQ(names, (QStringList{"Clothing", "Electronics", "Food & Beverages", "Furniture", "Health & Beauty",
                                  "Other", "Stationery", "appliances"}));

    repo.updateCategory(mine.id, "Appliances").waitForFinished();
    EXPECT_NO_THROW(repo.updateCategory("unknown", "x").waitForFinished());
    const QList<Category> after = repo.getAllCategories().result();
    // Renamed to "Appliances", it sorts first because 'A' comes before 'C'; id and createdAt are
    // kept, and the unknown id added nothing, so there are still eight.
    EXPECT_EQ(after.first().name, "Appliances");
    EXPECT_EQ(after.first().id, mine.id);
    EXPECT_EQ(after.first().createdAt, mine.createdAt);
    EXPECT_EQ(after.size(), 8);
}

TEST_F(ProductRepositoryTest, DeletingACategoryLeavesItsProductsUncategorised)
{
    Product phone = makeProduct("Phone");
    phone.categoryId = "cat_1";
    phone = insert(phone);
    Product shirt = makeProduct("Shirt");
    shirt.categoryId = "cat_2";
    shirt = insert(shirt);
    time.advance(5000);

    // Products in the deleted category get an empty categoryId; other categories' products keep
    // theirs.
    repo.deleteCategory("cat_1").waitForFinished();

    EXPECT_EQ(stored(phone.id).categoryId, "");
    // Clearing the category leaves the product's updatedAt as it was, even after the clock moved.
    EXPECT_EQ(stored(phone.id).updatedAt, phone.updatedAt);
    EXPECT_EQ(stored(shirt.id).categoryId, "cat_2");
    for (const Category& c : repo.getAllCategories().result())
        EXPECT_NE(c.id, "cat_1");
    // Deleting an unknown category id raises nothing.
    EXPECT_NO_THROW(repo.deleteCategory("unknown").waitForFinished());
}

} // namespace

// A row edited outside the program: the list keeps every readable row and keeps the bad one
// marked with the column it cannot read; a row without a readable id is left out and counted.
// None of them enters the low-stock count; the inventory report lists them marked.
TEST_F(ProductRepositoryTest, AListKeepsUnreadableRowsMarkedAndLeavesOutRowsWithoutAnId)
{
    // Each case writes one raw SQL value into one column of the "Bad" row; quoted values are SQL
    // text.
    const struct {
        const char* column;
        const char* value;
    } cases[] = {
        { "price", "'abc'" }, { "price", "''" }, { "stock", "'12,5'" }, { "name", "NULL" },
        { "price", "1e400" }, { "buy_price", "1e400" }, { "min_stock", "'x'" }, { "id", "NULL" },
    };
    TransactionRepository reports(db(), time.clock());
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(c.column, c.value).toStdString());
        // Empties products so each case starts with only Good and Bad.
        db().runSync([](QSqlDatabase& db) { Sql::exec(db, "DELETE FROM products"); });
        const Product good = insert("Good", 1, 5);
        Product badOne = makeProduct("Bad", 2, 5);
        badOne.barcode = "8901";
        const Product bad = insert(badOne);
        // Writes the raw value into the stored row through SQL, past the repository's own checks.
        alterStoredProduct(db(), bad.id, c.column, c.value);

        // By name: "Bad" (or the NULL name) before "Good".
        const QList<Product> list = repo.getAllProducts().result();
        // Only a NULL id makes the row left out; every other case keeps it marked.
        const bool leftOut = QLatin1String(c.column) == QLatin1String("id");
        ASSERT_EQ(list.size(), leftOut ? 1 : 2);
        EXPECT_EQ(list.constLast().id, good.id);
        EXPECT_TRUE(list.constLast().unreadableColumns.isEmpty());
        EXPECT_EQ(repo.countLeftOutProducts().result(), leftOut ? 1 : 0);
        if (!leftOut) {
            const Product& marked = list[0];
            EXPECT_EQ(marked.id, bad.id);
            EXPECT_EQ(marked.unreadableColumns, QStringList { QLatin1String(c.column) });
            EXPECT_EQ(marked.barcode, "8901") << "the rest of the row is read";
            // Reading by ids and by a single id gives the same marks and values as the list.
            EXPECT_EQ(repo.getProductsByIds({ bad.id }).result().value(0).unreadableColumns, marked.unreadableColumns);
            EXPECT_EQ(repo.getProduct(bad.id).result(), marked);
        }

        // Both are at or below their minimum of 5; only the readable one counts.
        EXPECT_EQ(repo.getLowStockCount().result(), 1);
        // The inventory report lists the altered product with the value marked.
        const QList<InventoryReportItem> stock = reports.getInventoryReport().result();
        // The report keeps the same rows and order as the product list.
        ASSERT_EQ(stock.size(), leftOut ? 1 : 2);
        EXPECT_EQ(stock.constLast().id, good.id);
        EXPECT_TRUE(stock.constLast().unreadableColumns.isEmpty());
        if (!leftOut) {
            EXPECT_EQ(stock[0].unreadableColumns, QStringList { QLatin1String(c.column) });
        }
    }
}

// Every stored number is held to the bound of amounts, and a price, a buy price or a line's
// quantity to what its column can hold: a value beyond it is marked, never shown or summed.
TEST_F(ProductRepositoryTest, ANumberBeyondTheBoundOrBelowWhatItsColumnHoldsIsMarked)
{
    // The largest qint64 as text, used as a stored value beyond the bound.
    const QString largest = QString::number(std::numeric_limits<qint64>::max());
    const struct {
        QString column;
        QString value;
        bool inReport; // whether the inventory report reads the column
    } cases[] = {
        { "price", largest, true },      { "price", "1e300", true },      { "price", "-1", true },
        { "buy_price", "-0.5", true },   { "buy_price", "1e14", true },   { "stock", largest, true },
        { "stock", "-1e300", true },     { "min_stock", "1e300", true },  { "max_stock", largest, false },
        { "gst_percent", "1e300", false }, { "is_active", "'yes'", false }, { "is_active", "2", false },
    };
    TransactionRepository reports(db(), time.clock());
    for (const auto& c : cases) {
        SCOPED_TRACE((c.column + " = " + c.value).toStdString());
        db().runSync([](QSqlDatabase& db) { Sql::exec(db, "DELETE FROM products"); });
        Product good = makeProduct("Good", 4);
        good.buyPrice = Money::fromRupees(6);
        insert(good);
        Product bad = makeProduct("Bad", 3);
        bad.buyPrice = Money::fromRupees(5);
        bad = insert(bad);
        alterStoredProduct(db(), bad.id, c.column, c.value);

        const QList<Product> list = repo.getAllProducts().result();
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(list[0].unreadableColumns, QStringList { c.column });
        EXPECT_TRUE(list[1].unreadableColumns.isEmpty());
        // A marked row does not enter figures when the report reads the marked column.
        EXPECT_FALSE(list[0].entersFigures() && c.inReport);
        // One reading for every page: an unknown is_active reads as the column's default.
        EXPECT_TRUE(list[0].isActive);
        EXPECT_EQ(repo.getProduct(bad.id).result(), list[0]) << "the editor opens the row the list shows";

        const QList<InventoryReportItem> stock = reports.getInventoryReport().result();
        ASSERT_EQ(stock.size(), 2);
        const InventoryReportItem& marked = stock[0];
        EXPECT_EQ(marked.id, bad.id);
        EXPECT_EQ(marked.unreadableColumns, c.inReport ? QStringList { c.column } : QStringList {});
        // Each figure of the row leaves out only what uses the marked value.
        const bool stockRead = c.column != "stock";
        // Stock value is stock times buy price, 3 × 5 = 15, left out only when stock or buy price
        // is the marked column.
        EXPECT_EQ(marked.stockValue(), stockRead && c.column != "buy_price" ? std::optional(Money::fromRupees(15)) : std::nullopt);
        // Potential revenue is stock times price, 3 × 10 = 30, left out only when stock or price
        // is the marked column.
        EXPECT_EQ(marked.potentialRevenue(), stockRead && c.column != "price" ? std::optional(Money::fromRupees(30)) : std::nullopt);
        // Good is untouched in every case: 4 × 6 = 24.
        EXPECT_EQ(stock[1].stockValue(), std::optional(Money::fromRupees(24)));
    }
}
