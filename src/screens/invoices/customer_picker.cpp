/*
 * Implements the customer choice behind the invoice editor: a list model, a row painter, a modal
 * search dialog and a button drawn like a field that opens it. The field keeps the full customer
 * list and the current choice and hands both to a new dialog. The dialog filters that list through
 * filterCustomers on every change of the search text and resets the model with the result and the
 * chosen id, so the chosen row stays highlighted. A click or activation on a row goes to choose,
 * which stores the selection and accepts. The field then passes that selection to its choose
 * action, but does not update its own text; it shows a new choice only after its owner calls
 * setCustomers.
 */
#include "screens/invoices/customer_picker.h"

#include "core/theme/app_theme.h"
#include "core/ui/field_icon.h"
#include "rules/customer_search.h"
#include "screens/invoices/invoice_style.h"
#include "core/ui/material_icon.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

// Every filter change is a full reset rather than row inserts or removals, so any index taken
// before the call is invalid afterwards.
void CustomerChoiceModel::setCustomers(const QList<Customer>& shown, const std::optional<QString>& chosenId)
{
    beginResetModel();
    shown_ = shown;
    chosenId_ = chosenId;
    endResetModel();
}

// Row 0 is always walk-in; with no matches row 1 is the placeholder. With three customers, rows 1
// to 3 map to shown_[0] to shown_[2] through customerAt(row - 1).
CustomerChoiceModel::Kind CustomerChoiceModel::kindAt(int row) const
{
    if (row == 0)
        return WalkIn;
    return shown_.isEmpty() ? NoneFound : CustomerRow;
}

// Walk-in plus at least one more row: an empty match list gives 2 rows (walk-in and the
// placeholder) and three matches give 4. The list is flat, so a valid parent has no children.
int CustomerChoiceModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return 1 + std::max<int>(1, int(shown_.size()));
}

QVariant CustomerChoiceModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Kind kind = kindAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (kind == WalkIn)
            return QStringLiteral("Walk-in Customer");
        if (kind == NoneFound)
            return QStringLiteral("No customers found");
        // Only CustomerRow reaches this line, because the other kinds returned above, so
        // customerAt never reads row 0 or an empty list.
        return customerAt(index.row()).name;
    case KindRole:
        return int(kind);
    case DetailRole:
        // Other kinds give an empty detail, which sizeHint and paint read as "one line only".
        return kind == CustomerRow ? customerContactLine(customerAt(index.row())) : QString();
    case ChosenRole:
        // Walk-in counts as chosen when no id is set, so when a customer is chosen but filtered
        // out, no row is highlighted.
        if (kind == WalkIn)
            return !chosenId_.has_value();
        return kind == CustomerRow && chosenId_ && *chosenId_ == customerAt(index.row()).id;
    default:
        return {};
    }
}

Qt::ItemFlags CustomerChoiceModel::flags(const QModelIndex& index) const
{
    // The placeholder has no flags, so it cannot be selected or focused; choose ignores it as
    // well.
    if (!index.isValid() || kindAt(index.row()) == NoneFound)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QSize CustomerChoiceDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // No width of its own: the view gives every row the viewport's width. The list's width,
    // taken before the scroll bar showed, made the list scroll sideways by the bar's width.
    const auto kind = CustomerChoiceModel::Kind(index.data(CustomerChoiceModel::KindRole).toInt());
    // A customer with a contact line needs two lines of text, hence 56 px; every other row is 46
    // px.
    if (kind == CustomerChoiceModel::CustomerRow && !index.data(CustomerChoiceModel::DetailRole).toString().isEmpty())
        return {0, 56};
    return {0, 46};
}

void CustomerChoiceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    const auto kind = CustomerChoiceModel::Kind(index.data(CustomerChoiceModel::KindRole).toInt());

    const ThemeData& theme = AppTheme::active();
    const bool chosen = index.data(CustomerChoiceModel::ChosenRole).toBool();
    // The chosen fill takes precedence over the focus tint, so a focused chosen row keeps the
    // chosen colours.
    if (chosen)
        painter->fillRect(row, theme.selectedRowFill);
    else if (option.state & QStyle::State_HasFocus)
        painter->fillRect(row, QColor(0x15, 0x65, 0xC0, 18));
    // Row 1 is the first row after walk-in, whether a customer or the placeholder, so a line on
    // its top edge always separates walk-in from the rest.
    if (index.row() == 1) {  // the divider under the walk-in row
        painter->setPen(InvoiceStyle::borderGrey());
        painter->drawLine(row.topLeft(), row.topRight());
    }

    // The lead box is a 32 px square 12 px from the left and vertically centred; the text gets the
    // row width minus the box and 36 px of margins, so a 400 px row leaves 332 px for text.
    const QRect lead(row.left() + 12, row.center().y() - 16, 32, 32);
    const QRect text(lead.right() + 12, row.top() + 6, row.width() - lead.width() - 36, row.height() - 12);
    const QColor textColor = chosen ? theme.selectedRowText : option.palette.color(QPalette::Text);
    painter->setPen(textColor);
    // The placeholder has no icon and is centred across the whole row.
    if (kind == CustomerChoiceModel::NoneFound) {
        painter->setPen(InvoiceStyle::secondaryGrey());
        painter->drawText(row, Qt::AlignCenter, index.data().toString());
    } else if (kind == CustomerChoiceModel::WalkIn) {
        const QPixmap person = MaterialIcon::pixmap(QStringLiteral("person"), MaterialIcon::Variant::Outlined, 24,
                                                    InvoiceStyle::secondaryGrey(), painter->device()->devicePixelRatioF());
        // The 24 px icon sits 4 px inside the 32 px lead box, centring it where a customer's badge
        // would be.
        painter->drawPixmap(QRect(lead.left() + 4, lead.top() + 4, 24, 24), person);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    } else {
        const QString name = index.data().toString();
        QPainterPath badge;
        badge.addEllipse(QRectF(lead));
        painter->fillPath(badge, InvoiceStyle::paleBlue());
        QFont badgeFont = option.font;
        badgeFont.setBold(true);
        painter->setFont(badgeFont);
        painter->setPen(InvoiceStyle::primaryBlue());
        // The badge shows the name's first character in upper case; an empty name leaves the
        // circle blank.
        painter->drawText(lead, Qt::AlignCenter, name.left(1).toUpper());

        const QString detail = index.data(CustomerChoiceModel::DetailRole).toString();
        painter->setFont(option.font);
        painter->setPen(textColor);
        const QFontMetrics metrics(option.font);
        // Without a detail the name is centred vertically; with one, the name is bottom-aligned in
        // the upper half and the detail top-aligned just below the centre.
        if (detail.isEmpty()) {
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(name, Qt::ElideRight, text.width()));
        } else {
            painter->drawText(QRect(text.left(), text.top(), text.width(), text.height() / 2),
                              Qt::AlignLeft | Qt::AlignBottom, metrics.elidedText(name, Qt::ElideRight, text.width()));
            QFont small = option.font;
            small = scaledFont(small, 0.85);
            painter->setFont(small);
            // On the chosen row the detail keeps the chosen text colour instead of grey, matching
            // the name on the same fill.
            painter->setPen(chosen ? textColor : InvoiceStyle::secondaryGrey());
            painter->drawText(QRect(text.left(), text.center().y() + 2, text.width(), text.height() / 2),
                              Qt::AlignLeft | Qt::AlignTop,
                              QFontMetrics(small).elidedText(detail, Qt::ElideRight, text.width()));
        }
    }
    // The view reuses one painter for every row, so the pen, font and render hints set here must
    // not reach the next row.
    painter->restore();
}

// Only the chosen id is kept, for highlighting; selection_ starts empty, which is what a walk-in
// choice reports.
CustomerSearchDialog::CustomerSearchDialog(const QList<Customer>& customers, const std::optional<Customer>& chosen,
                                           QWidget* parent)
    : QDialog(parent)
    , customers_(customers)
{
    if (chosen)
        chosenId_ = chosen->id;
    setObjectName(QStringLiteral("customerSearchDialog"));
    setWindowTitle(QStringLiteral("Select Customer"));
    setModal(true);
    setMinimumWidth(400);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Select Customer"), this);
    title->setProperty("role", "dialogTitle");
    layout->addWidget(title);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("customerSearchField"));
    search_->setPlaceholderText(QStringLiteral("Search by name, phone or email…"));
    search_->setAccessibleName(QStringLiteral("Search by name, phone or email…"));
    addFieldIcon(search_, InvoiceStyle::icon(QStringLiteral("search"), &ThemeData::secondaryText, 18),
                 QStringLiteral("Search"));
    layout->addWidget(search_);

    model_ = new CustomerChoiceModel(this);
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("customerList"));
    list_->setAccessibleName(QStringLiteral("Customers"));
    list_->setModel(model_);
    list_->setItemDelegate(new CustomerChoiceDelegate(list_));
    list_->setFrameShape(QFrame::NoFrame);
    // The list may grow to 45 % of the available height of the parent's screen, falling back to
    // the primary screen and then to 800 px; 1000 px available gives at most 450 px.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    list_->setMaximumHeight(int((screen ? screen->availableGeometry().height() : 800) * 0.45));
    layout->addWidget(list_);

    connect(search_, &QLineEdit::textChanged, this, &CustomerSearchDialog::refilter);
    // Mouse clicks and keyboard activation both end in choose.
    connect(list_, &QListView::clicked, this, &CustomerSearchDialog::choose);
    connect(list_, &QListView::activated, this, &CustomerSearchDialog::choose);

    // Fills the list before the first keystroke, using the empty search text.
    refilter();
    search_->setFocus();
}

