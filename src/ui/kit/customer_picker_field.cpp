/*
 * Shows a held customer name on a button. Pressing it opens CustomerPickSheet over the customers
 * the provider holds; a pick stores the name, repaints the button and emits picked. The sheet is
 * tracked through a QPointer that nulls itself when the sheet deletes itself, so picker() reaches
 * the list only while the sheet is open.
 */
#include "ui/kit/customer_picker_field.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/bottom_sheet.h"
#include "providers/provider_scope.h"
#include "ui/kit/customer_pick_list.h"
#include "ui/kit/customer_pick_sheet.h"
#include "ui/kit/form_fields.h"

#include <QPushButton>
#include <QVBoxLayout>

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
    // The stylesheet fixes a colour, so it is rebuilt whenever the theme changes.
    AppTheme::follow(button_, [this] { showInk(); });
    // Starting empty shows "Select customer" in the hint colour.
    setValue({});
}

void CustomerPickerField::setValue(const QString& name)
{
    value_ = name;
    button_->setText(name.isEmpty() ? QStringLiteral("Select customer") : name);
    // The accessible name carries the label as well, e.g. "Customer: Select customer", since the
    // button text alone does not say what the field holds.
    button_->setAccessibleName(config.label + QStringLiteral(": ") + button_->text());
    showInk();
}

void CustomerPickerField::showInk()
{
    // The hint's colour while no name is held, in the theme in force.
    const ThemeData& theme = AppTheme::active();
    button_->setStyleSheet(QStringLiteral("QPushButton#customerPickerField { text-align: left; border-radius: 8px; color: %1; }")
                               .arg((value_.isEmpty() ? theme.fieldHint : theme.colors.onSurface).name()));
}

CustomerPickList* CustomerPickerField::picker() const
{
    return sheet_ && sheet_->isOpen() ? qobject_cast<CustomerPickList*>(sheet_->content()) : nullptr;
}

void CustomerPickerField::showPicker()
{
    // Only one sheet at a time: a press while one is open is ignored.
    if (sheet_ && sheet_->isOpen())
        return;
    // The list as it stands: the picker does not wait for a load.
    sheet_ = CustomerPickSheet::open(this, CustomerPickConfig::nameOrTyped(config.addSuffix),
                                     scope.customersProvider().valueOr({}), [this](const CustomerPick& pick) {
                                         // Only the name is kept; any Customer carried by the pick
                                         // is dropped here.
                                         setValue(pick.name);
                                         emit picked(pick.name);
                                     });
}
