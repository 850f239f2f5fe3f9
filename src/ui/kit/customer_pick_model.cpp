/*
 * Presents customers as a flat list model, with up to two fixed rows ahead of them. A walk-in row
 * sits at 0 when configured, then an add row when showsAddRow holds, then the filtered customers,
 * plus one empty-text row when none match. Row kinds are worked out from the row number on demand,
 * so setCustomers and setSearch only refilter shown_ inside a model reset. pickAt maps a row to
 * the value a picker returns, and data serves display, accessible and custom roles per kind.
 */
#include "ui/kit/customer_pick_model.h"

namespace {

const QString walkInLabel = QStringLiteral("Walk-in Customer");

} // namespace

CustomerPickConfig CustomerPickConfig::customerOrWalkIn()
{
    CustomerPickConfig config;
    config.walkInRow = true;
    config.emptyText = QStringLiteral("No customers found");
    config.searchHint = QStringLiteral("Search by name, phone or email…");
    // This picker's accessible name matches its visible hint.
    config.searchName = config.searchHint;
    return config;
}

CustomerPickConfig CustomerPickConfig::nameOrTyped(const QString& addSuffix)
{
    CustomerPickConfig config;
    config.addRow = true;
    config.addSuffix = addSuffix;
    config.searchScope = CustomerSearchScope::NameOnly;
    config.phoneOnly = true;
    config.initialBadge = false;
    config.searchHint = QStringLiteral("Search customer…");
    config.searchName = QStringLiteral("Search customer");
    return config;
}

CustomerPickModel::CustomerPickModel(CustomerPickConfig config, QObject* parent)
    : QAbstractListModel(parent)
    , config_(std::move(config))
{
}

void CustomerPickModel::setCustomers(QList<Customer> customers, std::optional<QString> chosenId)
{
    // A reset is used because the row count and every row's kind can change at once.
    beginResetModel();
    customers_ = std::move(customers);
    chosenId_ = std::move(chosenId);
    // Filtering reruns with the stored search, so a new list keeps the current filter.
    shown_ = filterCustomers(customers_, search_, config_.searchScope);
    endResetModel();
}

void CustomerPickModel::setSearch(const QString& search)
{
    beginResetModel();
    search_ = search;
    shown_ = filterCustomers(customers_, search_, config_.searchScope);
    endResetModel();
}

CustomerPickModel::Kind CustomerPickModel::kindAt(int row) const
{
    // Row 0 is the walk-in row when configured. The add row follows it, or is row 0 without it.
    // Customers begin at firstCustomerRow(), and any row past them is the empty row.
    if (config_.walkInRow && row == 0)
        return WalkInRow;
    if (showsAddRow() && row == (config_.walkInRow ? 1 : 0))
        return AddRow;
    return row - firstCustomerRow() < shown_.size() ? CustomerRow : EmptyRow;
}

const Customer& CustomerPickModel::customerAt(int row) const
{
    // Subtracts the fixed rows above. Valid only for rows that kindAt reports as CustomerRow.
    return shown_.at(row - firstCustomerRow());
}

std::optional<CustomerPick> CustomerPickModel::pickAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    switch (kindAt(row)) {
    case WalkInRow:
        // A default-constructed pick stands for the walk-in customer.
        return CustomerPick{};
    case AddRow:
        // The add row carries no customer, only the trimmed search text as the name.
        return CustomerPick{std::nullopt, search_.trimmed()};
    case CustomerRow:
        return CustomerPick{customerAt(row), customerAt(row).name};
    case EmptyRow:
        break;
    }
    return std::nullopt;
}

int CustomerPickModel::firstPickableRow() const
{
    // Row 0 is pickable unless it is the empty row. The result is -1 when there are no rows or
    // only the empty text shows.
    return rowCount() > 0 && kindAt(0) != EmptyRow ? 0 : -1;
}

int CustomerPickModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The empty row appears only when nothing matches and a message is configured. For example,
    // one fixed row, no matches and a message give 1 + 0 + 1 = 2 rows.
    const bool empty = shown_.isEmpty() && !config_.emptyText.isEmpty();
    return firstCustomerRow() + int(shown_.size()) + (empty ? 1 : 0);
}

QString CustomerPickModel::addText() const
{
    // With the search "Ann" and the suffix " as new", this reads Add "Ann" as new. The search is
    // shown untrimmed here, unlike in the pick.
    return QStringLiteral("Add \"") + search_ + QStringLiteral("\"") + config_.addSuffix;
}

QVariant CustomerPickModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Kind kind = kindAt(index.row());
    if (role == KindRole)
        return kind;
    switch (kind) {
    case WalkInRow:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return walkInLabel;
        // The walk-in row counts as chosen exactly when no customer id is chosen.
        if (role == ChosenRole)
            return !chosenId_.has_value();
        return {};
    case AddRow:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return addText();
        return {};
    case EmptyRow:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return config_.emptyText;
        return {};
    case CustomerRow:
        break;
    }
    const Customer& customer = customerAt(index.row());
    // The second line is the phone alone when phoneOnly is set, otherwise the contact line from
    // customerContactLine.
    const QString subtitle = config_.phoneOnly ? customer.phone : customerContactLine(customer);
    switch (role) {
    case Qt::DisplayRole:
        return customer.name;
    case Qt::AccessibleTextRole:
        // A screen reader hears the name and second line together, such as "Ann, 0400 123".
        return subtitle.isEmpty() ? customer.name : customer.name + QStringLiteral(", ") + subtitle;
    case SubtitleRole:
        return subtitle;
    case ChosenRole:
        return chosenId_ && *chosenId_ == customer.id;
    case InitialRole:
        // An invalid value here makes the delegate draw a person icon instead of a badge.
        if (!config_.initialBadge)
            return {};
        // The badge shows the first character, upper-cased; an empty name gives an empty badge.
        return customer.name.left(1).toUpper();
    default:
        return {};
    }
}

Qt::ItemFlags CustomerPickModel::flags(const QModelIndex& index) const
{
    // The empty row is neither enabled nor selectable, so the view cannot focus or pick it.
    if (!index.isValid() || kindAt(index.row()) == EmptyRow)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
