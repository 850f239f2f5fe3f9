/*
 * Builds the modal name dialog: a heading, a labelled name field, and Cancel and Add or Update
 * buttons. Cancel rejects; the confirming button accepts only when name() is not blank, so a blank
 * name leaves the dialog open. name() trims and capitalises what the field holds.
 */
#include "screens/categories/category_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/input_filter.h"
#include "core/utils/word_case.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CategoryDialog::CategoryDialog(bool editing, const QString& name, QWidget* parent)
    : QDialog(parent)
{
    const QString title = editing ? QStringLiteral("Edit Category") : QStringLiteral("New Category");
    setObjectName(QStringLiteral("categoryDialog"));
    setWindowTitle(title);
    setAccessibleName(title);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setProperty("role", "dialogTitle");
    heading->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    column->addWidget(heading);
    auto* label = new QLabel(QStringLiteral("Category Name"), this);
    label->setProperty("role", "fieldLabel");
    column->addWidget(label);
    field_ = new QLineEdit(name, this);
    field_->setObjectName(QStringLiteral("categoryNameField"));
    field_->setAccessibleName(QStringLiteral("Category Name"));
    field_->setPlaceholderText(QStringLiteral("e.g. Electronics, Clothing..."));
    field_->setMinimumWidth(320);
    // Capitalised as typed and when saved, as expense categories are.
    field_->setValidator(new InputFilter(&capitalizeWords, field_));
    // The label is the field's buddy, so focusing the label moves focus to the field.
    label->setBuddy(field_);
    column->addWidget(field_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("variant", "text");
    save = new QPushButton(editing ? QStringLiteral("Update") : QStringLiteral("Add"), this);
    save->setObjectName(QStringLiteral("saveCategoryButton"));
    // As the default button, Enter in the field presses it and goes through the same blank check.
    save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    DialogFrame::scrollBody(this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this] {
        // A name of only spaces trims to empty, so nothing happens and the dialog stays open.
        if (!this->name().isEmpty())
            accept();
    });
    field_->setFocus();
}

QString CategoryDialog::name() const
{
    // Capitalised again here, because the starting text never went through the filter; "  kitchen
    // items " gives "Kitchen Items".
    return capitalizeWords(field_->text().trimmed());
}
