/*
 * Does the reads and writes for products and categories, along with stock changes, duplicate
 * checks and generated SKUs and barcodes. Each public method hands its ...On core to
 * DatabaseHelper::run and returns the resulting future; the cores can also be called directly on a
 * connection. Inserts and updates pass every number through StoredAmounts before writing, and all
 * times come from the injected clock. Single rows and id lists are read through RecordSql, while
 * the full list steps SqliteRows with a RowReader itself. The full list, the rowid lookup and the
 * counts use the SQL tests from ProductFigureSql.
 */
#include "data/repositories/product_repository.h"

#include "data/database/database_error.h"
#include "data/database/database_helper.h"
#include "data/database/savepoint.h"
#include "data/database/sqlite_rows.h"
#include "data/models/name_order.h"
#include "data/models/product_code.h"
#include "data/models/row_reader.h"
#include "data/repositories/product_figure_sql.h"
#include "data/repositories/record_sql.h"
#include "data/repositories/stored_amounts.h"

#include <algorithm>

namespace {

const QString productsTable = QStringLiteral("products");
const QString productCategoriesTable = QStringLiteral("categories");

// Every number of the record, before it is stored.
void checkProductNumbers(const Product& product)
{
    // These checks run before any SQL, so whatever StoredAmounts does with a value it rejects
    // happens before the write.
    StoredAmounts::amount(product.price, "price");
    StoredAmounts::amount(product.buyPrice, "buy price");
    StoredAmounts::number(product.stock, "stock");
    StoredAmounts::number(product.gstPercent, "GST percent");
    StoredAmounts::number(product.minStock, "minimum stock");
    StoredAmounts::number(product.maxStock, "maximum stock");
}

// "... AND id != ?" when a product is to be left out of a check.
QString excluding(const std::optional<QString>& excludeId, QVariantList& values)
{
    // The id is appended after the values already there, so it lines up with the check's own ?
    // first and then this one.
    if (!excludeId)
        return {};
    values << *excludeId;
    return QStringLiteral(" AND id != ?");
}

} // namespace

// The helper is held by reference and must outlive the repository.
ProductRepository::ProductRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

// --- products --------------------------------------------------------------------------------

QFuture<QList<Product>> ProductRepository::getAllProducts()
{
    return database.run([this](QSqlDatabase& db) { return getAllProductsOn(db); });
}

QList<Product> ProductRepository::getAllProductsOn(QSqlDatabase& db) const
{
    // The whole list is reloaded by the refresh actions: it steps the connection's own handle
    // (the values read as QSqlQuery gives them) and shares the texts that repeat across products.
    // A row is kept with the values it cannot read marked; one without a readable id cannot be
    // opened or sold, and is left out (countLeftOutProducts counts it).
    static const QString statement = QStringLiteral("SELECT %1 FROM products WHERE %2 ORDER BY name, rowid")
                                         .arg(RecordSql::columnList(Product::columns()), ProductFigureSql::readableId());
    // The SELECT was built from this same list, so indexOf gives each column's position in the
    // result.
    const QStringList& columns = Product::columns();
    SqliteRows rows(db, statement);
    // A name missing from Product::columns() would give indexOf -1, so these names must stay in
    // that list.
    for (const char* column : { "unit", "category_id", "image_path", "image_paths", "description", "dimensions",
                                "warranty_info" })
        rows.shareRepeatedTexts(int(columns.indexOf(QLatin1String(column))), SqliteRows::Variety::few);
    QList<Product> records;
    const RowReader row(rows, columns, Unreadable::mark);
    // Each next() moves to a row, and fromRow reads it through `row`, which refers to `rows`.
    while (rows.next())
        records.append(Product::fromRow(row));
    return records;
}

QFuture<int> ProductRepository::countLeftOutProducts()
{
    return database.run([this](QSqlDatabase& db) { return countLeftOutProductsOn(db); });
}

