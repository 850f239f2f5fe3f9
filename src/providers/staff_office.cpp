#include "providers/staff_office.h"

#include "data/repositories/holiday_repository.h"
#include "data/repositories/staff_leave_repository.h"
#include "data/repositories/staff_task_repository.h"
#include "providers/provider_scope.h"
#include "providers/staff_providers.h"

StaffOffice::StaffOffice(ProviderScope& scope)
    : scope(scope)
    , providers(scope.extension<StaffProviders>())
{
}

QFuture<void> StaffOffice::addStaff(Staff staff)
{
    return providers.staffProvider().add(std::move(staff));
}

QFuture<void> StaffOffice::editStaff(Staff staff)
{
    return providers.staffProvider().edit(std::move(staff));
}

QFuture<void> StaffOffice::removeStaff(QString staffId)
{
    return providers.staffProvider().remove(std::move(staffId));
}

QFuture<void> StaffOffice::requestLeave(StaffLeave leave)
{
    return providers.staffLeaveRepository().insert(std::move(leave));
}

QFuture<void> StaffOffice::decideLeave(StaffLeave leave, LeaveStatus status)
{
    return providers.staffLeaveRepository().update(leave.copyWith(scope.clock()(), std::nullopt, std::nullopt, status));
}

QFuture<void> StaffOffice::addTask(StaffTask task)
{
    return QFuture<void>(providers.staffTaskRepository().insert(std::move(task)));
}

QFuture<void> StaffOffice::editTask(StaffTask task)
{
    return providers.staffTaskRepository().update(std::move(task));
}

QFuture<void> StaffOffice::setTaskStatus(QString taskId, TaskStatus status)
{
    return providers.staffTaskRepository().updateStatus(std::move(taskId), status);
}

QFuture<void> StaffOffice::removeTask(QString taskId)
{
    return providers.staffTaskRepository().remove(std::move(taskId));
}

QFuture<void> StaffOffice::addHoliday(Holiday holiday)
{
    return providers.holidayRepository().insert(std::move(holiday));
}

QFuture<void> StaffOffice::editHoliday(Holiday holiday)
{
    return providers.holidayRepository().update(std::move(holiday));
}

QFuture<void> StaffOffice::removeHoliday(QString holidayId)
{
    return providers.holidayRepository().remove(std::move(holidayId));
}

QFuture<void> StaffOffice::markAttendance(StaffAttendance attendance)
{
    return providers.staffAttendanceRepository().upsert(std::move(attendance));
}

QFuture<std::optional<StaffAttendance>> StaffOffice::attendanceOn(QString staffId, QDate date)
{
    return providers.staffAttendanceRepository().getAttendanceForDate(std::move(staffId), date);
}

QFuture<AttendanceSummary> StaffOffice::monthSummary(QString staffId, int year, int month)
{
    return providers.staffAttendanceRepository().getMonthSummary(std::move(staffId), year, month);
}
