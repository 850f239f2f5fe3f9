/*
 * Converts a staff_tasks row to a StaffTask and back, and makes edited copies. fromValues reads
 * the ten columns through a RowReader by the positions of the Column enum, which must follow the
 * order of columns(). Only the due date is parsed here, by optionalDate. toMap writes an absent
 * due date or completion time as an empty text, and copyWith applies only the fields a Changes
 * gives.
 */
#include "data/models/staff_task.h"

#include "core/utils/clock.h"
#include "data/models/optional_field.h"
#include "data/models/row_reader.h"

namespace {

enum Column { cId, cStaffId, cTitle, cDescription, cStatus, cPriority, cDueDate, cCompletedAt, cCreatedAt, cUpdatedAt };

// None when missing, NULL, '' or not a readable date.
std::optional<QDate> optionalDate(const QVariant& stored)
{
    // A non-string value, NULL among them, gives none at once.
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    // Only the first ten characters are parsed, so a text of the form yyyy-MM-ddTHH:mm:ss still
    // yields its date. An empty or malformed text gives an invalid date, and so none.
    const QDate date = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace

const QStringList& StaffTask::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("staff_id"), QStringLiteral("title"), QStringLiteral("description"),
        QStringLiteral("status"), QStringLiteral("priority"), QStringLiteral("due_date"), QStringLiteral("completed_at"),
        QStringLiteral("created_at"), QStringLiteral("updated_at"),
    };
    return names;
}

StaffTask StaffTask::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

StaffTask StaffTask::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    StaffTask t;
    t.id = r.text(cId);
    t.staffId = r.text(cStaffId);
    t.title = r.text(cTitle);
    t.description = r.optionalText(cDescription);
    t.status = taskStatusFromText(r.optionalText(cStatus));
    t.priority = taskPriorityFromText(r.optionalText(cPriority));
    // Read from the values directly, not through the reader, so an unreadable due date just
    // becomes none.
    t.dueDate = optionalDate(values[cDueDate]);
    t.completedAt = r.optionalTime(cCompletedAt);
    t.createdAt = r.time(cCreatedAt);
    t.updatedAt = r.time(cUpdatedAt);
    t.unreadableColumns = r.takeUnreadableColumns();
    return t;
}

QVariantMap StaffTask::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cStaffId], staffId },
        { c[cTitle], title },
        { c[cDescription], description },
        { c[cStatus], toText(status) },
        { c[cPriority], toText(priority) },
        { c[cDueDate], dueDate ? TimeText::toDateText(*dueDate) : QStringLiteral("") },
        { c[cCompletedAt], completedAt ? TimeText::toIso(*completedAt) : QStringLiteral("") },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
    });
}

// Starts from a full copy, so staffId, status, completedAt and unreadableColumns are always kept
// from the original.
StaffTask StaffTask::copyWith(const Changes& changes) const
{
    StaffTask copy = *this;
    replaceIfGiven(copy.id, changes.id);
    replaceIfGiven(copy.title, changes.title);
    replaceIfGiven(copy.description, changes.description);
    replaceIfGiven(copy.priority, changes.priority);
    if (changes.dueDate)
        copy.dueDate = changes.dueDate; // given: replaces; none: kept, never removed
    replaceIfGiven(copy.createdAt, changes.createdAt);
    replaceIfGiven(copy.updatedAt, changes.updatedAt);
    return copy;
}
