#pragma once

#include <QStyledItemDelegate>

// Paints one product of the label screen: the check box, the name, the code value in a
// monospaced grey face and, when there is one, its QR code on white at the right; a chosen row
// is tinted and keeps its height (a tick must not move the rows below it): its copies editor
// stands at the right, before the QR code, and the name and code give it room.
class BarcodeProductDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int rowHeight = 76;
    static constexpr int textLeft = 56;
    // The width a chosen row keeps for its copies editor.
    static constexpr int copiesWidth = 250;

    // From the row's right edge to where the copies editor ends: the card's padding and, when
    // the row shows one, the QR code.
    static int copiesRightInset(bool hasCode);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
