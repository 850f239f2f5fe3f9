/*
 * Builds the texts a product's codes carry from its SKU and barcode, and appends EAN-13 check
 * digits.
 */
#include "data/models/product_code.h"

#include "data/models/product.h"

namespace ProductCode {

QString codeValue(const QString& sku, const QString& barcode)
{
    // A barcode that is empty or equals the SKU adds nothing.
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

QString withEan13CheckDigit(const QString& twelveDigits)
{
    Q_ASSERT(twelveDigits.size() == 12);
    int sum = 0;
    for (int i = 0; i < twelveDigits.size(); ++i)
        sum += twelveDigits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a sum divisible by ten into 0: sum 87 gives 3, sum 90 gives 0.
    return twelveDigits + QChar(u'0' + (10 - sum % 10) % 10);
}

} // namespace ProductCode
