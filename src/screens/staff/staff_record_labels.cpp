/*
 * Maps each leave type, leave status, task status and task priority to its display label and its
 * StaffLook colour, one switch per pair, and spells out day counts. Every listed enum value
 * returns from inside its switch.
 */
#include "screens/staff/staff_record_labels.h"

#include "screens/staff/staff_look.h"

namespace StaffRecordLabels {

QString label(LeaveType type)
{
    switch (type) {
    case LeaveType::casual: return QStringLiteral("Casual");
    case LeaveType::sick: return QStringLiteral("Sick");
    case LeaveType::earned: return QStringLiteral("Earned");
    case LeaveType::unpaid: return QStringLiteral("Unpaid");
    case LeaveType::other: return QStringLiteral("Other");
    }
    // Reached only for a value outside the listed cases, and the caller then gets an empty string.
    return {};
}

QColor color(LeaveType type)
{
    switch (type) {
    case LeaveType::casual: return StaffLook::leaveStatus();
    // Sick leave shares the bad-status colour with rejected leave and with the rejected status
    // below.
    case LeaveType::sick: return StaffLook::badStatus();
    case LeaveType::earned: return StaffLook::goodStatus();
    case LeaveType::unpaid: return StaffLook::cancelledStatus();
    case LeaveType::other: return StaffLook::holidayStatus();
    }
    // A default QColor, which is invalid, for a value outside the listed cases.
    return {};
}

QString label(LeaveStatus status)
{
    switch (status) {
    case LeaveStatus::pending: return QStringLiteral("Pending");
    case LeaveStatus::approved: return QStringLiteral("Approved");
    case LeaveStatus::rejected: return QStringLiteral("Rejected");
    }
    return {};
}

QColor color(LeaveStatus status)
{
    switch (status) {
    case LeaveStatus::pending: return StaffLook::pendingStatus();
    case LeaveStatus::approved: return StaffLook::goodStatus();
    case LeaveStatus::rejected: return StaffLook::badStatus();
    }
    return {};
}

QString label(TaskStatus status)
{
    switch (status) {
    case TaskStatus::pending: return QStringLiteral("Pending");
    case TaskStatus::inProgress: return QStringLiteral("In Progress");
    case TaskStatus::completed: return QStringLiteral("Completed");
    }
    return {};
}

// Built from label, so renaming a status also renames its menu entry.
QString markLabel(TaskStatus status)
{
    return QStringLiteral("Mark ") + label(status);
}

QColor color(TaskStatus status)
{
    switch (status) {
    case TaskStatus::pending: return StaffLook::pendingStatus();
    // In-progress tasks take the brand colour rather than a status colour, which sets them apart
    // from pending and completed.
    case TaskStatus::inProgress: return StaffLook::brand();
    case TaskStatus::completed: return StaffLook::goodStatus();
    }
    return {};
}

QString label(TaskPriority priority)
{
    switch (priority) {
    case TaskPriority::low: return QStringLiteral("Low");
    case TaskPriority::medium: return QStringLiteral("Medium");
    case TaskPriority::high: return QStringLiteral("High");
    }
    return {};
}

QColor color(TaskPriority priority)
{
    switch (priority) {
    case TaskPriority::low: return StaffLook::goodStatus();
    case TaskPriority::medium: return StaffLook::pendingStatus();
    // High priority takes the destructive colour, the same one used for remove and delete
    // confirmations.
    case TaskPriority::high: return StaffLook::destructive();
    }
    return {};
}

QString dayCount(int days)
{
    // Only exactly 1 takes the singular: 0 gives "0 days" and 2 gives "2 days".
    return QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

} // namespace StaffRecordLabels
