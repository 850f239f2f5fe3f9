#pragma once

#include "data/models/staff_statuses.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <array>

// The labels and colours of leave and task statuses, leave types and task priorities, shared by
// the member's leave, task and performance pages.
namespace StaffRecordLabels {

inline constexpr std::array<LeaveType, 5> leaveTypes { LeaveType::casual, LeaveType::sick, LeaveType::earned,
                                                        LeaveType::unpaid, LeaveType::other };
inline constexpr std::array<LeaveStatus, 3> leaveStatuses { LeaveStatus::pending, LeaveStatus::approved,
                                                             LeaveStatus::rejected };
inline constexpr std::array<TaskStatus, 3> taskStatuses { TaskStatus::pending, TaskStatus::inProgress,
                                                           TaskStatus::completed };
inline constexpr std::array<TaskPriority, 3> taskPriorities { TaskPriority::low, TaskPriority::medium, TaskPriority::high };

QString label(LeaveType type);
QColor color(LeaveType type);
QString label(LeaveStatus status);
QColor color(LeaveStatus status);
// The section title ("In Progress") and the menu entry ("Mark In Progress").
QString label(TaskStatus status);
QString markLabel(TaskStatus status);
QColor color(TaskStatus status);
QString label(TaskPriority priority);
QColor color(TaskPriority priority);

// "1 day", "3 days"
QString dayCount(int days);

} // namespace StaffRecordLabels
