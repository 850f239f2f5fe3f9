#pragma once

#include <QColor>
#include <QString>

#include "rules/invoice_lookup.h" // isLowStock

struct Product;

// Where a product's stock stands, tested in this order: unreadable (the stored stock cannot be
// read), out of stock (0 or less), low (a minimum above 0 reached), else in stock.
enum class StockState { Unreadable, OutOfStock, Low, InStock };
StockState stockState(const Product& product);
QColor stockStateColor(StockState state);
// The state's icon: a warning (red for unreadable, amber for low), a minus circle, a check circle.
QString stockStateIcon(StockState state);

// The inventory list's four filters; a product is listed when it passes all of them.
struct InventoryFilter {
    QString search {};   // lower-cased against name and SKU, as stored against the barcode
    bool lowStockOnly = false;
    bool showAll = false; // off: active products only
    QString categoryId {}; // "" for every category

    bool matches(const Product& product) const;
    // The same test with the name, the SKU and this filter's search already lower-cased (the
    // list keeps them so, and lowers the search once per keystroke).
    bool matches(const Product& product, const QString& lowerName, const QString& lowerSku) const;
};
