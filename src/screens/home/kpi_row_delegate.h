#pragma once

#include "rules/kpi_selection.h"

#include <QStyledItemDelegate>

struct AppTransaction;

// Paints one transaction of a figure's list as a card: the type's icon, the title and date, the
// row amount (with "of <total>" for a sale) and, for a sale, one small line per item. Rows are
// as tall as their lines need, 12 apart.
class KpiRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit KpiRowDelegate(KpiType type, QObject* parent = nullptr);

    // The row's height for this transaction, spacing included.
    static int rowHeight(const AppTransaction& transaction);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    KpiType type_;
};

