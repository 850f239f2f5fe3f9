/*
 * Serves one dashboard figure's transactions as list rows: the constructor gives the base page
 * model a loader that asks the document reads for pages filtered by the figure. data() then turns
 * each loaded row into its id or a one-line label. The loader holds the documents by reference, so
 * they must outlive this model.
 */
#include "screens/home/kpi_transaction_model.h"

#include "core/utils/formatters.h"
#include "providers/sales_documents_reads.h"

KpiTransactionModel::KpiTransactionModel(KpiType type, SalesDocuments::Reads& documents, QObject* parent)
    : TransactionPageModel(
          [type, &documents](const Request& request) {
              TransactionListQuery query;
              query.figure = type;
              // The request's paging fields pass through unchanged; only the figure is set here.
              return documents.page(query, request.from, request.side, request.limit, request.first);
          },
          parent)
    , type_(type)
{
}

QVariant KpiTransactionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AppTransaction& t = transactionAt(index.row());
    switch (role) {
    case TransactionIdRole:
        return t.id;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // A payment is always named "Payment"; other types use their invoice number, or the type's
        // label when it is empty.
        const QString name = t.type == TransactionType::payment ? QStringLiteral("Payment")
            : t.invoiceNumber.isEmpty()                         ? label(t.type)
                                                                : t.invoiceNumber;
        // The amount depends on the figure: kpiRowAmount is given this model's type as well as the
        // row.
        return name + QStringLiteral(", ") + formatDate(t.createdAt) + QStringLiteral(", ")
            + formatCurrency(kpiRowAmount(type_, t));
    }
    default:
        return {};
    }
}
