#pragma once

#include "rules/kpi_selection.h"
#include "ui/kit/transaction_page_model.h"
#include "providers/sales_documents.h"

// The transactions behind one dashboard figure, newest first, as rows of a list view: the
// selection is made by the repository and read a page at a time; each load and refresh brings
// the figure's total with its first page.
class KpiTransactionModel : public TransactionPageModel {
    Q_OBJECT
public:
    enum Role { TransactionIdRole = Qt::UserRole + 1 };

    KpiTransactionModel(KpiType type, SalesDocuments::Reads& documents, QObject* parent = nullptr);

    KpiType type() const { return type_; }

    QVariant data(const QModelIndex& index, int role) const override;

private:
    KpiType type_;
};
