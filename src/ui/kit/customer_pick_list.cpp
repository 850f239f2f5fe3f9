/*
 * Combines a search field with a CardList view over a CustomerPickModel and turns typing, keys and
 * clicks into picks. Each text change refilters the model through setSearch. An event filter on
 * the search field sends Down into the list. Return in the search, or a chosen row, goes through
 * pickRow, which asks the model for a pick and emits picked only when the row yields one.
 */
#include "ui/kit/customer_pick_list.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/card_list.h"
#include "ui/kit/field_icon.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/customer_pick_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

CustomerPickList::CustomerPickList(CustomerPickConfig config, QList<Customer> customers,
                                   std::optional<QString> chosenId, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("customerPickList"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("customerSearchField"));
    search_->setPlaceholderText(config.searchHint);
    search_->setAccessibleName(config.searchName);
    addFieldIcon(search_,
                 MaterialIcon::icon(QStringLiteral("search"), MaterialIcon::Variant::Outlined, 18, &ColorScheme::onSurfaceVariant));
    // The filter lets this widget see Down before the line edit handles it.
    search_->installEventFilter(this);

    model_ = new CustomerPickModel(std::move(config), this);
    model_->setCustomers(std::move(customers), std::move(chosenId));
    list_ = CardList::make(QStringLiteral("customerList"), QStringLiteral("Customers"), model_,
                           new CustomerPickDelegate, this);
    // Rows are never edited in place, so activating a row only picks it.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(search_);
    column->addWidget(list_, 1);

    connect(search_, &QLineEdit::textChanged, model_, &CustomerPickModel::setSearch);
    connect(search_, &QLineEdit::returnPressed, this, &CustomerPickList::searchEntered);
    CardList::onRowChosen(list_, this, [this](const QModelIndex& index) { pickRow(index.row()); });
    // Focus given to the picker as a whole lands on the search field.
    setFocusProxy(search_);
}

QSize CustomerPickList::sizeHint() const
{
    // As tall as the sheet allows: the sheet caps it at its share of the window.
    const QSize natural = QWidget::sizeHint();
    // 1 << 16 (65536) is more height than any layout grants, so the list stretches to whatever cap
    // its container sets.
    return fillsHeight_ ? QSize(natural.width(), 1 << 16) : natural;
}

bool CustomerPickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == search_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        int first = model_->firstPickableRow();
        // Someone who typed a name is after that customer, not the walk-in row above it.
        if (first >= 0 && model_->kindAt(first) == CustomerPickModel::WalkInRow && !search_->text().trimmed().isEmpty()
            && first + 1 < model_->rowCount() && model_->kindAt(first + 1) == CustomerPickModel::CustomerRow)
            ++first;
        if (first >= 0) {
            list_->setFocus(Qt::TabFocusReason);
            list_->setCurrentIndex(model_->index(first));
        }
        // Down is consumed even when no row is pickable, so the line edit never acts on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CustomerPickList::pickRow(int row)
{
    if (const std::optional<CustomerPick> pick = model_->pickAt(row))
        emit picked(*pick);
}

void CustomerPickList::searchEntered()
{
    const bool hasAddRow = model_->config().addRow;
    // Without an add row an empty search shows every customer: Enter there chooses nobody.
    if (!hasAddRow && search_->text().trimmed().isEmpty())
        return;
    int only = -1;
    int add = -1;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const CustomerPickModel::Kind kind = model_->kindAt(row);
        // This is set only when exactly one customer is shown, so the loop finds that customer's
        // single row.
        if (kind == CustomerPickModel::CustomerRow && model_->shownCustomerCount() == 1)
            only = row;
        else if (kind == CustomerPickModel::AddRow)
            add = row;
    }
    // The sole customer wins over the add row. With neither, row -1 yields no pick and nothing is
    // emitted.
    pickRow(only >= 0 ? only : add);
}
