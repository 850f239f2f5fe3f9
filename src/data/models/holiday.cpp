/*
 * Converts a holiday between its stored row and the Holiday struct. fromMap lays a column map out
 * in columns() order and hands it to fromValues, which reads each field through one RowReader and
 * keeps the columns it could not read. toMap writes the fields back under the same names, and
 * copyWith swaps in only the values it is given.
 */
#include "data/models/holiday.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"

namespace {

// Each enumerator is an index into columns() and into the reader's values, so this order must
// match the name list, seven entries each.
enum Column { cId, cName, cDate, cIsRecurringYearly, cOvertimePercent, cNotes, cCreatedAt };

} // namespace

const QStringList& Holiday::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("date"), QStringLiteral("is_recurring_yearly"),
        QStringLiteral("overtime_percent"), QStringLiteral("notes"), QStringLiteral("created_at"),
    };
    return names;
}

Holiday Holiday::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Holiday Holiday::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    Holiday h;
    h.id = r.text(cId);
    h.name = r.text(cName);
    h.date = r.date(cDate);
    // The flag's second argument, true, is the same value a new Holiday starts with.
    h.isRecurringYearly = r.flag(cIsRecurringYearly, true);
    h.overtimePercent = r.optionalNumber(cOvertimePercent, 0.0, RowReader::Least::zero);
    h.notes = r.optionalText(cNotes);
    h.createdAt = r.time(cCreatedAt);
    h.unreadableColumns = r.takeUnreadableColumns();
    return h;
}

QVariantMap Holiday::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cName], name },
        { c[cDate], TimeText::toDateText(date) },
        { c[cIsRecurringYearly], isRecurringYearly ? 1 : 0 },
        { c[cOvertimePercent], overtimePercent },
        { c[cNotes], notes },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
    });
}

// A holiday has no update time, so a copy differs from the original only in the fields passed in.
Holiday Holiday::copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                          std::optional<QDate> newDate) const
{
    Holiday copy = *this;
    if (newId)
        copy.id = *newId;
    if (newCreatedAt)
        copy.createdAt = *newCreatedAt;
    if (newDate)
        copy.date = *newDate;
    return copy;
}
