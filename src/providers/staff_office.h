#pragma once

// The one door for the staff screens' writes: members, leaves, tasks, holidays and attendance,
// and the few one-off reads those screens make. Each write touches one row; what shows it follows
// the change feed, so a write here needs to know no reader. Made once per scope:
// scope.extension<StaffOffice>().

#include "data/models/holiday.h"
#include "data/models/staff.h"
#include "data/models/staff_attendance.h"
#include "data/models/staff_leave.h"
#include "data/models/staff_task.h"
#include "data/repositories/staff_attendance_repository.h"

#include <QDate>
#include <QFuture>
#include <QObject>
#include <QString>
#include <optional>

class ProviderScope;
class StaffProviders;

class StaffOffice : public QObject {
    Q_OBJECT
public:
    explicit StaffOffice(ProviderScope& scope);

    // The staff list's writes: each settles once the list has read it back.
    QFuture<void> addStaff(Staff staff);
    QFuture<void> editStaff(Staff staff);
    // The member's attendance, leaves and tasks stay.
    QFuture<void> removeStaff(QString staffId);

    // A new request under a fresh id.
    QFuture<void> requestLeave(StaffLeave leave);
    // The leave as shown, approved or rejected: stamped now, everything else as it was loaded.
    QFuture<void> decideLeave(StaffLeave leave, LeaveStatus status);

    QFuture<void> addTask(StaffTask task);
    QFuture<void> editTask(StaffTask task);
    // Completed: the completion time is now; any other status empties it.
    QFuture<void> setTaskStatus(QString taskId, TaskStatus status);
    QFuture<void> removeTask(QString taskId);

    QFuture<void> addHoliday(Holiday holiday);
    QFuture<void> editHoliday(Holiday holiday);
    QFuture<void> removeHoliday(QString holidayId);

    // The member's day: a new row, or the day's row rewritten.
    QFuture<void> markAttendance(StaffAttendance attendance);

    // What the member's day holds as stored now; none when it is unmarked.
    QFuture<std::optional<StaffAttendance>> attendanceOn(QString staffId, QDate date);
    // The month's counts per status, for the pay slip.
    QFuture<AttendanceSummary> monthSummary(QString staffId, int year, int month);

private:
    ProviderScope& scope;
    StaffProviders& providers;
};
