/*
 * Finds products for the invoice pickers and the scanner, tells their stock state and writes the
 * picker subtitles. The text search lowers the name and SKU but compares the barcode as typed. The
 * code lookup wants exact equality, first on the whole code and then on the parts scannedCodeParts
 * cuts at "/". addScannedCode joins these: it finds the product, refuses one that is out of stock,
 * and then appends a line or raises the product's existing one, reporting the outcome with a
 * message.
 */
#include "rules/invoice_lookup.h"

#include "rules/unreadable_product.h"

#include <QLocale>
#include <algorithm>

bool productMatchesFilter(const Product& product, const QString& search, const QString& categoryId)
{
    const QString needle = search.toLower();
    // The barcode test uses the search as typed, so "ab" does not match the barcode "AB".
    const bool textMatch = product.name.toLower().contains(needle) || product.sku.toLower().contains(needle)
        || product.barcode.contains(search);
    // With an empty search every product passes the text test, leaving only the category to
    // decide.
    return textMatch && (categoryId.isEmpty() || categoryId == product.categoryId);
}

QList<Product> filterProducts(const QList<Product>& products, const QString& search, const QString& categoryId)
{
    QList<Product> shown;
    for (const Product& product : products) {
        if (productMatchesFilter(product, search, categoryId))
            shown.append(product);
    }
    return shown;
}

bool isOutOfStock(const Product& product)
{
    // The stock counts only when product.reads("stock") holds for it.
    return product.reads("stock") && product.stock <= 0;
}

bool isLowStock(const Product& product)
{
    // A product marked unreadable enters no figure, the low-stock counts among them.
    return product.entersFigures() && product.minStock > 0 && product.stock <= product.minStock;
}

QString productRowSubtitle(const Product& product)
{
    if (isOutOfStock(product))
        return UnreadableProduct::priceText(product) + QStringLiteral(" · Out of Stock");
    // Out of stock is checked first, so a row never shows both marks.
    return purchaseRowSubtitle(product) + (isLowStock(product) ? QStringLiteral(" ⚠ Low") : QString());
}

QString purchaseRowSubtitle(const Product& product)
{
    QString text = UnreadableProduct::priceText(product) + QStringLiteral(" · Stock: ")
        + UnreadableProduct::stockText(product);
    // The unit follows only a stock that reads.
    if (product.reads("stock"))
        text += QLatin1Char(' ') + product.unit;
    return text;
}

QStringList scannedCodeParts(const QString& scanned)
{
    QStringList parts;
    for (const QString& part : scanned.split(QLatin1Char('/'))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    // For example, " / " leaves no parts, so the list holds only "/".
    if (parts.isEmpty())
        parts.append(scanned.trimmed());
    return parts;
}

namespace {

// The first product, in list order, whose barcode or SKU equals one of parts.
std::optional<Product> findByParts(const QList<Product>& products, const QStringList& parts)
{
    for (const Product& product : products) {
        // An empty barcode or SKU never matches: a part is never empty unless the scan was.
        for (const QString& part : parts) {
            if (part.isEmpty())
                continue;
            if (product.barcode == part || product.sku == part)
                return product;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Product> findProductByCode(const QList<Product>& products, const QString& code)
{
    // An empty code finds nothing, even against products with an empty barcode or SKU.
    if (code.isEmpty())
        return std::nullopt;
    for (const Product& product : products) {
        if (product.barcode == code || product.sku == code)
            return product;
    }
    // A label's QR carries "SKU / barcode": either part names the product.
    if (!code.contains(QLatin1Char('/')))
        return std::nullopt;
    // For example, "ABC-1 / 8901234" is tried as "ABC-1" and "8901234".
    return findByParts(products, scannedCodeParts(code));
}

std::optional<Product> findScannedProduct(const QList<Product>& products, const QString& scanned)
{
    // The whole text first, so a code that itself holds "/" is not lost to its parts.
    if (std::optional<Product> whole = findProductByCode(products, scanned))
        return whole;
    // Parts are tried here even without a "/". For example, " ABC-1 " still finds the SKU "ABC-1"
    // through its one trimmed part.
    return findByParts(products, scannedCodeParts(scanned));
}

ScanOutcome addScannedCode(QList<CartLine>& cart, const QList<Product>& products, const QString& scanned)
{
    ScanOutcome outcome;
    // An empty scan gives the kind nothing, with no message.
    if (scanned.isEmpty())
        return outcome;
    const std::optional<Product> found = findScannedProduct(products, scanned);
    if (!found) {
        outcome.kind = ScanOutcome::notFound;
        outcome.message = QStringLiteral("No product found for barcode: ") + scanned;
        return outcome;
    }
    if (isOutOfStock(*found)) {
        outcome.kind = ScanOutcome::outOfStock;
        outcome.message = found->name + QStringLiteral(" is out of stock");
        return outcome;
    }
    // Lines are matched by product id, so the same product scanned twice shares one line.
    const auto existing = std::find_if(cart.begin(), cart.end(),
                                       [&](const CartLine& line) { return line.product.id == found->id; });
    // When the product already has a line, the cap works like this: quantity 2 with stock 5
    // becomes 3, 4.5 with stock 5 becomes 5, and 7 typed over stock 5 stays 7.
    if (existing == cart.end())
        cart.append(CartLine::forProduct(*found));
    else  // one more, capped at the stock; a scan never lowers a quantity already typed
        existing->quantity = std::max(existing->quantity, std::min(existing->quantity + 1.0, found->stock));
    outcome.kind = ScanOutcome::added;
    outcome.message = found->name + QStringLiteral(" added");
    return outcome;
}

QSet<QString> productIdsInCart(const QList<CartLine>& cart)
{
    QSet<QString> ids;
    for (const CartLine& line : cart)
        ids.insert(line.product.id);
    return ids;
}
