/*
 * Free functions that build the parts of a form. labelled stacks a caption, the field and an
 * optional error line in a new box. errorLine makes a hidden line that showError later fills or
 * hides. boxButton styles an outlined button so that it looks like a field.
 */
#include "ui/kit/form_fields.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/combo_label.h"
#include "ui/kit/material_icon.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace FormFields {

QWidget* labelled(const QString& label, QWidget* field, QWidget* parent, QLabel* error)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = new QLabel(label, box);
    title->setProperty("role", "fieldLabel");
    title->setBuddy(field);
    column->addWidget(title);
    column->addWidget(field);
    // When an error line is given, the layout takes it into the box under the field.
    if (error)
        column->addWidget(error);
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // One already named after its label keeps it: its accessible name holds the entry too.
        if (comboLabel(combo).isEmpty())
            nameComboAfterLabel(combo, field->accessibleName().isEmpty() ? label : field->accessibleName());
    }
    else if (field->accessibleName().isEmpty())
        field->setAccessibleName(label);
    return box;
}

QLabel* errorLine(const QString& objectName, QWidget* parent)
{
    auto* error = new QLabel(parent);
    error->setObjectName(objectName);
    error->setProperty("role", "fieldError");
    error->hide();
    return error;
}

void showError(QLabel* error, const QString& text)
{
    error->setText(text);
    error->setVisible(!text.isEmpty());
}

QPushButton* boxButton(const QString& objectName, const QString& icon, QWidget* parent)
{
    const ThemeData& theme = AppTheme::active();
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setProperty("variant", "outlined");
    // RightToLeft puts the icon after the text, and the sheet's text-align: left keeps the text at
    // the start.
    button->setLayoutDirection(Qt::RightToLeft); // the icon at the end
    button->setIcon(MaterialIcon::icon(icon, MaterialIcon::Variant::Outlined, 18, &ColorScheme::onSurfaceVariant));
    button->setIconSize(QSize(18, 18));
    // The selector names this button's objectName. The text colour is taken from the theme that is
    // active when the button is built.
    button->setStyleSheet(QStringLiteral("QPushButton#%1 { text-align: left; border-radius: 8px; color: %2; }")
                              .arg(objectName, theme.colors.onSurface.name()));
    button->setMinimumHeight(44);
    return button;
}

} // namespace FormFields
