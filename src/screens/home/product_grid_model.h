#pragma once

#include "data/models/product.h"

#include <QAbstractListModel>
#include <QList>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

// The counter's product grid: every product of the list that passes the search text and the
// category filter, in list order. Filtering keeps row indexes into the full list, so thousands
// of products cost one pass per keystroke and nothing per row on screen.
class ProductGridModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        PriceRole = Qt::UserRole + 1, // double
        StockRole,                    // double
        ImagePathRole,                // the product's display image, possibly ""
        InCartRole,                   // bool
        OutOfStockRole,               // bool
        ProductIdRole,
        PriceTextRole,                // the price as the tile writes it ("Unreadable" when it cannot be read)
        NoteRole,                     // "Out of Stock", "Stock: Unreadable" or ""
        UnsellableRole,               // bool: its price or stock cannot be read
    };

    explicit ProductGridModel(QObject* parent = nullptr);

    // Takes a new list without a reset: rows whose product stays keep their place (and the
    // view its current tile and scroll position), changed ones get dataChanged, and the rows
    // of new, removed or re-sorted products are inserted and removed. True when rows were
    // inserted or removed (the view lays its tiles out again).
    bool setProducts(const QList<Product>& products);
    // The same list as last taken with these entries (indexes into it) replaced where they
    // stood: only their rows get dataChanged, and nothing else of the list is compared or
    // copied. An entry that starts or stops passing the filters falls back to setProducts().
    bool patchProducts(const QList<Product>& products, const QList<int>& replaced);
    const QList<Product>& products() const { return products_; }
    void setFilter(const QString& search, const QString& categoryId);
    void setCartProductIds(const QSet<QString>& ids);

    const Product& productAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void refilter();

    QList<Product> products_;
    QVector<int> shown_;
    QString search_;
    QString categoryId_;
    QSet<QString> cartIds_;
    QHash<QString, int> rowOfId_; // the row shown for each product id
};
