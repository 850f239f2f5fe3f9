#pragma once

#include <QString>

struct Product;

// The two texts every machine-readable code of a product carries. Neither trims nor changes
// letter case: they are what is stored.
namespace ProductCode {

// The text of the product's QR code and of the code line beside it: the SKU, the SKU and the
// barcode joined by " / " when both are set and differ, " / " and the barcode when only the
// barcode is set, "" when neither is.
QString codeValue(const QString& sku, const QString& barcode);
QString codeValue(const Product& product);

// The text of the product's Code 128 symbol: the SKU when set, else the barcode (possibly "").
QString barText(const QString& sku, const QString& barcode);
QString barText(const Product& product);

// twelveDigits with its EAN-13 check digit appended (digits weighted 1, 3, 1, ... from the left;
// the check digit brings the sum to a multiple of 10). twelveDigits must be 12 ASCII digits.
QString withEan13CheckDigit(const QString& twelveDigits);

} // namespace ProductCode
