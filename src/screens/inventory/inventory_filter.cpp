/*
 * Sorts a product's stock into a state with a theme colour and icon name, and tests products
 * against the inventory filter. The one-argument matches lowers the search, name and SKU on every
 * call and hands them to the three-argument form, which the list model calls with cached lowered
 * strings.
 */
#include "screens/inventory/inventory_filter.h"
#include "core/theme/app_theme.h"

#include "data/models/product.h"

StockState stockState(const Product& product)
{
    // Checked first, so a stock that cannot be read is never counted as out of stock or low.
    if (!product.reads("stock"))
        return StockState::Unreadable;
    // Tested before low stock: a product at 0 with a minimum of 5 is OutOfStock, not Low.
    if (product.stock <= 0)
        return StockState::OutOfStock;
    if (isLowStock(product))
        return StockState::Low;
    return StockState::InStock;
}

QColor stockStateColor(StockState state)
{
    switch (state) {
    case StockState::Unreadable:
    // Unreadable shares the out-of-stock colour; InStock breaks out to the settled colour below.
    case StockState::OutOfStock: return AppTheme::active().accents.outOfStockStatus;
    case StockState::Low: return AppTheme::active().accents.lowStock;
    case StockState::InStock: break;
    }
    return AppTheme::active().accents.settled;
}

QString stockStateIcon(StockState state)
{
    switch (state) {
    case StockState::Unreadable: return QStringLiteral("warning");
    case StockState::OutOfStock: return QStringLiteral("remove_circle");
    case StockState::Low: return QStringLiteral("warning");
    case StockState::InStock: break;
    }
    return QStringLiteral("check_circle");
}

bool InventoryFilter::matches(const Product& product) const
{
    // Only the copy is lowered, so this filter keeps its search as typed.
    InventoryFilter lowered = *this;
    lowered.search = search.toLower();
    return lowered.matches(product, product.name.toLower(), product.sku.toLower());
}

bool InventoryFilter::matches(const Product& product, const QString& lowerName, const QString& lowerSku) const
{
    // The flag and category tests run before any string search.
    if (!showAll && !product.isActive)
        return false;
    if (lowStockOnly && !isLowStock(product))
        return false;
    if (!categoryId.isEmpty() && product.categoryId != categoryId)
        return false;
    if (search.isEmpty())
        return true;
    // The barcode is not lowered, so letters stored upper-case in a barcode never match the
    // lowered search.
    return lowerName.contains(search) || lowerSku.contains(search) || product.barcode.contains(search);
}
