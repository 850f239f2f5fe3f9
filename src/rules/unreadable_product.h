#pragma once

#include <QString>

struct Product;

// How the pages show a product read with some of its stored values unreadable (the columns in
// its unreadableColumns), and what it may still be used for.
namespace UnreadableProduct {

// The name, price (as formatCurrency writes it) and stock (as formatQuantity writes it), or
// "Unreadable" for the one that cannot be read.
QString nameText(const Product& product);
QString priceText(const Product& product);
QString stockText(const Product& product);

// Whether it may be sold: its price and its stock were read (a sale would otherwise go at ₹0 or
// take stock it cannot count).
bool isSellable(const Product& product);
// Why it cannot be sold, "" when it can: "Pen: its price cannot be read. Open it in Inventory to
// mend it." (its stock, its price and stock).
QString saleRefusal(const Product& product);

} // namespace UnreadableProduct
