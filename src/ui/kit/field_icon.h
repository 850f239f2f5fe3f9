#pragma once

#include <QIcon>
#include <QLineEdit>

class QAction;

// An icon inside a text field that shows what the field holds (the magnifier of a search, a phone
// beside a number): a picture, not a control. Qt draws it as a small button of its own, which a
// screen reader would announce as a button that does nothing; it is exposed as a picture instead,
// and takes no focus and no clicks.
QAction* addFieldIcon(QLineEdit* field, const QIcon& icon,
                      QLineEdit::ActionPosition position = QLineEdit::LeadingPosition);

// Turns on the field's clear button and names it.
void enableNamedClearButton(QLineEdit* field);