int ProductRepository::countLeftOutProductsOn(QSqlDatabase& db) const
{
    static const QString statement =
        QStringLiteral("SELECT COUNT(*) FROM products WHERE NOT %1").arg(ProductFigureSql::readableId());
    // The negated test counts exactly the rows that the full list's WHERE leaves out.
    return int(RecordSql::number(db, statement));
}

QFuture<QList<Product>> ProductRepository::getProductsByIds(QStringList ids)
{
    return database.run([this, ids = std::move(ids)](QSqlDatabase& db) { return getProductsByIdsOn(db, ids); });
}

QList<Product> ProductRepository::getProductsByIdsOn(QSqlDatabase& db, const QStringList& ids) const
{
    // With no ids there is nothing to look up, so the query is skipped.
    if (ids.isEmpty())
        return {};
    QVariantList values;
    for (const QString& id : ids)
        values.append(id);
    // One ? per id: three ids give "WHERE id IN (?,?,?)". A repeated id still finds its product
    // only once.
    const QStringList marks(ids.size(), QStringLiteral("?"));
    // No ORDER BY: sorting by name would walk the name index through every product instead of
    // looking the few ids up by key.
    QList<Product> found = RecordSql::select<Product>(
        db, productsTable, QStringLiteral("WHERE id IN (%1)").arg(marks.join(QLatin1Char(','))), values,
        Unreadable::mark);
    // stable_sort keeps the database's order for names that nameOrderLess rates equal.
    std::stable_sort(found.begin(), found.end(),
                     [](const Product& a, const Product& b) { return nameOrderLess(a.name, b.name); });
    return found;
}

QFuture<QList<Product>> ProductRepository::getProductsByRowids(QList<qint64> rowids)
{
    // Captures only the rowids and touches no member.
    return database.run([rowids = std::move(rowids)](QSqlDatabase& db) {
        if (rowids.isEmpty())
            return QList<Product>{};
        QVariantList values;
        for (qint64 rowid : rowids)
            values.append(rowid);
        const QStringList marks(rowids.size(), QStringLiteral("?"));
        // Unlike getProductsByIdsOn, this leaves out rows without a text id, just as the full list
        // does.
        QList<Product> found = RecordSql::select<Product>(
            db, productsTable,
            QStringLiteral("WHERE rowid IN (%1) AND %2").arg(marks.join(QLatin1Char(',')), ProductFigureSql::readableId()),
            values, Unreadable::mark);
        std::stable_sort(found.begin(), found.end(),
                         [](const Product& a, const Product& b) { return nameOrderLess(a.name, b.name); });
        return found;
    });
}

QFuture<std::optional<Product>> ProductRepository::getProduct(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { return getProductOn(db, id); });
}

std::optional<Product> ProductRepository::getProductOn(QSqlDatabase& db, const QString& id) const
{
    return RecordSql::selectOne<Product>(db, productsTable, QStringLiteral("WHERE id = ?"), {id}, Unreadable::mark);
}

QFuture<Product> ProductRepository::insertProduct(Product product)
{
    return database.run([this, product](QSqlDatabase& db) { return insertProductOn(db, product); });
}

Product ProductRepository::insertProductOn(QSqlDatabase& db, Product product) const
{
    const QDateTime now = clock();
    // An empty id gets a new one and a given id is kept; created_at and updated_at both get the
    // same clock reading.
    const Product stored =
        product.copyWith(product.id.isEmpty() ? std::optional<QString>(RecordSql::newId()) : std::nullopt, now, now);
    // The numbers are checked on the stamped copy, which is the record that gets written.
    checkProductNumbers(stored);
    static const QString statement = RecordSql::insertStatement(productsTable, Product::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), Product::columns()));
    return stored;
}

QFuture<void> ProductRepository::updateProduct(Product product, ProductStockWrite stock)
{
    return database.run([this, product, stock](QSqlDatabase& db) { updateProductOn(db, product, stock); });
}

