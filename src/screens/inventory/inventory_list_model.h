#pragma once

#include "data/models/product.h"
#include "screens/inventory/inventory_filter.h"

#include <QAbstractListModel>
#include <QList>
#include <QVector>

// The inventory list's rows: the products that pass the filter, in the order of the product
// list (by name). The list and the grid show this one model. Name and SKU are lower-cased once
// per load, so a keystroke refilters in one pass over memory.
class InventoryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit InventoryListModel(QObject* parent = nullptr);

    void setProducts(const QList<Product>& products);
    void setFilter(const InventoryFilter& filter);
    const InventoryFilter& filter() const { return filter_; }

    int totalCount() const { return int(products_.size()); }
    const Product& productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void refilter();

    QList<Product> products_;
    QVector<QString> lowerNames_;
    QVector<QString> lowerSkus_;
    QVector<int> shown_;
    InventoryFilter filter_;
};
