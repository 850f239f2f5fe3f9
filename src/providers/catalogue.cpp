/*
 * Passes the product editor's checks and the category writes to the scope's product repository,
 * while product writes go through the scope's products provider so each settles with the list.
 * addProduct and editProduct build the Product from the form with trimmed SKU and barcode.
 * deleteCategory runs the repository's deletion on the connection one database transaction hands
 * it.
 */
#include "providers/catalogue.h"

#include "data/database/database_helper.h"
#include "data/repositories/product_repository.h"
#include "providers/provider_scope.h"

#include <QUuid>

Catalogue::Catalogue(ProviderScope& scope)
    : scope(scope)
{
}

QFuture<bool> Catalogue::isDuplicateName(QString name, std::optional<QString> own)
{
    return scope.productRepository().isDuplicateName(std::move(name), std::move(own));
}

QFuture<bool> Catalogue::isDuplicateSku(QString sku, std::optional<QString> own)
{
    return scope.productRepository().isDuplicateSku(std::move(sku), std::move(own));
}

QFuture<bool> Catalogue::isDuplicateBarcode(QString barcode, std::optional<QString> own)
{
    return scope.productRepository().isDuplicateBarcode(std::move(barcode), std::move(own));
}

QFuture<QString> Catalogue::generateUniqueSku(QString productName)
{
    return scope.productRepository().generateUniqueSku(std::move(productName));
}

QFuture<QString> Catalogue::generateUniqueBarcode()
{
    return scope.productRepository().generateUniqueBarcode();
}

QFuture<bool> Catalogue::isLinkedToTransaction(QString productId)
{
    return scope.productRepository().isProductLinkedToTransaction(std::move(productId));
}

QFuture<void> Catalogue::addProduct(ProductForm entered)
{
    // One clock reading serves as both creation and update time, so a new product's two times are
    // equal.
    const QDateTime now = scope.clock()();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return scope.productsProvider().add(
        entered.toProduct(id, entered.sku.trimmed(), entered.barcode.trimmed(), now, now));
}

QFuture<void> Catalogue::editProduct(Product stored, ProductForm entered)
{
    // The form's stock is compared with what fromProduct makes of the stored product: loaded as 12
    // and still 12 gives keep, so a sale stored meanwhile that left 10 stays; changed to 15 gives
    // write.
    const ProductStockWrite stock = entered.stock == ProductForm::fromProduct(stored).stock
        ? ProductStockWrite::keep
        : ProductStockWrite::write;
    // The id and createdAt come from the stored product; only the update time is read from the
    // clock.
    const Product product = entered.toProduct(stored.id, entered.sku.trimmed(), entered.barcode.trimmed(),
                                              stored.createdAt, scope.clock()());
    return scope.productsProvider().edit(product, stock);
}

QFuture<void> Catalogue::disableProduct(QString productId)
{
    return scope.productsProvider().disable(std::move(productId));
}

QFuture<void> Catalogue::removeProduct(QString productId)
{
    return scope.productsProvider().remove(std::move(productId));
}

QFuture<Category> Catalogue::addCategory(QString name)
{
    return scope.productRepository().insertCategory(std::move(name));
}

QFuture<void> Catalogue::renameCategory(QString categoryId, QString name)
{
    return scope.productRepository().updateCategory(std::move(categoryId), std::move(name));
}

QFuture<void> Catalogue::deleteCategory(QString categoryId)
{
    ProductRepository& products = scope.productRepository();
    // The id is moved into the lambda so it owns its copy whenever the transaction runs it; the
    // repository is captured by reference.
    return scope.database().transaction([&products, categoryId = std::move(categoryId)](QSqlDatabase& db) {
        products.deleteCategoryOn(db, categoryId);
    });
}