void ProductRepository::updateProductOn(QSqlDatabase& db, Product product, ProductStockWrite stock) const
{
    const Product stored = product.copyWith(std::nullopt, std::nullopt, clock());
    checkProductNumbers(stored);
    static const QStringList allColumns = Product::columns();
    // Built once: the column list without stock, for updates that must leave the stored stock as
    // it is.
    static const QStringList columnsButStock = [] {
        QStringList columns = Product::columns();
        columns.removeAll(QStringLiteral("stock"));
        return columns;
    }();
    // The values have to come from the same list the chosen statement was built from, or they
    // would not match its placeholders.
    const QStringList& columns = stock == ProductStockWrite::write ? allColumns : columnsButStock;
    static const QString writingStock = RecordSql::updateStatement(productsTable, allColumns);
    static const QString keepingStock = RecordSql::updateStatement(productsTable, columnsButStock);
    // Both statements are static, built on the first update and then picked by `stock`.
    Sql::exec(db, stock == ProductStockWrite::write ? writingStock : keepingStock,
              RecordSql::updateValues(stored.toMap(), columns));
}

QFuture<void> ProductRepository::disableProduct(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { disableProductOn(db, id); });
}

void ProductRepository::disableProductOn(QSqlDatabase& db, const QString& id) const
{
    // The row stays and only is_active and updated_at change, unlike deleteProductOn, which
    // removes the row.
    Sql::exec(db, QStringLiteral("UPDATE products SET is_active = 0, updated_at = ? WHERE id = ?"),
              {TimeText::nowIso(clock), id});
}

QFuture<void> ProductRepository::deleteProduct(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { deleteProductOn(db, id); });
}

void ProductRepository::deleteProductOn(QSqlDatabase& db, const QString& id) const
{
    // No link check is made here; isProductLinkedToTransactionOn answers that if a caller asks
    // first.
    Sql::exec(db, QStringLiteral("DELETE FROM products WHERE id = ?"), {id});
}

// --- stock -----------------------------------------------------------------------------------

QFuture<void> ProductRepository::updateStock(QString productId, double stock)
{
    return database.run([this, productId, stock](QSqlDatabase& db) { updateStockOn(db, productId, stock); });
}

void ProductRepository::updateStockOn(QSqlDatabase& db, const QString& productId, double stock) const
{
    // Sets an absolute value; what StoredAmounts::number returns is the value that gets bound.
    Sql::exec(db, QStringLiteral("UPDATE products SET stock = ?, updated_at = ? WHERE id = ?"),
              {StoredAmounts::number(stock, "stock"), TimeText::nowIso(clock), productId});
}

QFuture<void> ProductRepository::adjustStock(QString productId, double delta)
{
    return database.run([this, productId, delta](QSqlDatabase& db) { adjustStockOn(db, productId, delta); });
}

void ProductRepository::adjustStockOn(QSqlDatabase& db, const QString& productId, double delta) const
{
    // The sum is taken in SQL from the stored stock at write time. MAX clamps it at zero: stock 3
    // with a delta of -5 stores 0, not -2.
    Sql::exec(db, QStringLiteral("UPDATE products SET stock = MAX(0, stock + ?), updated_at = ? WHERE id = ?"),
              {StoredAmounts::number(delta, "stock change"), TimeText::nowIso(clock), productId});
}

QFuture<int> ProductRepository::getLowStockCount()
{
    return database.run([this](QSqlDatabase& db) { return getLowStockCountOn(db); });
}

int ProductRepository::getLowStockCountOn(QSqlDatabase& db) const
{
    // A product whose stock or minimum cannot be read is in no count.
    static const QString statement =
        QStringLiteral("SELECT COUNT(*) FROM products WHERE min_stock > 0 AND stock <= min_stock AND %1")
            .arg(ProductFigureSql::entersFigures());
    return int(RecordSql::number(db, statement));
}

// --- duplicate checks ------------------------------------------------------------------------

QFuture<bool> ProductRepository::isDuplicateName(QString name, std::optional<QString> excludeId)
{
    return database.run([this, name, excludeId](QSqlDatabase& db) { return isDuplicateNameOn(db, name, excludeId); });
}

