#pragma once

#include <QString>

// The stored enumerations of staff management. A text that is no stored text exactly (letter
// case counts), and a missing value, reads as the fallback named beside each.
enum class AttendanceStatus { present, absent, halfDay, leave, holiday }; // "half_day"; fallback present
enum class LeaveType { casual, sick, earned, unpaid, other };             // fallback other
enum class LeaveStatus { pending, approved, rejected };                   // fallback pending
enum class TaskStatus { pending, inProgress, completed };                 // "in_progress"; fallback pending
enum class TaskPriority { low, medium, high };                            // fallback medium

QString toText(AttendanceStatus status);
QString toText(LeaveType type);
QString toText(LeaveStatus status);
QString toText(TaskStatus status);
QString toText(TaskPriority priority);

AttendanceStatus attendanceStatusFromText(const QString& text);
LeaveType leaveTypeFromText(const QString& text);
LeaveStatus leaveStatusFromText(const QString& text);
TaskStatus taskStatusFromText(const QString& text);
TaskPriority taskPriorityFromText(const QString& text);
