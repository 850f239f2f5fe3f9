#include "screens/home/kpi_transaction_model.h"

#include "core/utils/formatters.h"

KpiTransactionModel::KpiTransactionModel(KpiType type, QObject* parent)
    : QAbstractListModel(parent)
    , type_(type)
{
}

void KpiTransactionModel::setTransactions(QList<AppTransaction> transactions)
{
    beginResetModel();
    all_ = std::move(transactions);
    selected_ = selectKpiTransactions(type_, all_);
    total_ = 0.0;
    for (qsizetype index : selected_)
        total_ += kpiRowAmount(type_, all_[index]);
    endResetModel();
}

const AppTransaction& KpiTransactionModel::transactionAt(int row) const
{
    return all_[selected_[row]];
}

int KpiTransactionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(selected_.size());
}

QVariant KpiTransactionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= selected_.size())
        return {};
    const AppTransaction& t = transactionAt(index.row());
    switch (role) {
    case TransactionIdRole:
        return t.id;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        const QString name = t.type == TransactionType::payment ? QStringLiteral("Payment")
            : t.invoiceNumber.isEmpty()                         ? label(t.type)
                                                                : t.invoiceNumber;
        return name + QStringLiteral(", ") + formatDate(t.createdAt) + QStringLiteral(", ")
            + formatCurrency(kpiRowAmount(type_, t));
    }
    default:
        return {};
    }
}
