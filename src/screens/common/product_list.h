#pragma once

#include "data/models/product.h"

#include <QAbstractListModel>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>
#include <QWidget>

class QLabel;
class QStackedLayout;

// The products a picker offers, with the ids that already have a cart line.
class ProductListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, OutOfStockRole, InCartRole, LowStockRole, ImagePathRole };

    using QAbstractListModel::QAbstractListModel;

    void setProducts(const QList<Product>& products, const QSet<QString>& inCart);
    const Product& productAt(int row) const { return products_.at(row); }
    // A product can be chosen when it has no line yet and is in stock (any stock when buying).
    bool choosable(int row) const;
    // Buying rather than selling: every product without a line can be chosen, and rows read
    // "₹40.00 · Stock: 12 pcs" with no stock warnings.
    void setPurchaseMode(bool purchase);
    bool isPurchaseMode() const { return purchase_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Product> products_;
    QSet<QString> inCart_;
    bool purchase_ = false;
};

// One row: thumbnail, name, price and stock, and "Add" or a check mark.
class ProductListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int rowHeight = 68;
    // Where a row draws its "Add" button.
    static QRect addButtonRect(const QRect& row);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The list shared by the product sheet and the inline picker. "Add" (or Enter on a row) chooses
// a product; a product already in the cart or out of stock cannot be chosen.
class ProductList : public QWidget {
    Q_OBJECT
public:
    explicit ProductList(QWidget* parent = nullptr);

    void setProducts(const QList<Product>& products, const QSet<QString>& inCart);
    void setPurchaseMode(bool purchase);
    // Shown when no product is listed.
    void setEmptyText(const QString& text);
    QString emptyText() const;
    QListView* view() const { return view_; }
    ProductListModel* model() const { return model_; }

signals:
    void productChosen(const Product& product);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QModelIndex& index);

    ProductListModel* model_ = nullptr;
    QListView* view_ = nullptr;
    QLabel* empty_ = nullptr;
    QStackedLayout* stack_ = nullptr;
};
