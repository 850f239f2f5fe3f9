#pragma once

#include <QString>

class QComboBox;

// Names a drop-down after its label with its current entry, "Payment Method: Cash", and keeps
// the name in step with the entry: a screen reader reads a combo box by its accessible name
// alone, so a name of the label only would hide which entry is chosen. With no entry the name
// is the label. Naming it again with another label replaces the label.
void nameComboAfterLabel(QComboBox* box, const QString& label);

// The label box was named after, or "" when it was not.
QString comboLabel(const QComboBox* box);

// The name as it reads now, "Payment Method: Cash", also while the box's signals are blocked
// (a list refilled under a QSignalBlocker); "" for a box not named after a label.
QString comboNameNow(const QComboBox* box);
