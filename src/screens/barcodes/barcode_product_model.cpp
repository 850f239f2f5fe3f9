/*
 * Keeps the full product list in `all_` and rebuilds `shown_`, the rows views see, whenever the
 * products or the search query change. The selection is a list of (product id, copies) pairs in
 * the order chosen. It is kept apart from `shown_`, so a filter or a product reload leaves it
 * intact. `toggle` and `clearSelection` send `dataChanged` for the affected shown rows and then
 * `selectionChanged`. `selectedInListOrder` joins the selection back to `all_` for printing.
 */
#include "screens/barcodes/barcode_product_model.h"

#include "data/models/product_code.h"
#include "rules/unreadable_product.h"

BarcodeProductModel::BarcodeProductModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int BarcodeProductModel::rowCount(const QModelIndex& parent) const
{
    // The model is a flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant BarcodeProductModel::data(const QModelIndex& index, int role) const
{
    // A row past the end of `shown_` yields an empty QVariant rather than reading out of range.
    if (!index.isValid() || index.row() >= shown_.size())
        return {};
    const Product& product = shown_[index.row()];
    switch (role) {
    case Qt::DisplayRole: return UnreadableProduct::nameText(product);
    // Example: a chosen product "Tea" with code 123 and 2 copies reads "Tea, 123, selected, 2
    // label(s)". Without a code, it reads "Tea, selected, 2 label(s)".
    case Qt::AccessibleTextRole: {
        QString text = UnreadableProduct::nameText(product);
        const QString code = ProductCode::codeValue(product);
        if (!code.isEmpty())
            text += QStringLiteral(", ") + code;
        text += isSelected(product.id) ? QStringLiteral(", selected, %1 label(s)").arg(copies(product.id))
                                       : QStringLiteral(", not selected");
        return text;
    }
    case SelectedRole: return isSelected(product.id);
    case CodeValueRole: return ProductCode::codeValue(product);
    case CopiesRole: return copies(product.id);
    default: return {};
    }
}

// Example: the query "AbC" matches a SKU "xabcx". An empty query matches every product.
bool BarcodeProductModel::matches(const Product& product, const QString& query)
{
    if (query.isEmpty())
        return true;
    const QString q = query.toLower();
    return product.name.toLower().contains(q) || product.sku.toLower().contains(q) || product.barcode.toLower().contains(q);
}

void BarcodeProductModel::setProducts(const QList<Product>& products)
{
    // The selection is not touched. Ids missing from the new list stay in it and still count in
    // `selectedCount`, but `selectedInListOrder` leaves them out.
    all_ = products;
    refilter();
}

void BarcodeProductModel::setQuery(const QString& query)
{
    // An unchanged query returns early, so the view is not reset and keeps its scroll position and
    // index widgets.
    if (query == query_)
        return;
    query_ = query;
    refilter();
}

void BarcodeProductModel::refilter()
{
    // The whole model is reset rather than reporting single row moves, so views drop their per-row
    // state and rebuild from `shown_`.
    beginResetModel();
    shown_.clear();
    for (const Product& product : std::as_const(all_)) {
        if (matches(product, query_))
            shown_.append(product);
    }
    endResetModel();
}

bool BarcodeProductModel::isSelected(const QString& productId) const
{
    return std::any_of(selection_.begin(), selection_.end(), [&](const auto& entry) { return entry.first == productId; });
}

int BarcodeProductModel::copies(const QString& productId) const
{
    for (const auto& [id, copies] : selection_) {
        if (id == productId)
            return copies;
    }
    return 0;
}

void BarcodeProductModel::toggle(const QString& productId)
{
    // At most one entry exists per id, because a product is only appended when it is not found. A
    // second toggle removes the entry along with its copies.
    const auto found = std::find_if(selection_.begin(), selection_.end(),
                                    [&](const auto& entry) { return entry.first == productId; });
    if (found != selection_.end())
        selection_.erase(found);
    else
        selection_.append({productId, 1});
    // Only shown rows with this id are repainted. A product hidden by the search still changes the
    // selection and emits `selectionChanged`, but no row updates.
    for (int row = 0; row < shown_.size(); ++row) {
        if (shown_[row].id == productId)
            emit dataChanged(index(row), index(row));
    }
    emit selectionChanged();
}

void BarcodeProductModel::clearSelection()
{
    if (selection_.isEmpty())
        return;
    selection_.clear();
    // Every shown row is reported, because any of them may have been chosen.
    if (!shown_.isEmpty())
        emit dataChanged(index(0), index(int(shown_.size()) - 1));
    emit selectionChanged();
}

bool BarcodeProductModel::setCopiesText(const QString& productId, const QString& text)
{
    bool ok = false;
    // Example: " 3 " is taken as 3. "0", "-2", "2.5" and "" are rejected and the previous copies
    // stay. An id that is not chosen also returns false.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value <= 0)
        return false;
    for (auto& entry : selection_) {
        if (entry.first == productId) {
            entry.second = value;
            return true;
        }
    }
    return false;
}

QList<QPair<Product, int>> BarcodeProductModel::selectedInListOrder() const
{
    QList<QPair<Product, int>> chosen;
    // The loop walks `all_`, so the result follows list order, not the order in which products
    // were chosen.
    for (const Product& product : all_) {
        if (isSelected(product.id))
            chosen.append({product, copies(product.id)});
    }
    return chosen;
}