bool ProductRepository::isDuplicateNameOn(QSqlDatabase& db, const QString& name,
                                          const std::optional<QString>& excludeId) const
{
    // Both sides folded by the database, so only ASCII letters compare without case.
    QVariantList values {RowReader::stored(name)};
    const QString tail = excluding(excludeId, values);
    // The excluded id's own row is not counted, so a record checked against itself is not a
    // duplicate.
    return RecordSql::number(db, QStringLiteral("SELECT COUNT(*) FROM products WHERE LOWER(name) = LOWER(?)") + tail,
                             values) > 0;
}

QFuture<bool> ProductRepository::isDuplicateSku(QString sku, std::optional<QString> excludeId)
{
    return database.run([this, sku, excludeId](QSqlDatabase& db) { return isDuplicateSkuOn(db, sku, excludeId); });
}

bool ProductRepository::isDuplicateSkuOn(QSqlDatabase& db, const QString& sku,
                                         const std::optional<QString>& excludeId) const
{
    return isDuplicateValueOn(db, "sku", sku, excludeId);
}

QFuture<bool> ProductRepository::isDuplicateBarcode(QString barcode, std::optional<QString> excludeId)
{
    return database.run(
        [this, barcode, excludeId](QSqlDatabase& db) { return isDuplicateBarcodeOn(db, barcode, excludeId); });
}

bool ProductRepository::isDuplicateBarcodeOn(QSqlDatabase& db, const QString& barcode,
                                             const std::optional<QString>& excludeId) const
{
    return isDuplicateValueOn(db, "barcode", barcode, excludeId);
}

bool ProductRepository::isDuplicateValueOn(QSqlDatabase& db, const char* column, const QString& value,
                                           const std::optional<QString>& excludeId) const
{
    // An empty code is never a duplicate, and the != '' test keeps rows that have empty codes out
    // of the count.
    if (value.isEmpty())
        return false;
    QVariantList values {value};
    const QString tail = excluding(excludeId, values);
    const QString statement =
        QStringLiteral("SELECT COUNT(*) FROM products WHERE %1 = ? AND %1 != ''").arg(QLatin1String(column));
    return RecordSql::number(db, statement + tail, values) > 0;
}

// --- generated codes -------------------------------------------------------------------------

QString ProductRepository::skuPrefix(const QString& productName)
{
    QString cleaned;
    // Example: "Blue pen 2" becomes "BLUE PEN 2", keeps "BLUEPEN2" and gives "BLU". "a" gives
    // "AXX", and a name with no ASCII letters or digits gives "XXX".
    for (const QChar c : productName.toUpper()) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            cleaned.append(c);
    }
    return cleaned.left(3).leftJustified(3, QLatin1Char('X'));
}

bool ProductRepository::skuInUse(QSqlDatabase& db, const QString& sku) const
{
    return RecordSql::number(db, QStringLiteral("SELECT COUNT(*) FROM products WHERE sku = ?"), {sku}) > 0;
}

QFuture<QString> ProductRepository::generateUniqueSku(QString productName)
{
    return database.run([this, productName](QSqlDatabase& db) { return generateUniqueSkuOn(db, productName); });
}

QString ProductRepository::generateUniqueSkuOn(QSqlDatabase& db, const QString& productName) const
{
    const QString prefix = skuPrefix(productName);
    auto candidate = [&](qint64 milliseconds) {
        // The suffix is always four digits, 1000 to 9999. Example: 123456 ms gives 123456 % 9000 =
        // 6456, plus 1000, so the result is "PEN-7456".
        return prefix + QLatin1Char('-') + QString::number(milliseconds % 9000 + 1000);
    };
    QString sku = candidate(clock().toMSecsSinceEpoch());
    // At most ten checks. Each retry re-reads the clock and adds 37 times the attempt number: 0,
    // 37, 74 and so on up to 333 ms.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!skuInUse(db, sku))
            return sku;
        sku = candidate(clock().toMSecsSinceEpoch() + 37 * attempt);
    }
    // When all ten candidates are taken, the last one is returned without another check.
    return sku;
}

QFuture<QString> ProductRepository::generateUniqueBarcode()
{
    return database.run([this](QSqlDatabase& db) { return generateUniqueBarcodeOn(db); });
}

