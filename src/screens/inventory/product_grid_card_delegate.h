#pragma once

#include <QStyledItemDelegate>

class InventoryListModel;

// One card of the inventory grid, painted: the photo on top, then name, price, GST and the
// stock quantity with its state. Cards are as wide as the view's grid cell and 1/0.78 as high.
class ProductGridCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ProductGridCardDelegate(const InventoryListModel& model, QObject* parent = nullptr);

    static constexpr double widthToHeight = 0.78;
    static constexpr int gap = 8;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const InventoryListModel& model;
};
