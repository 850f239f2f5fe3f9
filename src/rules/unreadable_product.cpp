#include "rules/unreadable_product.h"
#include "core/utils/unreadable_text.h"

#include "core/utils/formatters.h"
#include "data/models/product.h"

namespace UnreadableProduct {

QString nameText(const Product& product)
{
    return product.reads("name") ? product.name : UnreadableText::value();
}

QString priceText(const Product& product)
{
    return product.reads("price") ? formatCurrency(product.price) : UnreadableText::value();
}

QString stockText(const Product& product)
{
    return product.reads("stock") ? formatQuantity(product.stock) : UnreadableText::value();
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

} // namespace UnreadableProduct
