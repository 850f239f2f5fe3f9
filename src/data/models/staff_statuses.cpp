/*
 * Maps each staff enumeration to the text stored in its column and back. Each toText switches over
 * every enumerator of its enum. Each FromText function hands enumFromText its text, the list of
 * its enum's values and a fallback.
 */
#include "data/models/staff_statuses.h"

#include "data/models/enum_text.h"

QString toText(AttendanceStatus status)
{
    switch (status) {
    case AttendanceStatus::present: return QStringLiteral("present");
    case AttendanceStatus::absent: return QStringLiteral("absent");
    // Two-word values are stored with an underscore: halfDay as half_day, and inProgress likewise
    // as in_progress.
    case AttendanceStatus::halfDay: return QStringLiteral("half_day");
    case AttendanceStatus::leave: return QStringLiteral("leave");
    case AttendanceStatus::holiday: return QStringLiteral("holiday");
    }
    // Reached only for a value outside the enumerators, such as an integer cast to the enum, and
    // it writes the fallback text.
    return QStringLiteral("present");
}

QString toText(LeaveType type)
{
    switch (type) {
    case LeaveType::casual: return QStringLiteral("casual");
    case LeaveType::sick: return QStringLiteral("sick");
    case LeaveType::earned: return QStringLiteral("earned");
    case LeaveType::unpaid: return QStringLiteral("unpaid");
    case LeaveType::other: return QStringLiteral("other");
    }
    return QStringLiteral("other");
}

QString toText(LeaveStatus status)
{
    switch (status) {
    case LeaveStatus::pending: return QStringLiteral("pending");
    case LeaveStatus::approved: return QStringLiteral("approved");
    case LeaveStatus::rejected: return QStringLiteral("rejected");
    }
    return QStringLiteral("pending");
}

QString toText(TaskStatus status)
{
    switch (status) {
    case TaskStatus::pending: return QStringLiteral("pending");
    case TaskStatus::inProgress: return QStringLiteral("in_progress");
    case TaskStatus::completed: return QStringLiteral("completed");
    }
    return QStringLiteral("pending");
}

QString toText(TaskPriority priority)
{
    switch (priority) {
    case TaskPriority::low: return QStringLiteral("low");
    case TaskPriority::medium: return QStringLiteral("medium");
    case TaskPriority::high: return QStringLiteral("high");
    }
    return QStringLiteral("medium");
}

AttendanceStatus attendanceStatusFromText(const QString& text)
{
    using S = AttendanceStatus;
    // The candidate list names all five enumerators. The last argument, present, is the value for
    // a text that matches none of them.
    return enumFromText(text, { S::present, S::absent, S::halfDay, S::leave, S::holiday }, S::present);
}

LeaveType leaveTypeFromText(const QString& text)
{
    using T = LeaveType;
    // other is both the fallback and a stored value, so once read, an unknown type cannot be told
    // apart from a true other.
    return enumFromText(text, { T::casual, T::sick, T::earned, T::unpaid, T::other }, T::other);
}

LeaveStatus leaveStatusFromText(const QString& text)
{
    using S = LeaveStatus;
    return enumFromText(text, { S::pending, S::approved, S::rejected }, S::pending);
}

TaskStatus taskStatusFromText(const QString& text)
{
    using S = TaskStatus;
    return enumFromText(text, { S::pending, S::inProgress, S::completed }, S::pending);
}

TaskPriority taskPriorityFromText(const QString& text)
{
    using P = TaskPriority;
    // The fallback medium is also the default of a new StaffTask, so an unreadable priority looks
    // the same as one never set.
    return enumFromText(text, { P::low, P::medium, P::high }, P::medium);
}
