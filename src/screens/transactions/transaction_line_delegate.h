#pragma once

#include <QStyledItemDelegate>

struct TransactionItem;

// Paints one line of the items screen: the refund check box (on refundable transactions), the
// product name over "price × quantity" with an "RF-<n>" badge once part of it came back, and
// the line total at the right; a figure that cannot be read shows "Unreadable". A line given
// back in full is drawn faded.
class TransactionLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int rowHeight = 64;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // "₹120.00 × 3" (two decimals for a part quantity) and the badge text ("RF-1" for 1.5).
    static QString priceTimesQuantity(Money price, double quantity);
    // The same for a line, with its unreadable figures shown as "Unreadable".
    static QString priceTimesQuantity(const TransactionItem& line);
    static QString badgeText(double refunded);
};
