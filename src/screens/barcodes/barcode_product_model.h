#pragma once

#include "data/models/product.h"

#include <QAbstractListModel>
#include <QList>
#include <QPair>
#include <QString>

// The products of the label screen, narrowed by the search, with the chosen ones and their
// copies (in the order they were chosen). Chosen products the search hides stay chosen.
class BarcodeProductModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SelectedRole = Qt::UserRole + 1, CodeValueRole, CopiesRole };

    explicit BarcodeProductModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Every product (by name) and the query: shown when the query in lower case is part of the
    // name, SKU or barcode in lower case.
    void setProducts(const QList<Product>& products);
    void setQuery(const QString& query);
    const Product& productAt(int row) const { return shown_[row]; }
    const QList<Product>& allProducts() const { return all_; }

    bool isSelected(const QString& productId) const;
    int copies(const QString& productId) const;
    // Chooses a product with 1 copy, or forgets it and its copies.
    void toggle(const QString& productId);
    void clearSelection();
    // A copies text: a whole number above 0 becomes the copies; anything else is ignored.
    // True when it was taken.
    bool setCopiesText(const QString& productId, const QString& text);
    int selectedCount() const { return int(selection_.size()); }
    // The chosen products that are still in the list, in the list's order, with their copies.
    QList<QPair<Product, int>> selectedInListOrder() const;

    static bool matches(const Product& product, const QString& query);

signals:
    void selectionChanged();

private:
    void refilter();

    QList<Product> all_;
    QList<Product> shown_;
    QString query_;
    QList<QPair<QString, int>> selection_;
};
