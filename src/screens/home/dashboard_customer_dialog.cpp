/*
 * Lets the cashier choose the sale's customer: a field that looks like an input opens a modal
 * picker listing "Walk-in Customer" and then the customers passing a search. CustomerPickModel
 * keeps the full list and a filtered copy, and always puts the walk-in entry at row 0 ahead of the
 * filtered customers. CustomerPickDelegate draws each row from the model's custom roles. The
 * dialog re-filters the model as the search text changes and records the first row picked. pick()
 * hands that result to a callback once the dialog finishes.
 */
#include "screens/home/dashboard_customer_dialog.h"

#include "core/ui/field_icon.h"
#include "core/theme/app_theme.h"
#include "rules/customer_search.h"
#include "screens/home/counter_style.h"
#include "core/ui/material_icon.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString walkInText = QStringLiteral("Walk-in Customer");
constexpr int separatorHeight = 9;

}

// Before any search, shown_ holds every customer; chosenId_ is what the SelectedRole answers
// compare against.
CustomerPickModel::CustomerPickModel(QList<Customer> customers, std::optional<QString> chosenId, QObject* parent)
    : QAbstractListModel(parent)
    , customers_(std::move(customers))
    , shown_(customers_)
    , chosenId_(std::move(chosenId))
{
}

void CustomerPickModel::setSearch(const QString& search)
{
    // A full reset rather than row inserts and removals, since the filtered list can change
    // anywhere; views drop their current index and selection.
    beginResetModel();
    shown_ = filterCustomers(customers_, search);
    endResetModel();
}

const Customer& CustomerPickModel::customerAt(int row) const
{
    // Row 0 is the walk-in entry, so customer row r is shown_[r - 1]; passing row 0 is outside
    // this method's range.
    return shown_[row - 1];
}

int CustomerPickModel::rowCount(const QModelIndex& parent) const
{
    // The walk-in row stays even when no customer matches, so the count is never below one.
    return parent.isValid() ? 0 : 1 + int(shown_.size());
}

QVariant CustomerPickModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const Kind kind = row == 0 ? WalkInRow : CustomerRow;
    if (role == KindRole)
        return kind;
    if (kind == WalkInRow) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return walkInText;
        case SelectedRole:
            // Walk-in counts as chosen exactly when no customer id was given.
            return !chosenId_.has_value();
        default:
            return {};
        }
    }
    const Customer& customer = customerAt(row);
    switch (role) {
    case Qt::DisplayRole:
        return customer.name;
    case Qt::AccessibleTextRole: {
        const QString contact = customerContactLine(customer);
        // Screen readers hear the name followed by the contact line when there is one, e.g. "Ann,
        // 555 0101".
        return contact.isEmpty() ? customer.name : customer.name + QStringLiteral(", ") + contact;
    }
    case SubtitleRole:
        return customerContactLine(customer);
    case SelectedRole:
        return chosenId_ && *chosenId_ == customer.id;
    case InitialRole:
        // First character, upper-cased; an empty name gives an empty initial and a blank badge.
        return customer.name.isEmpty() ? QString() : customer.name.left(1).toUpper();
    default:
        return {};
    }
}

Qt::ItemFlags CustomerPickModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QSize CustomerPickDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // No width of its own: the view gives every row the viewport's width. The list's width,
    // taken while the scroll bar was hidden, stayed once the bar showed and the list scrolled sideways.
    const int kind = index.data(CustomerPickModel::KindRole).toInt();
    // The walk-in row carries the thin line beneath it: the line is no row of its own.
    if (kind == CustomerPickModel::WalkInRow)
        return {0, 48 + separatorHeight};
    // With a subtitle the row needs 10 more pixels for the second text line; the heights come to
    // 57 for walk-in (48 + 9), 48 for a name only, and 58 for a name with contact.
    if (kind == CustomerPickModel::WalkInRow || index.data(CustomerPickModel::SubtitleRole).toString().isEmpty())
        return {0, 48};
    return {0, 58};
}

void CustomerPickDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeData& theme = AppTheme::active();
    const int kind = index.data(CustomerPickModel::KindRole).toInt();
    QRect rect = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (kind == CustomerPickModel::WalkInRow) {
        // The divider sits in the middle of the 9 extra pixels (bottom - 4); shrinking rect
        // afterwards keeps the highlight, icon and text within the same 48-pixel area as a plain
        // row.
        const int lineY = rect.bottom() - separatorHeight / 2;
        painter->setPen(QPen(theme.divider, 1));
        painter->drawLine(rect.left() + 8, lineY, rect.right() - 8, lineY);
        rect.setBottom(rect.bottom() - separatorHeight);
    }
    const bool selected = index.data(CustomerPickModel::SelectedRole).toBool();
    if (selected || (option.state & QStyle::State_MouseOver) || (option.state & QStyle::State_HasFocus)) {
        // The chosen row keeps its fill even without hover or focus, so the current customer stays
        // marked while the pointer is elsewhere.
        QColor fill = selected ? theme.selectedRowFill : theme.colors.surfaceContainerHigh;
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(rect).adjusted(4, 2, -4, -2), 8, 8);
    }
    const int badge = 32;
    const QRect badgeRect(rect.left() + 12, rect.center().y() - badge / 2, badge, badge);
    if (kind == CustomerPickModel::WalkInRow) {
        painter->drawPixmap(badgeRect.adjusted(4, 4, -4, -4),
                            MaterialIcon::pixmap(QStringLiteral("person"), MaterialIcon::Variant::Outlined, 24,
                                                 theme.colors.onSurfaceVariant, painter->device()->devicePixelRatioF()));
    } else {
        painter->setPen(Qt::NoPen);
        // darker(100) returns the colour unchanged; the chosen row gets a slightly deeper badge.
        painter->setBrush(CounterStyle::paleBlue.darker(selected ? 106 : 100));
        painter->drawEllipse(badgeRect);
        QFont initialFont = theme.font(TextStyle::TitleSmall);
        initialFont.setBold(true);
        painter->setFont(initialFont);
        painter->setPen(CounterStyle::primaryBlue);
        painter->drawText(badgeRect, Qt::AlignCenter, index.data(CustomerPickModel::InitialRole).toString());
    }

    const int textLeft = badgeRect.right() + 12;
    // Leaves 36 pixels on the right for the check mark, which takes 12 + 20 pixels from the edge.
    QRect textRect(textLeft, rect.top(), rect.right() - textLeft - 36, rect.height());
    const QString subtitle = index.data(CustomerPickModel::SubtitleRole).toString();
    QFont nameFont = theme.font(TextStyle::BodyLarge);
    if (selected)
        nameFont.setBold(true);
    const QFontMetrics nameMetrics(nameFont);
    painter->setFont(nameFont);
    painter->setPen(selected ? theme.selectedRowText : theme.colors.onSurface);
    const QString name = nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
    if (subtitle.isEmpty()) {
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    } else {
        const QFont subFont = theme.font(TextStyle::BodySmall);
        const QFontMetrics subMetrics(subFont);
        // Name and contact are stacked as one block centred vertically: name height, a 2-pixel
        // gap, then contact height.
        const int block = nameMetrics.height() + 2 + subMetrics.height();
        const int top = rect.center().y() - block / 2;
        painter->drawText(QRect(textRect.left(), top, textRect.width(), nameMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, name);
        painter->setFont(subFont);
        painter->setPen(selected ? theme.selectedRowText : theme.secondaryText);
        painter->drawText(QRect(textRect.left(), top + nameMetrics.height() + 2, textRect.width(), subMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          subMetrics.elidedText(subtitle, Qt::ElideRight, textRect.width()));
    }
    if (selected) {
        const int check = 20;
        painter->drawPixmap(rect.right() - 12 - check, rect.center().y() - check / 2,
                            MaterialIcon::pixmap(QStringLiteral("check"), MaterialIcon::Variant::Outlined, check,
                                                 CounterStyle::primaryBlue, painter->device()->devicePixelRatioF()));
    }
    painter->restore();
}

DashboardCustomerDialog::DashboardCustomerDialog(const QList<Customer>& customers, const std::optional<Customer>& chosen,
                                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("customerDialog"));
    setWindowTitle(QStringLiteral("Select Customer"));
    setModal(true);
    const ThemeData& theme = AppTheme::active();

    auto* title = new QLabel(QStringLiteral("Select Customer"), this);
    title->setProperty("role", QStringLiteral("dialogTitle"));
    title->setFont(theme.font(TextStyle::TitleLarge));

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("customerSearchField"));
    search_->setPlaceholderText(QStringLiteral("Search by name, phone or email…"));
    search_->setAccessibleName(QStringLiteral("Search by name, phone or email…"));
    addFieldIcon(search_,
                 MaterialIcon::icon(QStringLiteral("search"), MaterialIcon::Variant::Outlined, 18,
                                    theme.colors.onSurfaceVariant),
                 QStringLiteral("Search"));

    // Only the chosen customer's id goes to the model; a walk-in choice passes no id.
    model_ = new CustomerPickModel(customers, chosen ? std::optional<QString>(chosen->id) : std::nullopt, this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("customerList"));
    list_->setAccessibleName(QStringLiteral("Customers"));
    list_->setModel(model_);
    list_->setItemDelegate(new CustomerPickDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    empty_ = new QLabel(QStringLiteral("No customers found"), this);
    empty_->setObjectName(QStringLiteral("customerListEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setProperty("role", "secondaryText");

    // The list is at most 45% of the window's height.
    const QWidget* window = parent ? parent->window() : nullptr;
    // Without a parent window, the primary screen's available height is used, falling back to 800
    // when there is no screen.
    const int windowHeight = window ? window->height()
                                    : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry().height() : 800);
    // For example, a 700-pixel window caps the list at 315 pixels; a 200-pixel window gives 90,
    // raised to the 120 floor, and the minimum then drops to 120 as well.
    list_->setMaximumHeight(std::max(120, int(windowHeight * 0.45)));
    list_->setMinimumHeight(std::min(list_->maximumHeight(), 160));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(search_);
    layout->addWidget(list_);
    layout->addWidget(empty_);
    // The width is fixed at 420; the height follows the layout.
    resize(420, sizeHint().height());

    // Each keystroke re-filters the model and then updates the "No customers found" label, which
    // is shown while the walk-in row remains.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_->setSearch(text);
        updateList();
    });
    // Both clicked and activated can fire for one gesture; pickRow ignores every call after the
    // first once result_ is set.
    connect(list_, &QListView::clicked, this, &DashboardCustomerDialog::pickRow);
    connect(list_, &QListView::activated, this, &DashboardCustomerDialog::pickRow);
    updateList();
    search_->setFocus();
}