QString ProductRepository::generateUniqueBarcodeOn(QSqlDatabase& db) const
{
    // Valid EAN-13: twelve digits from the clock and their check digit, so scanners and
    // suppliers' systems that verify the check digit accept the printed labels.
    constexpr qint64 twelveDigits = 1'000'000'000'000LL;
    auto candidate = [&](qint64 milliseconds) {
        // Keeps the low twelve digits of the millisecond count, padded with zeros: 1234 ms gives
        // "000000001234" before the check digit.
        const QString digits = QString::number(milliseconds % twelveDigits).rightJustified(12, QLatin1Char('0'));
        return ProductCode::withEan13CheckDigit(digits);
    };
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The offsets are 0, 13, 26 and so on up to 117 ms, added to fresh clock readings.
        const QString barcode = candidate(clock().toMSecsSinceEpoch() + 13 * attempt);
        if (RecordSql::number(db, QStringLiteral("SELECT COUNT(*) FROM products WHERE barcode = ?"), {barcode}) == 0)
            return barcode;
    }
    // Reached only when all ten are taken; this candidate is returned unchecked.
    return candidate(clock().toMSecsSinceEpoch() + 13 * 10);
}

QFuture<bool> ProductRepository::isProductLinkedToTransaction(QString productId)
{
    return database.run([this, productId](QSqlDatabase& db) { return isProductLinkedToTransactionOn(db, productId); });
}

bool ProductRepository::isProductLinkedToTransactionOn(QSqlDatabase& db, const QString& productId) const
{
    // EXISTS gives 1 or 0 and stops at the first matching item.
    return RecordSql::number(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM transaction_items WHERE product_id = ?)"),
                             {productId}) != 0;
}

// --- categories ------------------------------------------------------------------------------

QFuture<QList<Category>> ProductRepository::getAllCategories()
{
    return database.run([this](QSqlDatabase& db) { return getAllCategoriesOn(db); });
}

QList<Category> ProductRepository::getAllCategoriesOn(QSqlDatabase& db) const
{
    // rowid keeps categories with the same name in insertion order.
    return RecordSql::select<Category>(db, productCategoriesTable, QStringLiteral("ORDER BY name, rowid"), {},
                                       Unreadable::mark);
}

QFuture<Category> ProductRepository::insertCategory(QString name)
{
    return database.run([this, name](QSqlDatabase& db) { return insertCategoryOn(db, name); });
}

Category ProductRepository::insertCategoryOn(QSqlDatabase& db, const QString& name) const
{
    Category category;
    category.id = RecordSql::newId();
    // The name is stored as given here, while updateCategoryOn passes it through RowReader::stored
    // first.
    category.name = name;
    category.createdAt = clock();
    static const QString statement = RecordSql::insertStatement(productCategoriesTable, Category::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(category.toMap(), Category::columns()));
    return category;
}

QFuture<void> ProductRepository::updateCategory(QString id, QString name)
{
    return database.run([this, id, name](QSqlDatabase& db) { updateCategoryOn(db, id, name); });
}

void ProductRepository::updateCategoryOn(QSqlDatabase& db, const QString& id, const QString& name) const
{
    Sql::exec(db, QStringLiteral("UPDATE categories SET name = ? WHERE id = ?"), {RowReader::stored(name), id});
}

QFuture<void> ProductRepository::deleteCategory(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { deleteCategoryOn(db, id); });
}

void ProductRepository::deleteCategoryOn(QSqlDatabase& db, const QString& id) const
{
    // One unit, so a failure cannot leave products pointing at a deleted category.
    Savepoint savepoint(db, QStringLiteral("delete_category"));
    Sql::exec(db, QStringLiteral("DELETE FROM categories WHERE id = ?"), {id});
    // Products of the deleted category get the empty text as category_id, not NULL; the products
    // themselves stay.
    Sql::exec(db, QStringLiteral("UPDATE products SET category_id = '' WHERE category_id = ?"), {id});
    // Releasing the savepoint ends the unit after both statements have run.
    savepoint.release();
}
