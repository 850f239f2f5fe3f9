/*
 * Converts a staff_attendance row to a StaffAttendance and back. It reads the eight columns
 * through a RowReader by the positions of the Column enum, which must follow the order of
 * columns().
 */
#include "data/models/staff_attendance.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"

namespace {

enum Column { cId, cStaffId, cDate, cStatus, cCheckIn, cCheckOut, cNotes, cCreatedAt };

} // namespace

const QStringList& StaffAttendance::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("staff_id"), QStringLiteral("date"), QStringLiteral("status"),
        QStringLiteral("check_in"), QStringLiteral("check_out"), QStringLiteral("notes"), QStringLiteral("created_at"),
    };
    return names;
}

StaffAttendance StaffAttendance::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

StaffAttendance StaffAttendance::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    StaffAttendance a;
    a.id = r.text(cId);
    a.staffId = r.text(cStaffId);
    a.date = r.date(cDate);
    // A missing or unknown status text reads as present, the same value a new record starts with.
    a.status = attendanceStatusFromText(r.optionalText(cStatus));
    a.checkIn = r.optionalText(cCheckIn);
    a.checkOut = r.optionalText(cCheckOut);
    a.notes = r.optionalText(cNotes);
    a.createdAt = r.time(cCreatedAt);
    a.unreadableColumns = r.takeUnreadableColumns();
    return a;
}

// The date is stored as date text only, and the status as the text toText gives for it.
QVariantMap StaffAttendance::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cStaffId], staffId },
        { c[cDate], TimeText::toDateText(date) },
        { c[cStatus], toText(status) },
        { c[cCheckIn], checkIn },
        { c[cCheckOut], checkOut },
        { c[cNotes], notes },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
    });
}

// The id is always replaced, and the creation time only when given. With no update time,
// stampedCopy does not fit here.
StaffAttendance StaffAttendance::copyWith(const QString& newId, std::optional<QDateTime> newCreatedAt) const
{
    StaffAttendance copy = *this;
    copy.id = newId;
    if (newCreatedAt)
        copy.createdAt = *newCreatedAt;
    return copy;
}
