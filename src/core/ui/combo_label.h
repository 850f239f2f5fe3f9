#pragma once

#include <QString>

class QComboBox;

// Names a drop-down after its label with its current entry, "Payment Method: Cash", and keeps
// the name in step with the entry: a screen reader reads a combo box by its accessible name
// alone, so a name of the label only would hide which entry is chosen. With no entry the name
// is the label.
void nameComboAfterLabel(QComboBox* box, const QString& label);
