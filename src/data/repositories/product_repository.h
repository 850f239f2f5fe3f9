#pragma once

#include "core/utils/clock.h"
#include "data/models/category.h"
#include "data/models/product.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class DatabaseHelper;

// Whether an update of a product writes its stock or leaves the stored one: the product editor
// writes it only when its stock field was changed, so that a sale stored while the editor was
// open is not undone by the figure the editor read.
enum class ProductStockWrite { write, keep };

// Owns the `products` and `categories` tables. Every operation has a synchronous core (...On)
// that runs on the database thread, so a document and its stock changes can share one
// DatabaseHelper::transaction. Name order is the database's plain text order (upper case
// before lower case). An unknown id reads as none and makes updates and deletes change nothing.
class ProductRepository {
public:
    explicit ProductRepository(DatabaseHelper& database, Clock clock = systemClock());

    // Every product, active or disabled, by name. A row is read as far as it can be, the
    // columns it cannot read named in its unreadableColumns; a row without a readable id is left
    // out and counted by countLeftOutProducts.
    QFuture<QList<Product>> getAllProducts();
    QList<Product> getAllProductsOn(QSqlDatabase& db) const;
    QFuture<int> countLeftOutProducts();
    int countLeftOutProductsOn(QSqlDatabase& db) const;

    // The products of these ids that exist, in list order (by name), read as the list reads
    // them; for patching a list after a write that touched a few of them.
    QFuture<QList<Product>> getProductsByIds(QStringList ids);
    // The products stored at these rowids (as a commit names the rows it wrote), by name; a row
    // whose id cannot be read is left out, as the whole list leaves it out.
    QFuture<QList<Product>> getProductsByRowids(QList<qint64> rowids);
    QList<Product> getProductsByIdsOn(QSqlDatabase& db, const QStringList& ids) const;

    // One product, read as the lists read it: what cannot be read is marked (unreadableColumns).
    QFuture<std::optional<Product>> getProduct(QString id);
    std::optional<Product> getProductOn(QSqlDatabase& db, const QString& id) const;

    // Makes an id when empty, stamps both times; fails when the id exists.
    QFuture<Product> insertProduct(Product product);
    Product insertProductOn(QSqlDatabase& db, Product product) const;

    // Rewrites every column of the row with the product's id (the stock only with
    // ProductStockWrite::write); stamps updated_at.
    QFuture<void> updateProduct(Product product, ProductStockWrite stock = ProductStockWrite::write);
    void updateProductOn(QSqlDatabase& db, Product product, ProductStockWrite stock = ProductStockWrite::write) const;

    QFuture<void> disableProduct(QString id);
    void disableProductOn(QSqlDatabase& db, const QString& id) const;

    // Transaction lines keep their product id and name.
    QFuture<void> deleteProduct(QString id);
    void deleteProductOn(QSqlDatabase& db, const QString& id) const;

    // Sets the stock to the value given (the product editor's absolute form).
    QFuture<void> updateStock(QString productId, double stock);
    void updateStockOn(QSqlDatabase& db, const QString& productId, double stock) const;

    // Changes the stock by delta in SQL, never below 0: sales pass a negative delta, purchases
    // and returns a positive one, inside the same transaction as their document.
    QFuture<void> adjustStock(QString productId, double delta);
    void adjustStockOn(QSqlDatabase& db, const QString& productId, double delta) const;

    // Products (active or not) with a minimum above 0 and stock at or below it; a product whose
    // figures cannot be read is never counted.
    QFuture<int> getLowStockCount();
    int getLowStockCountOn(QSqlDatabase& db) const;

    // Another product has the name, ignoring the case of ASCII letters only (as LOWER does).
    QFuture<bool> isDuplicateName(QString name, std::optional<QString> excludeId = std::nullopt);
    bool isDuplicateNameOn(QSqlDatabase& db, const QString& name, const std::optional<QString>& excludeId) const;

    // An empty SKU or barcode is never a duplicate; otherwise an exact match.
    QFuture<bool> isDuplicateSku(QString sku, std::optional<QString> excludeId = std::nullopt);
    bool isDuplicateSkuOn(QSqlDatabase& db, const QString& sku, const std::optional<QString>& excludeId) const;
    QFuture<bool> isDuplicateBarcode(QString barcode, std::optional<QString> excludeId = std::nullopt);
    bool isDuplicateBarcodeOn(QSqlDatabase& db, const QString& barcode,
                              const std::optional<QString>& excludeId) const;

    // "TEA-1234": three letters or digits from the name (padded with X) and a number from the
    // clock, checked against the stored SKUs at the moment of the call.
    QFuture<QString> generateUniqueSku(QString productName);
    QString generateUniqueSkuOn(QSqlDatabase& db, const QString& productName) const;
    static QString skuPrefix(const QString& productName);

    // An EAN-13: twelve digits from the clock and the check digit, checked against the stored
    // barcodes (ten tries, 13 ms apart; the eleventh is returned unchecked).
    QFuture<QString> generateUniqueBarcode();
    QString generateUniqueBarcodeOn(QSqlDatabase& db) const;

    // Some transaction line, a quotation's included, names this product.
    QFuture<bool> isProductLinkedToTransaction(QString productId);
    bool isProductLinkedToTransactionOn(QSqlDatabase& db, const QString& productId) const;

    QFuture<QList<Category>> getAllCategories();
    QList<Category> getAllCategoriesOn(QSqlDatabase& db) const;

    QFuture<Category> insertCategory(QString name);
    Category insertCategoryOn(QSqlDatabase& db, const QString& name) const;

    QFuture<void> updateCategory(QString id, QString name);
    void updateCategoryOn(QSqlDatabase& db, const QString& id, const QString& name) const;

    // Deletes the category and leaves its products uncategorised ('' category id).
    QFuture<void> deleteCategory(QString id);
    void deleteCategoryOn(QSqlDatabase& db, const QString& id) const;

private:
    bool isDuplicateValueOn(QSqlDatabase& db, const char* column, const QString& value,
                            const std::optional<QString>& excludeId) const;
    bool skuInUse(QSqlDatabase& db, const QString& sku) const;

    DatabaseHelper& database;
    Clock clock;
};
