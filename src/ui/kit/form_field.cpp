/*
 * Stacks a caption, the input and a hidden, word-wrapping error label in one column, with the
 * input re-parented into this widget. setError hands both the input and that label to
 * FieldError::show, and error reads the label's text back.
 */
#include "ui/kit/form_field.h"

#include "ui/kit/field_error.h"
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/theme/app_theme.h"
#include "ui/kit/combo_label.h"

FormField::FormField(const QString& caption, QWidget* input, QWidget* parent)
    : QWidget(parent)
    , input_(input)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* label = new QLabel(caption, this);
    label->setProperty("role", "fieldLabel");
    label->setBuddy(input);
    column->addWidget(label);
    input->setParent(this);
    // "Amount *" names the input "Amount". A combo box already named by comboLabel keeps its name.
    QString name = caption;
    if (name.endsWith(QLatin1String(" *")))
        name.chop(2);
    if (auto* combo = qobject_cast<QComboBox*>(input)) {
        if (comboLabel(combo).isEmpty())
            nameComboAfterLabel(combo, name);
    }
    else
        input->setAccessibleName(name);
    column->addWidget(input);
    errorLabel = new QLabel(this);
    // The error label's name follows the input's, so an input named "price" gets "priceError".
    errorLabel->setObjectName(input->objectName() + QStringLiteral("Error"));
    errorLabel->setProperty("role", "fieldError");
    errorLabel->setWordWrap(true);
    errorLabel->hide();
    column->addWidget(errorLabel);
    // As tall as its parts: extra room belongs to the page, not to gaps inside the field.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FormField::setError(const QString& message)
{
    FieldError::show(input_, errorLabel, message);
}

QString FormField::error() const
{
    return errorLabel->text();
}
