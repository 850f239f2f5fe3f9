#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// Checks over every control a person can reach on a screen, for tests that look at a whole
// screen at once. Each answers the offending controls as "Class objectName: why".

// Focusable controls (and the small buttons Qt puts inside fields, such as their clear buttons)
// whose accessible name is empty. A field's picture is no control.
QStringList controlsWithoutAccessibleName(QWidget* root);

// Visible drop-downs whose screen-reader name is not "<label>: <entry>" for the entry they
// show ("<label>" alone while none): the label missing, the entry missing or stale, or doubled.
QStringList dropDownsNotNamedByLabelAndEntry(QWidget* root);

// Visible named controls narrower than their minimum size hint, drop-downs whose current entry
// does not fit, and fields whose text (or, while empty, hint) does not fit.
QStringList crushedControls(QWidget* root);

// The width a line edit has for its text: the style's contents rectangle without the text
// margins and the 2 pixels Qt keeps on each side.
int lineEditTextRoom(const QLineEdit* field);

// Visible labels that show text, a record's markup-like text such as "<b>Big</b> & Co", and
// would draw it as markup: any format but plain, unless the label's rich text escaped it.
// shown (when given) counts the labels showing text at all, raw or escaped, so that a check
// over a screen that lost the text does not pass unseen.
QStringList labelsDrawingMarkup(QWidget* root, const QString& text, int* shown = nullptr);
