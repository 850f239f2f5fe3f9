#include "screens/home/product_grid_model.h"
#include "core/utils/unreadable_text.h"

#include "core/utils/formatters.h"
#include "rules/unreadable_product.h"
#include "screens/home/home_cart.h"

#include <QHash>
#include <algorithm>

ProductGridModel::ProductGridModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

namespace {

// Which entries of `positions` (-1: none) form a longest increasing run of them, in order.
QVector<bool> longestIncreasing(const QVector<int>& positions)
{
    QVector<int> tails;              // tails[k]: index of the smallest end of a run of length k + 1
    QVector<int> before(positions.size(), -1);
    for (int i = 0; i < positions.size(); ++i) {
        if (positions[i] < 0)
            continue;
        const auto at = std::lower_bound(tails.cbegin(), tails.cend(), positions[i],
                                         [&](int tail, int value) { return positions[tail] < value; });
        const qsizetype length = at - tails.cbegin();
        before[i] = length > 0 ? tails[length - 1] : -1;
        if (length == tails.size())
            tails.append(i);
        else
            tails[length] = i;
    }
    // Filled rather than made at its size: GCC 12 took the constructor's size for a possibly
    // negative one and warned of an overflowing memset.
    QVector<bool> kept;
    kept.fill(false, positions.size());
    for (int i = tails.isEmpty() ? -1 : tails.constLast(); i >= 0; i = before[i])
        kept[i] = true;
    return kept;
}

} // namespace

bool ProductGridModel::setProducts(const QList<Product>& products)
{
    bool moved = false;
    // The rows the new list shows, as indexes into it, and where each product id lands.
    QVector<int> target;
    QHash<QString, int> targetRow;
    for (int i = 0; i < products.size(); ++i) {
        if (counterProductMatches(products[i], search_, categoryId_)) {
            targetRow.insert(products[i].id, int(target.size()));
            target.append(i);
        }
    }

    // Rows whose product stays, in an order the new list keeps, stay in place; the others leave
    // (a removed product, or one whose new name moves it) and the new ones arrive. Views keep
    // selection and scroll position, and only changed rows repaint.
    QVector<int> landing(shown_.size());
    for (int r = 0; r < shown_.size(); ++r)
        landing[r] = targetRow.value(products_.at(shown_[r]).id, -1);
    const QVector<bool> kept = longestIncreasing(landing);
    for (int r = int(shown_.size()) - 1; r >= 0;) {
        if (kept[r]) {
            --r;
            continue;
        }
        int first = r;
        while (first > 0 && !kept[first - 1])
            --first;
        moved = true;
        beginRemoveRows({}, first, r);
        shown_.remove(first, r - first + 1);
        endRemoveRows();
        r = first - 1;
    }

    const QList<Product> previous = products_;
    QVector<int> changed;
    QVector<int> keptTargets;
    for (int r = 0; r < kept.size(); ++r) {
        if (!kept[r])
            continue;
        const int t = landing[r];
        if (!(previous.at(shown_[keptTargets.size()]) == products.at(target[t])))
            changed.append(t);
        keptTargets.append(t);
    }
    // A list of its own, so that neither its patches nor the provider's copy the other's whole.
    products_ = products;
    products_.detach();
    for (int i = 0; i < keptTargets.size(); ++i)
        shown_[i] = target[keptTargets[i]];

    int row = 0;
    for (int t = 0; t < target.size();) {
        if (row < shown_.size() && shown_[row] == target[t]) {
            ++row;
            ++t;
            continue;
        }
        int end = t;
        while (end < target.size() && !(row < shown_.size() && shown_[row] == target[end]))
            ++end;
        moved = true;
        beginInsertRows({}, row, row + (end - t) - 1);
        shown_.insert(row, end - t, 0);
        for (int k = t; k < end; ++k)
            shown_[row + (k - t)] = target[k];
        endInsertRows();
        row += end - t;
        t = end;
    }

    rowOfId_ = std::move(targetRow);
    for (int t : changed)
        emit dataChanged(index(t), index(t));
    return moved;
}

bool ProductGridModel::patchProducts(const QList<Product>& products, const QList<int>& replaced)
{
    if (products.size() != products_.size())
        return setProducts(products);
    for (int i : replaced) {
        if (products.at(i).id != products_.at(i).id
            || counterProductMatches(products.at(i), search_, categoryId_)
                != counterProductMatches(products_.at(i), search_, categoryId_))
            return setProducts(products);
    }
    QVector<int> changed;
    for (int i : replaced) {
        // Written entry by entry: a list the model holds alone is not copied whole.
        products_[i] = products.at(i);
        const auto row = std::lower_bound(shown_.cbegin(), shown_.cend(), i);
        if (row != shown_.cend() && *row == i)
            changed.append(int(row - shown_.cbegin()));
    }
    for (int row : changed)
        emit dataChanged(index(row), index(row));
    return false;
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
    // Only the tiles whose mark changes: a range over every row would repaint the whole view.
    QSet<QString> toggled = ids;
    toggled.unite(cartIds_);
    toggled.subtract(QSet<QString>(ids).intersect(cartIds_));
    cartIds_ = ids;
    for (const QString& id : std::as_const(toggled)) {
        const int row = rowOfId_.value(id, -1);
        if (row >= 0)
            emit dataChanged(index(row), index(row), {InCartRole});
    }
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
    case Qt::ToolTipRole:
        return UnreadableProduct::nameText(product);
    case Qt::AccessibleTextRole: {
        const QString name = UnreadableProduct::nameText(product);
        if (counterOutOfStock(product))
            return name + QStringLiteral(", Out of Stock");
        QString text = name + QStringLiteral(", ") + UnreadableProduct::priceText(product);
        if (!product.reads("stock"))
            text += QStringLiteral(", Stock: ") + UnreadableText::value();
        return text;
    }
    case PriceTextRole:
        return UnreadableProduct::priceText(product);
    case NoteRole:
        if (counterOutOfStock(product))
            return QStringLiteral("Out of Stock");
        return product.reads("stock") ? QString() : QStringLiteral("Stock: ") + UnreadableText::value();
    case UnsellableRole:
        return !UnreadableProduct::isSellable(product);
    case PriceRole:
        return product.price.rupees();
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
    rowOfId_.clear();
    for (int i = 0; i < products_.size(); ++i) {
        if (counterProductMatches(products_[i], search_, categoryId_)) {
            rowOfId_.insert(products_[i].id, int(shown_.size()));
            shown_.append(i);
        }
    }
}
