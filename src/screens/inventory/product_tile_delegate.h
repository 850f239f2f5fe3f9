#pragma once

#include <QStyledItemDelegate>

class InventoryListModel;

// One row of the inventory list, painted: photo, name (with "Disabled" or a low-stock warning),
// price, stock state, SKU and GST, the code strip when the product has a code, and a chevron.
class ProductTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ProductTileDelegate(const InventoryListModel& model, QObject* parent = nullptr);

    static constexpr int rowGap = 8;
    static int rowHeight(bool withCodeStrip);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const InventoryListModel& model;
};
