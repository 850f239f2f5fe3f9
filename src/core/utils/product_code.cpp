/*
 * Builds the texts shown for a product's codes: the SKU with a distinct barcode appended, and the
 * single code drawn as a bar, which prefers the SKU.
 */
#include "core/utils/product_code.h"

#include "data/models/product.h"

namespace ProductCode {

QString codeValue(const QString& sku, const QString& barcode)
{
    // Example: SKU "A1" with barcode "890" gives "A1 / 890"; an empty barcode or one equal to the
    // SKU gives "A1".
    if (barcode.isEmpty() || barcode == sku)
        return sku;
    return sku + QStringLiteral(" / ") + barcode;
}

QString codeValue(const Product& product)
{
    return codeValue(product.sku, product.barcode);
}

QString barText(const QString& sku, const QString& barcode)
{
    return sku.isEmpty() ? barcode : sku;
}

QString barText(const Product& product)
{
    return barText(product.sku, product.barcode);
}

} // namespace ProductCode
