/*
 * Marks each listed field whose column is named in unreadableColumns with the shared
 * unreadable-text error, skipping entries that have no field widget.
 */
#include "core/ui/unreadable_marks.h"

#include "core/ui/field_error.h"
#include "core/utils/unreadable_text.h"

namespace UnreadableMarks {

void show(const QStringList& unreadableColumns, const QList<Field>& fields)
{
    for (const Field& f : fields) {
        if (f.field && unreadableColumns.contains(f.column))
            FieldError::show(f.field, f.line, UnreadableText::value());
    }
}

} // namespace UnreadableMarks
