#include "screens/home/product_grid_model.h"

#include "core/utils/formatters.h"
#include "screens/home/home_cart.h"

ProductGridModel::ProductGridModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void ProductGridModel::setProducts(const QList<Product>& products)
{
    beginResetModel();
    products_ = products;
    refilter();
    endResetModel();
}

void ProductGridModel::setFilter(const QString& search, const QString& categoryId)
{
    if (search == search_ && categoryId == categoryId_)
        return;
    beginResetModel();
    search_ = search;
    categoryId_ = categoryId;
    refilter();
    endResetModel();
}

void ProductGridModel::setCartProductIds(const QSet<QString>& ids)
{
    if (ids == cartIds_)
        return;
    cartIds_ = ids;
    if (!shown_.isEmpty())
        emit dataChanged(index(0), index(int(shown_.size()) - 1), {InCartRole});
}

const Product& ProductGridModel::productAt(int row) const
{
    return products_[shown_[row]];
}

int ProductGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_.size())
        return {};
    const Product& product = productAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return product.name;
    case Qt::AccessibleTextRole:
        return counterOutOfStock(product) ? product.name + QStringLiteral(", Out of Stock")
                                     : product.name + QStringLiteral(", ") + formatCurrency(product.price);
    case Qt::ToolTipRole:
        return product.name;
    case PriceRole:
        return product.price;
    case StockRole:
        return product.stock;
    case ImagePathRole:
        return product.displayImage();
    case InCartRole:
        return cartIds_.contains(product.id);
    case OutOfStockRole:
        return counterOutOfStock(product);
    case ProductIdRole:
        return product.id;
    default:
        return {};
    }
}

Qt::ItemFlags ProductGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Out-of-stock tiles stay reachable by keyboard but cannot be picked.
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void ProductGridModel::refilter()
{
    shown_.clear();
    for (int i = 0; i < products_.size(); ++i) {
        if (counterProductMatches(products_[i], search_, categoryId_))
            shown_.append(i);
    }
}
