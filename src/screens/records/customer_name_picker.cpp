/*
 * Lets a form field pick a customer's name from a bottom sheet or add a typed one.
 * CustomerPickerField shows the chosen name on a button; clicking it opens a BottomSheet holding a
 * CustomerPickerSheet built from the customers provider's current value. The sheet filters its
 * CustomerNameModel as the user types and shows an "Add" row for the typed text; picking a row,
 * the add row or Enter emits picked, on which the field closes the sheet, shows the name and emits
 * its own picked. The model keeps every customer in all and the indexes of the matching ones in
 * shown.
 */
#include "screens/records/customer_name_picker.h"

#include "core/theme/app_theme.h"
#include "core/ui/bottom_sheet.h"
#include "core/ui/card_list.h"
#include "core/ui/field_icon.h"
#include "providers/provider_scope.h"
#include "core/ui/material_icon.h"
#include "screens/records/form_fields.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sheet may take up to 60% of the window's height; rowHeight is each customer row's height.
constexpr double sheetHeightShare = 0.6;
constexpr int rowHeight = 56;

} // namespace

void CustomerNameModel::setCustomers(QList<Customer> customers)
{
    // A new list clears the filter, so every customer shows.
    all = std::move(customers);
    setQuery({});
}

// The query must already be lower-case, as only the names are lowered: "an" matches "Anna" as
// "anna", while "An" would match nothing; shown is rebuilt inside a model reset.
void CustomerNameModel::setQuery(const QString& query)
{
    beginResetModel();
    shown.clear();
    for (int i = 0; i < all.size(); ++i)
        if (query.isEmpty() || all[i].name.toLower().contains(query))
            shown.append(i);
    endResetModel();
}

int CustomerNameModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: no index has children.
    return parent.isValid() ? 0 : int(shown.size());
}

QVariant CustomerNameModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown.size())
        return {};
    // Rows are positions in shown, which map to positions in all.
    const Customer& c = all[shown[index.row()]];
    switch (role) {
    case NameRole: return c.name;
    case PhoneRole: return c.phone;
    case Qt::DisplayRole:
    // The phone is appended after a comma when the customer has one.
    case Qt::AccessibleTextRole: return c.phone.isEmpty() ? c.name : c.name + QStringLiteral(", ") + c.phone;
    default: return {};
    }
}

QSize CustomerNameDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No width of its own: the view gives every row the viewport's width. A width taken while
    // the scroll bar was hidden stayed once the bar showed, and the list scrolled sideways.
    return {0, rowHeight};
}

void CustomerNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const ThemeData& theme = AppTheme::active();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    // Focused, hovered or selected rows get a tint; lighter(60) darkens the primary colour in a
    // dark theme, lighter(190) lightens it in a light one.
    if (option.state & (QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Selected))
        painter->fillRect(r, theme.colors.primary.lighter(theme.dark ? 60 : 190));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(theme.colors.primary, 2));
        painter->drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    }
    // The 24 px icon is centred vertically: (56 - 24) / 2 = 16 px from the top.
    painter->drawPixmap(r.left() + 16, r.top() + (rowHeight - 24) / 2,
                        MaterialIcon::pixmap(QStringLiteral("person"), MaterialIcon::Variant::Outlined, 24,
                                             theme.colors.onSurfaceVariant, painter->device()->devicePixelRatioF()));
    // Text starts 56 px in, past the icon, and its width is clamped at 0.
    const int left = r.left() + 56;
    const int width = std::max(0, r.right() - 16 - left);
    const QString phone = index.data(CustomerNameModel::PhoneRole).toString();
    QFont nameFont = theme.font(TextStyle::BodyLarge);
    painter->setFont(nameFont);
    painter->setPen(theme.colors.onSurface);
    // Without a phone the name is centred in the full row; with one the name goes at 8 px and the
    // phone at 30 px from the top.
    const QRect nameRect = phone.isEmpty() ? QRect(left, r.top(), width, rowHeight) : QRect(left, r.top() + 8, width, 22);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(index.data(CustomerNameModel::NameRole).toString(),
                                                        Qt::ElideRight, width));
    if (!phone.isEmpty()) {
        const QFont small = theme.font(TextStyle::BodySmall);
        painter->setFont(small);
        painter->setPen(theme.colors.onSurfaceVariant);
        painter->drawText(QRect(left, r.top() + 30, width, 18), Qt::AlignLeft | Qt::AlignVCenter, phone);
    }
    painter->restore();
}

