#include "screens/transactions/transaction_lines_model.h"

#include "core/utils/formatters.h"
#include "core/utils/unreadable_text.h"
#include "rules/sale_returns.h"

#include <algorithm>
#include <cmath>

namespace {

// Quantities are kept to hundredths.
constexpr double quantityEpsilon = 0.005;

} // namespace

TransactionLinesModel::TransactionLinesModel(QList<TransactionItem> lines, bool refundable, QObject* parent)
    : QAbstractListModel(parent)
    , lines_(std::move(lines))
    , refundable_(refundable)
{
}

int TransactionLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant TransactionLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lines_.size())
        return {};
    const int row = index.row();
    const TransactionItem& line = lines_[row];
    switch (role) {
    case Qt::DisplayRole: return line.productName;
    case Qt::AccessibleTextRole: {
        const QStringList& marked = line.unreadableColumns;
        QString text = line.productName + QStringLiteral(", ")
            + UnreadableText::quantity(line.quantity, marked, QStringLiteral("quantity")) + QStringLiteral(" at ")
            + UnreadableText::amount(line.price, marked, QStringLiteral("price")) + QStringLiteral(", ")
            + UnreadableText::amount(line.total, marked, QStringLiteral("total"));
        if (refundedAt(row) > 0)
            text += QStringLiteral(", refunded ") + formatQuantity(refundedAt(row));
        if (isSelectable(row))
            text += isSelected(row) ? QStringLiteral(", selected") : QStringLiteral(", not selected");
        return text;
    }
    case RefundedRole: return refundedAt(row);
    case FullyRefundedRole: return isFullyRefunded(row);
    case SelectedRole: return isSelected(row);
    case SelectableRole: return isSelectable(row);
    default: return {};
    }
}

Qt::ItemFlags TransactionLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Disabled rows still take the keyboard's current-row mark so that a reader reaches them.
    return Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void TransactionLinesModel::setRefunded(const QList<double>& refunded)
{
    refunded_ = refunded;
    QList<int> kept;
    for (int row : std::as_const(selection_)) {
        if (isSelectable(row))
            kept.append(row);
    }
    if (kept != selection_)
        selectionReplaced(kept);
    if (!lines_.isEmpty())
        emit dataChanged(index(0), index(int(lines_.size()) - 1));
}

double TransactionLinesModel::refundedAt(int row) const
{
    return row >= 0 && row < refunded_.size() ? refunded_[row] : 0.0;
}

double TransactionLinesModel::refundableAt(int row) const
{
    // A line whose figures cannot be read has no known worth to give back.
    if (row < 0 || row >= lines_.size() || !lines_[row].entersFigures())
        return 0.0;
    const double quantity = std::max(0.0, lines_[row].quantity);
    return std::clamp(quantity - refundedAt(row), 0.0, quantity);
}

bool TransactionLinesModel::isFullyRefunded(int row) const
{
    return refundableAt(row) < quantityEpsilon;
}

bool TransactionLinesModel::isSelectable(int row) const
{
    return refundable_ && row >= 0 && row < lines_.size() && !isFullyRefunded(row);
}

void TransactionLinesModel::toggle(int row)
{
    if (!isSelectable(row))
        return;
    QList<int> next = selection_;
    if (!next.removeOne(row))
        next.append(row);
    selectionReplaced(next);
    emit dataChanged(index(row), index(row));
}

void TransactionLinesModel::toggleAll()
{
    QList<int> next;
    if (selection_.isEmpty()) {
        for (int row = 0; row < lines_.size(); ++row) {
            if (isSelectable(row))
                next.append(row);
        }
    }
    if (next == selection_)
        return;
    selectionReplaced(next);
    if (!lines_.isEmpty())
        emit dataChanged(index(0), index(int(lines_.size()) - 1));
}

Qt::CheckState TransactionLinesModel::selectAllState() const
{
    if (selection_.isEmpty())
        return Qt::Unchecked;
    return selection_.size() == lines_.size() ? Qt::Checked : Qt::PartiallyChecked;
}

Money TransactionLinesModel::selectedTotal() const
{
    Money sum;
    for (int row : selection_)
        sum += lines_[row].total;
    return sum;
}

void TransactionLinesModel::selectionReplaced(const QList<int>& selection)
{
    selection_ = selection;
    emit selectionChanged();
}
