#include "rules/unreadable_product.h"

#include "core/utils/formatters.h"
#include "data/models/product.h"

namespace UnreadableProduct {

QString word()
{
    return QStringLiteral("Unreadable");
}

QString nameText(const Product& product)
{
    return product.reads("name") ? product.name : word();
}

QString priceText(const Product& product)
{
    return product.reads("price") ? formatCurrency(product.price) : word();
}

QString stockText(const Product& product)
{
    return product.reads("stock") ? formatQuantity(product.stock) : word();
}

bool isSellable(const Product& product)
{
    return product.reads("price") && product.reads("stock");
}

QString saleRefusal(const Product& product)
{
    const bool price = !product.reads("price");
    const bool stock = !product.reads("stock");
    if (!price && !stock)
        return {};
    const QString what = price && stock ? QStringLiteral("its price and stock cannot")
        : price                         ? QStringLiteral("its price cannot")
                                        : QStringLiteral("its stock cannot");
    const QString name = product.reads("name") && !product.name.isEmpty() ? product.name : QStringLiteral("This product");
    return QStringLiteral("%1: %2 be read. Open it in Inventory to mend it.").arg(name, what);
}

QString leftOutNote(int count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 product could not be read and is not shown");
    return QStringLiteral("%1 products could not be read and are not shown").arg(count);
}

} // namespace UnreadableProduct