void CustomerSearchDialog::refilter()
{
    // Always filters the full list held by the dialog, so deleting characters widens the results
    // again.
    model_->setCustomers(filterCustomers(customers_, search_->text()), chosenId_);
}

void CustomerSearchDialog::choose(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Walk-in accepts with no selection, which the field hands on as an empty choice; the
    // placeholder neither accepts nor closes.
    switch (model_->kindAt(index.row())) {
    case CustomerChoiceModel::WalkIn:
        selection_.reset();
        accept();
        break;
    case CustomerChoiceModel::CustomerRow:
        selection_ = model_->customerAt(index.row());
        accept();
        break;
    case CustomerChoiceModel::NoneFound:
        break;
    }
}

CustomerSearchField::CustomerSearchField(QList<Customer> customers, std::optional<Customer> chosen,
                                         ChooseAction choose, QWidget* parent)
    : QAbstractButton(parent)
    , customers_(std::move(customers))
    , chosen_(std::move(chosen))
    , choose_(std::move(choose))
{
    setObjectName(QStringLiteral("customerField"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // QAbstractButton emits clicked for mouse clicks and Space; Return and Enter are handled in
    // keyPressEvent.
    connect(this, &QAbstractButton::clicked, this, &CustomerSearchField::openDialog);
    showChosen();
}

// An open dialog keeps the list it was built with; only the next opening sees the new customers.
void CustomerSearchField::setCustomers(const QList<Customer>& customers, const std::optional<Customer>& chosen)
{
    customers_ = customers;
    chosen_ = chosen;
    showChosen();
}

void CustomerSearchField::showChosen()
{
    setText(chosen_ ? chosen_->name : QStringLiteral("Walk-in Customer"));
    setAccessibleName(QStringLiteral("Customer: ") + text());
    update();
}

QSize CustomerSearchField::sizeHint() const
{
    return {240, 48};
}

void CustomerSearchField::openDialog()
{
    // While a dialog is open, further clicks do nothing; dialog_ turns null again once the dialog,
    // deleted on close, is destroyed.
    if (dialog_)
        return;
    dialog_ = new CustomerSearchDialog(customers_, chosen_, this);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QDialog::accepted, this, [this] {
        // Copy first: the action may rebuild the owner of this field.
        const std::optional<Customer> choice = dialog_->selection();
        const ChooseAction action = choose_;
        // A rejected dialog never reaches this handler, and an empty action is skipped.
        if (action)
            action(choice);
    });
    // open() shows the dialog window-modal and returns at once; the result arrives through the
    // accepted signal.
    dialog_->open();
}

void CustomerSearchField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px border on whole device pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Focus shows as a 2 px primary-blue border instead of the 1 px grey one.
    painter.setPen(QPen(hasFocus() ? InvoiceStyle::primaryBlue() : QColor(0xB0, 0xBE, 0xC5), hasFocus() ? 2 : 1));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(box, 8, 8);

    const qreal ratio = devicePixelRatioF();
    const int icon = 22;
    // Both icons are vertically centred: at the 48 px hinted height the top is (48 - 22) / 2 = 13.
    const int top = (height() - icon) / 2;
    painter.drawPixmap(QRect(12, top, icon, icon),
                       MaterialIcon::pixmap(QStringLiteral("person"), MaterialIcon::Variant::Outlined, icon,
                                            AppTheme::active().secondaryText, ratio));
    painter.drawPixmap(QRect(width() - 12 - icon, top, icon, icon),
                       MaterialIcon::pixmap(QStringLiteral("arrow_drop_down"), MaterialIcon::Variant::Outlined, icon,
                                            AppTheme::active().secondaryText, ratio));
    // With no chosen customer, the walk-in text is drawn in the placeholder colour, as a hint.
    painter.setPen(chosen_ ? palette().color(QPalette::Text) : palette().color(QPalette::PlaceholderText));
    // The text keeps clear of both icons, 44 px on each side; a 240 px field leaves 152 px before
    // the name is elided.
    const QRect textRect(12 + icon + 10, 0, width() - 2 * (12 + icon + 10), height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

void CustomerSearchField::keyPressEvent(QKeyEvent* event)
{
    // Return and keypad Enter open the dialog; every other key, Space included, goes to the
    // button's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openDialog();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
