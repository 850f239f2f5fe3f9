#pragma once

#include "data/models/expense.h"

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

// The expenses of one month as rows of a list view, in the order given (newest date first).
class ExpenseListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // UnreadableRole: whether a stored value of the expense could not be read (shown "Unreadable").
    enum Role { ExpenseIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, AmountTextRole, UnreadableRole };

    using QAbstractListModel::QAbstractListModel;

    void setExpenses(QList<Expense> expenses);
    const QList<Expense>& expenses() const { return expenses_; }
    const Expense& expenseAt(int row) const { return expenses_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Expense> expenses_;
};

// One expense as a card: a receipt badge, title over subtitle, the amount in red and the
// row's menu button at the right.
class ExpenseTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where the menu button of a row drawn in rowRect lies.
    static QRect menuButtonRect(const QRect& rowRect);
};
