/*
 * Sets an error line's text and visibility and marks the field through AppTheme. On the field's
 * first error it attaches a ClearOnEdit child, which calls show with an empty message on the
 * field's next edit signal. One watcher per field is reused, and each error points it at the
 * latest line.
 */
#include "ui/kit/field_error.h"

#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// The name by which show() finds an existing watcher among the field's direct children, so
// repeated errors do not stack watchers.
const char* const watchName = "fieldErrorWatch";

// Lives on the field and clears the error the field last showed.
class ClearOnEdit : public QObject {
public:
    explicit ClearOnEdit(QWidget* field)
        : QObject(field)
        , field(field)
    {
        setObjectName(QLatin1String(watchName));
        // line is read when the clear fires, not when the watcher is built, so it clears whichever
        // line show() recorded last. A destroyed line reads as null, and then only the mark is
        // cleared.
        const auto clear = [this] { FieldError::show(this->field, line, QString()); };
        // Only the first matching widget type is hooked, and a widget of none of these types is
        // never cleared by an edit.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            connect(edit, &QLineEdit::textEdited, this, clear);
        else if (auto* box = qobject_cast<QComboBox*>(field)) {
            // activated is emitted for user picks, not for index changes made in code; an editable
            // combo also clears on typing.
            connect(box, &QComboBox::activated, this, clear);
            if (QLineEdit* typed = box->lineEdit())
                connect(typed, &QLineEdit::textEdited, this, clear);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(field))
            connect(text, &QPlainTextEdit::textChanged, this, clear);
        else if (auto* rich = qobject_cast<QTextEdit*>(field))
            connect(rich, &QTextEdit::textChanged, this, clear);
        else if (auto* spin = qobject_cast<QSpinBox*>(field))
            connect(spin, &QSpinBox::valueChanged, this, clear);
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(field))
            connect(real, &QDoubleSpinBox::valueChanged, this, clear);
        else if (auto* button = qobject_cast<QAbstractButton*>(field))
            connect(button, &QAbstractButton::clicked, this, clear);
    }

    QWidget* field;
    QPointer<QLabel> line;
};

} // namespace

namespace FieldError {

void show(QWidget* field, QLabel* line, const QString& message)
{
    if (line) {
        line->setText(message);
        line->setVisible(!message.isEmpty());
    }
    // With a null field, only the line changes.
    if (!field)
        return;
    AppTheme::setError(field, !message.isEmpty());
    // Clearing creates no watcher.
    if (message.isEmpty())
        return;
    auto* watch = dynamic_cast<ClearOnEdit*>(field->findChild<QObject*>(QLatin1String(watchName), Qt::FindDirectChildrenOnly));
    if (!watch)
        watch = new ClearOnEdit(field);
    // Points the watcher at the latest line, which may be null so that only the mark is cleared.
    watch->line = line;
}

} // namespace FieldError
