#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// Checks over every control a person can reach on a screen, for tests that look at a whole
// screen at once. Each answers the offending controls as "Class objectName: why".

// Focusable controls (and the small buttons Qt puts inside fields for their icons) whose
// accessible name is empty.
QStringList controlsWithoutAccessibleName(QWidget* root);

// Visible named controls narrower than their minimum size hint, drop-downs whose current entry
// does not fit, and fields whose text (or, while empty, hint) does not fit.
QStringList crushedControls(QWidget* root);

// The width a line edit has for its text: the style's contents rectangle without the text
// margins and the 2 pixels Qt keeps on each side.
int lineEditTextRoom(const QLineEdit* field);
