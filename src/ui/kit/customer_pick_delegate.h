#pragma once

#include <QStyledItemDelegate>

// Paints a picker row: the walk-in row with a person icon and a thin line beneath it, the add
// row with a person-add icon, a customer with its round initial (or a person icon), its name and
// second line, the empty text centred. The chosen row is filled and checked; the current row of a
// focused list is ringed. Every colour is the theme's in force when the row is drawn.
class CustomerPickDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