DashboardCustomerDialog* DashboardCustomerDialog::pick(QWidget* parent, const QList<Customer>& customers,
                                                      const std::optional<Customer>& chosen, Done done)
{
    auto* dialog = new DashboardCustomerDialog(customers, chosen, parent);
    // The dialog deletes itself when closed, so callers must not keep the returned pointer beyond
    // that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> guard(parent);
    connect(dialog, &QDialog::finished, dialog, [dialog, guard, done = std::move(done)] {
        // result_ is set only by pickRow, so dismissing the dialog leaves it empty and done is
        // skipped; guard turns null if parent has been destroyed in the meantime.
        if (guard && dialog->result_)
            done(*dialog->result_);
    });
    dialog->open();
    // Focus is set again after open() so that typing goes straight into the search.
    dialog->search_->setFocus();
    return dialog;
}

void DashboardCustomerDialog::pickRow(const QModelIndex& index)
{
    if (!index.isValid() || result_)
        return;
    const int kind = index.data(CustomerPickModel::KindRole).toInt();
    DashboardCustomerResult picked;
    // A walk-in pick leaves picked.customer empty.
    if (kind == CustomerPickModel::CustomerRow)
        picked.customer = model_->customerAt(index.row());
    result_ = picked;
    accept();
}

void DashboardCustomerDialog::updateList()
{
    // Counts only customers: the walk-in row does not stop the empty label from showing.
    empty_->setVisible(model_->shownCustomerCount() == 0);
}

DashboardCustomerField::DashboardCustomerField(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("customerField"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starting with no customer sets the walk-in text and accessible name straight away.
    setCustomer(std::nullopt);
}

void DashboardCustomerField::setCustomer(const std::optional<Customer>& customer)
{
    customer_ = customer;
    setText(shownText());
    setAccessibleName(QStringLiteral("Customer: ") + shownText());
    update();
}

QString DashboardCustomerField::shownText() const
{
    return customer_ ? customer_->name : walkInText;
}

QSize DashboardCustomerField::sizeHint() const
{
    return {200, 44};
}

void DashboardCustomerField::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the frame half a pixel inward keeps the 1-pixel border on whole device pixels, so it
    // is not blurred across two.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? theme.colors.primary : theme.fieldBorder, hasFocus() ? 2.0 : 1.0));
    painter.setBrush(isDown() ? theme.fieldFill.darker(104) : theme.fieldFill);
    painter.drawRoundedRect(frame, 8, 8);

    const qreal dpr = devicePixelRatioF();
    const int icon = 20;
    painter.drawPixmap(12, (height() - icon) / 2,
                       MaterialIcon::pixmap(QStringLiteral("person"), MaterialIcon::Variant::Outlined, icon,
                                            theme.colors.onSurfaceVariant, dpr));
    painter.drawPixmap(width() - 10 - icon, (height() - icon) / 2,
                       MaterialIcon::pixmap(QStringLiteral("arrow_drop_down"), MaterialIcon::Variant::Outlined, icon,
                                            theme.colors.onSurfaceVariant, dpr));
    // The text runs from 42 pixels (12 margin + 20 icon + 10 gap) to 36 pixels short of the right
    // edge, clear of the drop-down arrow.
    const QRect textRect(12 + icon + 10, 0, width() - (12 + icon + 10) - (10 + icon + 6), height());
    painter.setFont(theme.font(TextStyle::BodyLarge));
    // The walk-in text is drawn in the hint colour so it reads as a placeholder.
    painter.setPen(customer_ ? theme.colors.onSurface : theme.fieldHint);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(shownText(), Qt::ElideRight, textRect.width()));
}
