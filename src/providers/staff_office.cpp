/*
 * Turns what the staff screens hold into stored records and passes each to one repository or to
 * the staff list notifier. The staffFrom, taskFrom and holidayFrom helpers build records both for
 * adding (stored is none) and for editing. They take times from the scope's clock and trim the
 * texts. Staff writes go through StaffNotifier, so their futures settle after the list reloads.
 * Leave, task, holiday and attendance writes go straight to the repositories from StaffProviders.
 */
#include "providers/staff_office.h"

#include "core/utils/money.h"
#include "core/utils/shown_text.h"
#include "data/repositories/holiday_repository.h"
#include "data/repositories/staff_leave_repository.h"
#include "data/repositories/staff_task_repository.h"
#include "providers/provider_scope.h"
#include "providers/staff_providers.h"

#include <QUuid>

StaffOffice::StaffOffice(ProviderScope& scope)
    : scope(scope)
    , providers(scope.extension<StaffProviders>())
{
}

Money StaffOffice::readSalary(const QString& text)
{
    const std::optional<Money> value = Money::fromText(text.trimmed());
    // A text that cannot be read, or that is read as below zero, stores 0; for example, -50 gives
    // 0.
    return value && *value >= Money() ? *value : Money();
}

Staff StaffOffice::staffFrom(const StaffEntry& entry, const std::optional<Staff>& stored) const
{
    const QDateTime now = scope.clock()();
    Staff staff;
    // A new member gets a fresh UUID text without braces; an edit keeps the stored id.
    staff.id = stored ? stored->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    staff.name = entry.name.trimmed();
    staff.phone = entry.phone.trimmed();
    staff.email = entry.email.trimmed();
    // With no stored member an empty text is passed as the stored value.
    staff.address = storedUnlessEdited(stored ? stored->address : QString(), entry.address).trimmed();
    staff.notes = storedUnlessEdited(stored ? stored->notes : QString(), entry.notes).trimmed();
    staff.role = entry.role;
    staff.photoPath = entry.photoPath;
    staff.joiningDate = entry.joiningDate;
    staff.salary = readSalary(entry.salary);
    staff.workingDays = entry.workingDays;
    staff.documents = entry.documents;
    staff.createdAt = stored ? stored->createdAt : now;
    staff.updatedAt = now;
    return staff;
}

QFuture<void> StaffOffice::addStaff(StaffEntry entry)
{
    return providers.staffProvider().add(staffFrom(entry, std::nullopt));
}

QFuture<void> StaffOffice::editStaff(Staff stored, StaffEntry entry)
{
    return providers.staffProvider().edit(staffFrom(entry, stored));
}

QFuture<void> StaffOffice::removeStaff(QString staffId)
{
    return providers.staffProvider().remove(std::move(staffId));
}

QFuture<void> StaffOffice::requestLeave(LeaveEntry entry)
{
    StaffLeave leave;
    leave.staffId = entry.staffId;
    leave.staffName = entry.staffName;
    leave.fromDate = entry.from;
    leave.toDate = entry.to;
    leave.leaveType = entry.type;
    leave.status = LeaveStatus::pending;
    leave.reason = entry.reason.trimmed();
    // Both times share one clock read, so a new request starts with equal creation and change
    // times.
    leave.createdAt = leave.updatedAt = scope.clock()();
    return providers.staffLeaveRepository().insert(std::move(leave));
}

QFuture<void> StaffOffice::decideLeave(StaffLeave leave, LeaveStatus status)
{
    // The leave is stamped with one clock read; the rest of the record comes from the leave as
    // passed in.
    return providers.staffLeaveRepository().update(leave.copyWith(scope.clock()(), std::nullopt, std::nullopt, status));
}

StaffTask StaffOffice::taskFrom(const TaskEntry& entry, const std::optional<StaffTask>& stored) const
{
    const QDateTime now = scope.clock()();
    StaffTask task;
    if (stored) {
        // An edit starts from the whole stored task, so its member, status and creation time carry
        // over and entry.staffId is ignored.
        task = *stored;
    } else {
        task.staffId = entry.staffId;
        task.status = TaskStatus::pending;
        task.createdAt = now;
    }
    task.title = entry.title.trimmed();
    task.description = entry.description.trimmed();
    task.priority = entry.priority;
    // Set whole: an edit may take the due day away.
    task.dueDate = entry.dueDate;
    task.updatedAt = now;
    return task;
}

QFuture<void> StaffOffice::addTask(TaskEntry entry)
{
    // The insert's future is converted to QFuture<void>, so callers see only completion or
    // failure.
    return QFuture<void>(providers.staffTaskRepository().insert(taskFrom(entry, std::nullopt)));
}

QFuture<void> StaffOffice::editTask(StaffTask stored, TaskEntry entry)
{
    return providers.staffTaskRepository().update(taskFrom(entry, stored));
}

QFuture<void> StaffOffice::setTaskStatus(QString taskId, TaskStatus status)
{
    return providers.staffTaskRepository().updateStatus(std::move(taskId), status);
}

QFuture<void> StaffOffice::removeTask(QString taskId)
{
    return providers.staffTaskRepository().remove(std::move(taskId));
}

Holiday StaffOffice::holidayFrom(const HolidayEntry& entry, const std::optional<Holiday>& stored) const
{
    Holiday holiday;
    // A new holiday goes to the insert with an empty id.
    holiday.id = stored ? stored->id : QString();
    holiday.name = entry.name.trimmed();
    holiday.date = entry.date;
    holiday.isRecurringYearly = entry.recurringYearly;
    const std::optional<double> percent = Money::parse(entry.extraPercent.trimmed());
    // The percent must parse and be above zero, or it stores 0; for example, a text read as -3
    // gives 0.
    holiday.overtimePercent = percent && *percent > 0 ? *percent : 0.0;
    holiday.notes = entry.notes.trimmed();
    holiday.createdAt = stored ? stored->createdAt : scope.clock()();
    return holiday;
}

QFuture<void> StaffOffice::addHoliday(HolidayEntry entry)
{
    return providers.holidayRepository().insert(holidayFrom(entry, std::nullopt));
}

QFuture<void> StaffOffice::editHoliday(Holiday stored, HolidayEntry entry)
{
    return providers.holidayRepository().update(holidayFrom(entry, stored));
}

QFuture<void> StaffOffice::removeHoliday(QString holidayId)
{
    return providers.holidayRepository().remove(std::move(holidayId));
}

QFuture<void> StaffOffice::markAttendance(AttendanceEntry entry)
{
    StaffAttendance day;
    day.staffId = entry.staffId;
    day.date = entry.date;
    day.status = entry.status;
    day.checkIn = entry.checkIn.trimmed();
    day.checkOut = entry.checkOut.trimmed();
    day.notes = entry.notes.trimmed();
    // Only a creation time is set; whether the day's existing row is replaced is left to upsert.
    day.createdAt = scope.clock()();
    return providers.staffAttendanceRepository().upsert(std::move(day));
}

QFuture<std::optional<StaffAttendance>> StaffOffice::attendanceOn(QString staffId, QDate date)
{
    // A one-off read straight from the repository, not a provider, so it shows the store as it is
    // at the call.
    return providers.staffAttendanceRepository().getAttendanceForDate(std::move(staffId), date);
}

QFuture<AttendanceSummary> StaffOffice::monthSummary(QString staffId, int year, int month)
{
    return providers.staffAttendanceRepository().getMonthSummary(std::move(staffId), year, month);
}
