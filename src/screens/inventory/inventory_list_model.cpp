/*
 * Keeps the whole product list, lower-cased names and SKUs at the same indexes, and shown_, the
 * indexes of the products that pass the filter. setProducts and setFilter both end in refilter. A
 * view row is mapped through shown_ to a product, so rows and product indexes differ once a filter
 * applies.
 */
#include "screens/inventory/inventory_list_model.h"
#include "core/utils/unreadable_text.h"

#include "rules/unreadable_product.h"

InventoryListModel::InventoryListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void InventoryListModel::setProducts(const QList<Product>& products)
{
    products_ = products;
    // The lowered lists share products_' indexes, so they are rebuilt in full on each load.
    lowerNames_.resize(products_.size());
    lowerSkus_.resize(products_.size());
    for (int i = 0; i < products_.size(); ++i) {
        lowerNames_[i] = products_.at(i).name.toLower();
        lowerSkus_[i] = products_.at(i).sku.toLower();
    }
    refilter();
}

void InventoryListModel::setFilter(const InventoryFilter& filter)
{
    filter_ = filter;
    // Lowered once here, because refilter passes it straight to the three-argument matches.
    filter_.search = filter.search.toLower();
    refilter();
}

const Product& InventoryListModel::productAt(int row) const
{
    // row is a view row: with shown_ {0, 3}, row 1 is products_[3].
    return products_.at(shown_.at(row));
}

int InventoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant InventoryListModel::data(const QModelIndex& index, int role) const
{
    // Rejects rows past shown_ before productAt maps them.
    if (!index.isValid() || index.row() >= shown_.size())
        return {};
    const Product& product = productAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return UnreadableProduct::nameText(product);
    case Qt::AccessibleTextRole: {
        QString text = UnreadableProduct::nameText(product);
        // The spoken text names a price or stock that cannot be read, where the painted row only
        // shows it.
        if (!product.reads("price"))
            text += QStringLiteral(", Price: ") + UnreadableText::value();
        if (!product.reads("stock"))
            text += QStringLiteral(", Stock: ") + UnreadableText::value();
        return text;
    }
    case Qt::ToolTipRole: {
        const QString name = UnreadableProduct::nameText(product);
        return product.isActive ? name : name + QStringLiteral(" (Disabled)");
    }
    default:
        return {};
    }
}

void InventoryListModel::refilter()
{
    QVector<int> shown;
    shown.reserve(products_.size());
    for (int i = 0; i < products_.size(); ++i)
        if (filter_.matches(products_.at(i), lowerNames_.at(i), lowerSkus_.at(i)))
            shown.append(i);
    // The same rows (a product edited in place): the views keep their current row and scroll.
    if (shown == shown_) {
        // Rows unchanged still repaint, so an edited price or stock is drawn; an empty list emits
        // nothing.
        if (!shown_.isEmpty())
            emit dataChanged(index(0), index(int(shown_.size()) - 1));
        return;
    }
    // A changed set of rows resets the model, and the views drop their current row.
    beginResetModel();
    shown_ = std::move(shown);
    endResetModel();
}
