#pragma once

#include <QIcon>
#include <QLineEdit>
#include <QString>

class QAction;

// An icon inside a text field. Qt shows it as a small button of its own, so it carries a name
// for screen readers (the action's text) like every other control.
QAction* addFieldIcon(QLineEdit* field, const QIcon& icon, const QString& accessibleName,
                      QLineEdit::ActionPosition position = QLineEdit::LeadingPosition);

// Turns on the field's clear button and names it.
void enableNamedClearButton(QLineEdit* field);
