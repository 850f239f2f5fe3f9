#pragma once

#include <QStyledItemDelegate>

// Paints one line of the items screen: the refund check box (on refundable transactions), the
// product name over "price × quantity" with an "RF-<n>" badge once part of it came back, and
// the line total at the right. A line given back in full is drawn faded.
class TransactionLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int rowHeight = 64;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // "₹120.00 × 3" (two decimals for a part quantity) and the badge text ("RF-1" for 1.5).
    static QString priceTimesQuantity(double price, double quantity);
    static QString badgeText(double refunded);
};
