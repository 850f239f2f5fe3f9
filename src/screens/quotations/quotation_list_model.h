#pragma once

#include "data/models/app_transaction.h"

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

// The stored quotations, newest first, as rows of a list view.
class QuotationListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { QuotationIdRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setQuotations(QList<AppTransaction> quotations);
    const AppTransaction& quotationAt(int row) const { return quotations_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<AppTransaction> quotations_;
};

// One quotation: number over party at the left; total, status and date at the right.
class QuotationRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
