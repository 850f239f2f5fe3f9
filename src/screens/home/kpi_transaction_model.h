#pragma once

#include "core/utils/kpi_selection.h"
#include "data/models/app_transaction.h"

#include <QAbstractListModel>
#include <QList>

// The transactions behind one dashboard figure, as rows of a list view. Holds the whole
// transaction list (shared, not copied) and the positions of the selected ones.
class KpiTransactionModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { TransactionIdRole = Qt::UserRole + 1 };

    explicit KpiTransactionModel(KpiType type, QObject* parent = nullptr);

    // Selects anew from the list; the total follows.
    void setTransactions(QList<AppTransaction> transactions);

    KpiType type() const { return type_; }
    double total() const { return total_; }
    const AppTransaction& transactionAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    KpiType type_;
    QList<AppTransaction> all_;
    QList<qsizetype> selected_;
    double total_ = 0.0;
};
