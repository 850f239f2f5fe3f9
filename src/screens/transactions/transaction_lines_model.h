#pragma once

#include "data/models/transaction_item.h"

#include <QAbstractListModel>
#include <QList>

// The lines of one transaction for the items screen: what each line has given back and which
// lines are chosen for a refund (in the order they were chosen). Only a refundable transaction
// lets lines be chosen, and never a line given back in full.
class TransactionLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        RefundedRole = Qt::UserRole + 1, // double
        FullyRefundedRole,               // bool
        SelectedRole,                    // bool
        SelectableRole,                  // bool
    };

    TransactionLinesModel(QList<TransactionItem> lines, bool refundable, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const TransactionItem& lineAt(int row) const { return lines_[row]; }
    const QList<TransactionItem>& lines() const { return lines_; }
    bool isRefundable() const { return refundable_; }

    // What each line has given back (one per line; missing entries count 0).
    void setRefunded(const QList<double>& refunded);
    double refundedAt(int row) const;
    // What the line can still give back: its quantity less what it gave back, within 0..quantity.
    double refundableAt(int row) const;
    bool isFullyRefunded(int row) const;
    bool isSelectable(int row) const;

    const QList<int>& selection() const { return selection_; }
    bool isSelected(int row) const { return selection_.contains(row); }
    // Adds a selectable line to the selection or takes it out; others are ignored.
    void toggle(int row);
    // The select-all box pressed: with nothing chosen every selectable line is chosen in line
    // order, else the selection is cleared.
    void toggleAll();
    // Checked when every line is chosen, unchecked when none is, else partially checked.
    Qt::CheckState selectAllState() const;
    // The sum of the chosen lines' totals.
    Money selectedTotal() const;

signals:
    void selectionChanged();

private:
    void selectionReplaced(const QList<int>& selection);

    QList<TransactionItem> lines_;
    QList<double> refunded_;
    QList<int> selection_;
    bool refundable_ = false;
};
