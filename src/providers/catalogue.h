#pragma once

// The writes of the catalogue: products (through the product list, so a write settles once the
// list holds it) and categories, with the reads the product editor checks before it saves. The
// records are made here from what the editor holds; what shows each write follows the change
// feed. Made once per scope: scope.extension<Catalogue>().

#include "data/models/category.h"
#include "data/models/product.h"
#include "providers/product_form.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <optional>

class ProviderScope;

class Catalogue : public QObject {
    Q_OBJECT
public:
    explicit Catalogue(ProviderScope& scope);

    // What the product editor checks before a save; `own` is the edited product's id.
    QFuture<bool> isDuplicateName(QString name, std::optional<QString> own);
    QFuture<bool> isDuplicateSku(QString sku, std::optional<QString> own);
    QFuture<bool> isDuplicateBarcode(QString barcode, std::optional<QString> own);
    QFuture<QString> generateUniqueSku(QString productName);
    QFuture<QString> generateUniqueBarcode();
    // Some document names the product: it can only be disabled, not deleted.
    QFuture<bool> isLinkedToTransaction(QString productId);

    // Stores the product the checked fields describe (a new id, the trimmed SKU and barcode, now
    // as both times).
    QFuture<void> addProduct(ProductForm entered);
    // Rewrites `stored` (as the editor loaded it) with the checked fields, keeping its id and
    // creation time. A stock field left as loaded leaves the stored stock alone: a sale stored
    // meanwhile must not be undone by the figure read when the editor opened.
    QFuture<void> editProduct(Product stored, ProductForm entered);
    QFuture<void> disableProduct(QString productId);
    QFuture<void> removeProduct(QString productId);

    QFuture<Category> addCategory(QString name);
    QFuture<void> renameCategory(QString categoryId, QString name);
    // Deletes the category and leaves its products uncategorised, in one transaction.
    QFuture<void> deleteCategory(QString categoryId);

private:
    ProviderScope& scope;
};
