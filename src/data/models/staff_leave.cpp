/*
 * Converts a staff_leaves row to a StaffLeave and back, and counts its days. fromValues reads the
 * eleven columns through a RowReader by the positions of the Column enum, which must follow the
 * order of columns(). toMap writes them back with both dates as date text and the type and status
 * as their stored texts.
 */
#include "data/models/staff_leave.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"
#include "data/models/stamped_copy.h"

namespace {

enum Column { cId, cStaffId, cStaffName, cFromDate, cToDate, cLeaveType, cStatus, cReason, cNotes, cCreatedAt, cUpdatedAt };

} // namespace

const QStringList& StaffLeave::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("staff_id"), QStringLiteral("staff_name"), QStringLiteral("from_date"),
        QStringLiteral("to_date"), QStringLiteral("leave_type"), QStringLiteral("status"), QStringLiteral("reason"),
        QStringLiteral("notes"), QStringLiteral("created_at"), QStringLiteral("updated_at"),
    };
    return names;
}

StaffLeave StaffLeave::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

StaffLeave StaffLeave::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    StaffLeave l;
    l.id = r.text(cId);
    l.staffId = r.text(cStaffId);
    l.staffName = r.optionalText(cStaffName);
    l.fromDate = r.date(cFromDate);
    l.toDate = r.date(cToDate);
    // Unknown or missing texts read as other and pending, the same values a new leave starts with.
    l.leaveType = leaveTypeFromText(r.optionalText(cLeaveType));
    l.status = leaveStatusFromText(r.optionalText(cStatus));
    l.reason = r.optionalText(cReason);
    l.notes = r.optionalText(cNotes);
    l.createdAt = r.time(cCreatedAt);
    l.updatedAt = r.time(cUpdatedAt);
    l.unreadableColumns = r.takeUnreadableColumns();
    return l;
}

QVariantMap StaffLeave::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cStaffId], staffId },
        { c[cStaffName], staffName },
        { c[cFromDate], TimeText::toDateText(fromDate) },
        { c[cToDate], TimeText::toDateText(toDate) },
        { c[cLeaveType], toText(leaveType) },
        { c[cStatus], toText(status) },
        { c[cReason], reason },
        { c[cNotes], notes },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
    });
}

// The status is applied after stampedCopy, so one call can both stamp an update and approve or
// reject the leave.
StaffLeave StaffLeave::copyWith(const QDateTime& newUpdatedAt, std::optional<QString> newId,
                                std::optional<QDateTime> newCreatedAt, std::optional<LeaveStatus> newStatus) const
{
    StaffLeave copy = stampedCopy(*this, newId, newCreatedAt, newUpdatedAt);
    if (newStatus)
        copy.status = *newStatus;
    return copy;
}

int StaffLeave::days() const
{
    // daysTo counts the gap, and the +1 counts the first day too. A leave from the 3rd to the 5th
    // gives 2 + 1 = 3, a single day gives 1, and a last day one before the first gives 0. Qt's
    // daysTo gives 0 when either date is invalid, so such a leave counts as 1.
    return int(fromDate.daysTo(toDate)) + 1;
}
