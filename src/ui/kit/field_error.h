#pragma once

#include <QString>

class QLabel;
class QWidget;

// The error line under a form field. Shown with a message, it marks the field too; the next
// edit of the field (typing, a pick from a list, a tick) clears both, so a mended value does
// not stay red until the next save.
namespace FieldError {

// "" hides line and clears the field's mark. line may be null (the mark alone).
void show(QWidget* field, QLabel* line, const QString& message);

} // namespace FieldError
