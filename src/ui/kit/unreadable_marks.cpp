/*
 * Marks the editor fields whose stored columns could not be read: each gets the unreadable text as
 * its error, and a line edit also gets it as its placeholder.
 */
#include "ui/kit/unreadable_marks.h"

#include "ui/kit/field_error.h"
#include "core/utils/unreadable_text.h"

#include <QLineEdit>

namespace UnreadableMarks {

void show(const QStringList& unreadableColumns, const QList<Field>& fields)
{
    for (const Field& f : fields) {
        // A field with no widget is skipped, as is any field whose column is not in the list.
        if (!f.field || !unreadableColumns.contains(f.column))
            continue;
        FieldError::show(f.field, f.line, UnreadableText::value());
        if (auto* edit = qobject_cast<QLineEdit*>(f.field))
            edit->setPlaceholderText(UnreadableText::value());
    }
}

} // namespace UnreadableMarks
