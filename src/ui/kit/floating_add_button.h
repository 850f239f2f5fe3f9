#pragma once

#include <QString>

class QAbstractScrollArea;
class QPushButton;
class QWidget;

// The round add button that floats over a list page's bottom-right corner, and the room a list
// under it keeps at its end so that its last row scrolls clear of the button.
namespace FloatingAddButton {

constexpr int diameter = 56;
constexpr int cornerMargin = 24;
// The button, its margin and a small gap.
constexpr int endRoom = diameter + cornerMargin + 8;

// The button on page, kept at the page's bottom-right corner as the page resizes; the caller
// connects it and gives it a tooltip where it wants one.
QPushButton* make(const QString& objectName, const QString& accessibleName, QWidget* page);

// Leaves endRoom free below the list's last row. The list needs an objectName: the room is a
// style sheet padding on it.
void keepEndClear(QAbstractScrollArea* list);

} // namespace FloatingAddButton
