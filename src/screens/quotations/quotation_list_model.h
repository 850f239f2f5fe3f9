#pragma once

#include "ui/kit/transaction_page_model.h"
#include "providers/sales_documents.h"

#include <QStyledItemDelegate>

// The stored quotations, newest first, as rows of a list view, read a page at a time.
class QuotationListModel : public TransactionPageModel {
    Q_OBJECT
public:
    enum Role { QuotationIdRole = Qt::UserRole + 1 };

    explicit QuotationListModel(SalesDocuments::Reads& documents, QObject* parent = nullptr);

    const AppTransaction& quotationAt(int row) const { return transactionAt(row); }

    QVariant data(const QModelIndex& index, int role) const override;
};

// One quotation: number over party at the left; total, status and date at the right.
class QuotationRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
