#pragma once

#include "rules/counter_sale_record.h"
#include "data/models/product.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The counter's cart: at most one line per product id, in the order the lines were made.
class HomeCart {
public:
    const QList<HomeCartEntry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }
    int size() const { return int(entries_.size()); }
    int indexOf(const QString& productId) const;
    QSet<QString> productIds() const;
    // The sum of the line totals: what the sale stores.
    Money total() const;

    // One more unit of the product. A new line takes the product's price and no stock test;
    // an existing line grows by 1, capped at the stock of `product` (the product as the list
    // holds it now) when that is above 0.
    void add(const Product& product);
    // The minus and plus buttons: one unit less or more, no clamping (the buttons' enabled
    // states keep them in range).
    void decrement(int index);
    void increment(int index);
    // The quantity field's Enter: unreadable text counts as 1, then clamped to 0.01..stock.
    void applyQuantityText(int index, const QString& text);
    // The unit price field's commit: a readable number above 0 becomes the price, anything
    // else changes nothing. Returns whether the price changed.
    bool applyUnitPriceText(int index, const QString& text);
    void remove(int index);
    void clear() { entries_.clear(); }

private:
    QList<HomeCartEntry> entries_;
};

// The price text of a cart row: two decimals (its quantity is written by formatQuantity).
QString cartPriceText(Money price);

// The counter's search: the name or SKU contains the text in any letter case, or the barcode
// contains it lowered (so capital letters in a barcode are not found); and the category filter is empty or the product's category.
bool counterProductMatches(const Product& product, const QString& search, const QString& categoryId);
QList<Product> counterFilter(const QList<Product>& products, const QString& search, const QString& categoryId);

// Stock of 0 or less: the tile is dimmed and ignores taps. A stock that cannot be read is no
// stock of 0: such a product is refused with its reason (UnreadableProduct::saleRefusal).
inline bool counterOutOfStock(const Product& product) { return product.reads("stock") && product.stock <= 0; }

// The counter's code entry: the product the trimmed text names as a code (findProductByCode, so
// a label's QR text "SKU / barcode" too), anywhere in the list; failing that, the first whose
// name contains it in any letter case. None for blank text or when nothing matches.
std::optional<Product> findCounterProduct(const QList<Product>& products, const QString& text);
