#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Small pieces of the record editors' forms.
namespace FormFields {

// The label above the field and, when given, the field's error line below it.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent, QLabel* error = nullptr);
// A hidden error line for a field ("Required").
QLabel* errorLine(const QString& objectName, QWidget* parent);
// Shows text in the error line, or hides it when text is empty.
void showError(QLabel* error, const QString& text);
// A field-like button that is not typed into: text at the left, an icon at the right.
QPushButton* boxButton(const QString& objectName, const QString& icon, QWidget* parent);

} // namespace FormFields