CustomerPickerSheet::CustomerPickerSheet(QList<Customer> customers, const QString& addSuffix, QWidget* parent)
    : QWidget(parent)
    , addSuffix(addSuffix)
{
    setObjectName(QStringLiteral("customerPickerSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(8);
    search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("customerSearchField"));
    search->setAccessibleName(QStringLiteral("Search customer"));
    search->setPlaceholderText(QStringLiteral("Search customer…"));
    addFieldIcon(search, MaterialIcon::icon(QStringLiteral("search"), MaterialIcon::Variant::Outlined, 18, &ColorScheme::onSurfaceVariant),
                 QStringLiteral("Search"));
    column->addWidget(search);
    add = new QPushButton(this);
    add->setObjectName(QStringLiteral("addCustomerRow"));
    add->setProperty("variant", "text");
    add->setIcon(MaterialIcon::icon(QStringLiteral("person_add"), MaterialIcon::Variant::Outlined, 20, &ThemeData::primaryInk));
    add->setStyleSheet(QStringLiteral("QPushButton#addCustomerRow { text-align: left; }"));
    add->hide();
    column->addWidget(add);
    model_ = new CustomerNameModel(this);
    model_->setCustomers(std::move(customers));
    list_ = CardList::make(QStringLiteral("customerChoiceList"), QStringLiteral("Customers"), model_,
                           new CustomerNameDelegate, this);
    column->addWidget(list_, 1);

    connect(search, &QLineEdit::textChanged, this, &CustomerPickerSheet::queryChanged);
    // Enter picks the only match's name; with more or no matches, non-empty text clicks the add
    // row, which emits the text trimmed.
    connect(search, &QLineEdit::returnPressed, this, [this] {
        // Enter picks the only match, else adds the typed name.
        if (model_->rowCount() == 1)
            emit picked(model_->index(0).data(CustomerNameModel::NameRole).toString());
        else if (!search->text().isEmpty())
            add->click();
    });
    connect(add, &QPushButton::clicked, this, [this] { emit picked(search->text().trimmed()); });
    CardList::onRowChosen(list_, this, [this](const QModelIndex& index) {
        emit picked(index.data(CustomerNameModel::NameRole).toString());
    });
    setFocusProxy(search);
}

QSize CustomerPickerSheet::sizeHint() const
{
    // As tall as the sheet allows: the sheet caps it at its share of the window.
    return {QWidget::sizeHint().width(), 1 << 16};
}

void CustomerPickerSheet::queryChanged(const QString& text)
{
    // Lower-cased here to match the lowered names in setQuery.
    model_->setQuery(text.toLower());
    // The add row is hidden while the search is empty; typing "abc" labels it Add "abc" followed
    // by the suffix, and the accessible name follows the label.
    add->setVisible(!text.isEmpty());
    add->setText(QStringLiteral("Add \"") + text + QStringLiteral("\"") + addSuffix);
    add->setAccessibleName(add->text());
}

CustomerPickerField::CustomerPickerField(ProviderScope& scope, Config config, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , config(std::move(config))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    button_ = FormFields::boxButton(QStringLiteral("customerPickerField"), QStringLiteral("arrow_drop_down"), this);
    column->addWidget(FormFields::labelled(this->config.label, button_, this));
    connect(button_, &QPushButton::clicked, this, &CustomerPickerField::showPicker);
    setFocusProxy(button_);
    // An empty value shows "Select customer" in the hint colour.
    setValue({});
}

void CustomerPickerField::setValue(const QString& name)
{
    value_ = name;
    const ThemeData& theme = AppTheme::active();
    button_->setText(name.isEmpty() ? QStringLiteral("Select customer") : name);
    button_->setStyleSheet(QStringLiteral("QPushButton#customerPickerField { text-align: left; border-radius: 8px; color: %1; }")
                               .arg((name.isEmpty() ? theme.fieldHint : theme.colors.onSurface).name()));
    button_->setAccessibleName(config.label + QStringLiteral(": ") + button_->text());
}

void CustomerPickerField::showPicker()
{
    // Opening is ignored while the sheet is already open.
    if (sheet_ && sheet_->isOpen())
        return;
    // The list as it stands: the picker does not wait for a load.
    const QList<Customer> customers = scope.customersProvider().valueOr({});
    sheet_ = new BottomSheet(this);
    sheet_->setObjectName(QStringLiteral("customerPicker"));
    sheet_->setMaximumHeightFraction(sheetHeightShare);
    auto* content = new CustomerPickerSheet(customers, config.addSuffix);
    sheet_->setContent(content);
    // The QPointer lets both handlers see whether the sheet was deleted before they run.
    QPointer<BottomSheet> sheet = sheet_;
    connect(content, &CustomerPickerSheet::picked, this, [this, sheet](const QString& name) {
        if (sheet)
            sheet->accept();
        setValue(name);
        emit picked(name);
    });
    // sheet_ is cleared only if it still points to this sheet, then the sheet is deleted once
    // control returns to the event loop.
    connect(sheet_, &BottomSheet::finished, this, [this, sheet] {
        if (sheet_ == sheet)
            sheet_ = nullptr;
        if (sheet)
            sheet->deleteLater();
    });
    sheet_->open();
    // Focus goes to the search field so typing filters at once.
    content->searchField()->setFocus();
}
