#pragma once

#include "rules/invoice_math.h"
#include "data/models/product.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The product pickers' filter: name or SKU contains the search in any letter case, or the
// barcode contains it exactly as typed; and the category is "" (all) or the product's.
bool productMatchesFilter(const Product& product, const QString& search, const QString& categoryId);
QList<Product> filterProducts(const QList<Product>& products, const QString& search, const QString& categoryId);

// Out of stock: a stock read as 0 or below. Low stock: a minimum above 0 and stock at or below
// it, for a product whose figures were read.
bool isOutOfStock(const Product& product);
bool isLowStock(const Product& product);

// The subtitle of a picker row: "₹10.00 · Stock: 5 pcs ⚠ Low" or "₹10.00 · Out of Stock"; the
// stock as every quantity is shown (formatQuantity), "Unreadable" for a value that cannot be read.
QString productRowSubtitle(const Product& product);

// The subtitle of a row when buying: "₹40.00 · Stock: 12 pcs", whatever the stock.
QString purchaseRowSubtitle(const Product& product);

// A scanned text split at "/", each part trimmed, empty parts dropped; when nothing is left,
// the whole text trimmed.
QStringList scannedCodeParts(const QString& scanned);

// A typed or scanned code: the first product, in list order, whose barcode or SKU equals the
// whole code exactly (case and blanks count); when none does and the code holds "/" (a label's
// QR text "SKU / barcode"), the first one whose barcode or SKU equals one of its parts.
std::optional<Product> findProductByCode(const QList<Product>& products, const QString& code);

// The invoice editor's scan: the whole text as findProductByCode, else the first product, in
// list order, whose barcode or SKU equals one of the scanned parts.
std::optional<Product> findScannedProduct(const QList<Product>& products, const QString& scanned);

// Adding a scanned code to the cart.
struct ScanOutcome {
    enum Kind { nothing, notFound, outOfStock, added };
    Kind kind = nothing;
    QString message;
};
// Changes cart only when the outcome is `added`: a new line, or one more unit on the
// product's line, never beyond the found product's stock.
ScanOutcome addScannedCode(QList<CartLine>& cart, const QList<Product>& products, const QString& scanned);

// The ids of the products that already have a line.
QSet<QString> productIdsInCart(const QList<CartLine>& cart);
