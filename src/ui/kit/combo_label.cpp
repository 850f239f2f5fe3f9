/*
 * Keeps a combo box's accessible name equal to its label plus its current entry. The label is
 * stored in a dynamic property on the box itself, and the presence of that property also shows
 * whether the renaming connection already exists.
 */
#include "ui/kit/combo_label.h"

#include <QComboBox>

namespace {

const char* const kLabelProperty = "comboLabel";

void renameCombo(QComboBox* box)
{
    box->setAccessibleName(comboNameNow(box));
}

} // namespace

void nameComboAfterLabel(QComboBox* box, const QString& label)
{
    // Connect only on the first naming. A later call just replaces the label in the property,
    // which the existing connection already reads, so handlers never pile up.
    const bool named = box->property(kLabelProperty).isValid();
    box->setProperty(kLabelProperty, label);
    renameCombo(box);
    if (!named)
        QObject::connect(box, &QComboBox::currentTextChanged, box, [box] { renameCombo(box); });
}

QString comboLabel(const QComboBox* box)
{
    return box->property(kLabelProperty).toString();
}

QString comboNameNow(const QComboBox* box)
{
    const QString label = comboLabel(box);
    if (label.isEmpty())
        return {};
    const QString entry = box->currentText();
    return entry.isEmpty() ? label : label + QStringLiteral(": ") + entry;
}
