/*
 * Names a combo box as its label plus the chosen entry: label "City" and entry "Pune" give "City:
 * Pune", and an empty entry gives just the label.
 */
#include "core/ui/combo_label.h"

#include <QComboBox>

namespace {

const char* const kLabelProperty = "comboLabel";

void rename(QComboBox* box)
{
    const QString label = box->property(kLabelProperty).toString();
    const QString entry = box->currentText();
    box->setAccessibleName(entry.isEmpty() ? label : label + QStringLiteral(": ") + entry);
}

} // namespace

void nameComboAfterLabel(QComboBox* box, const QString& label)
{
    // The stored property marks a box already connected, so a second call only changes the label
    // and adds no second connection.
    const bool named = box->property(kLabelProperty).isValid();
    box->setProperty(kLabelProperty, label);
    rename(box);
    if (!named)
        QObject::connect(box, &QComboBox::currentTextChanged, box, [box] { rename(box); });
}
