#pragma once

#include <QStyledItemDelegate>

// Paints one product of the label screen: the check box, the name, the code value in a
// monospaced grey face and, when there is one, its QR code on white at the right; a chosen row
// is tinted and taller, leaving room for its copies editor under the name.
class BarcodeProductDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int rowHeight = 76;
    static constexpr int selectedRowHeight = 132;
    // Where a chosen row's copies editor stands, from the row's top.
    static constexpr int copiesTop = 66;
    static constexpr int textLeft = 56;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
