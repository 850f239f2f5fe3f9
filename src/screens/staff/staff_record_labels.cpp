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
    return {};
}

QColor color(LeaveType type)
{
    switch (type) {
    case LeaveType::casual: return StaffLook::lightBlue();
    case LeaveType::sick: return StaffLook::red();
    case LeaveType::earned: return StaffLook::green();
    case LeaveType::unpaid: return StaffLook::grey();
    case LeaveType::other: return StaffLook::purple();
    }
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
    case LeaveStatus::pending: return StaffLook::orange();
    case LeaveStatus::approved: return StaffLook::green();
    case LeaveStatus::rejected: return StaffLook::red();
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

QString markLabel(TaskStatus status)
{
    return QStringLiteral("Mark ") + label(status);
}

QColor color(TaskStatus status)
{
    switch (status) {
    case TaskStatus::pending: return StaffLook::orange();
    case TaskStatus::inProgress: return StaffLook::blue();
    case TaskStatus::completed: return StaffLook::green();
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
    case TaskPriority::low: return StaffLook::green();
    case TaskPriority::medium: return StaffLook::orange();
    case TaskPriority::high: return StaffLook::destructive();
    }
    return {};
}

QString dayCount(int days)
{
    return QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

} // namespace StaffRecordLabels
