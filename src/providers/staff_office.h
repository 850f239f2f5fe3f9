#pragma once

// The one door for the staff screens' writes: members, leaves, tasks, holidays and attendance,
// and the few one-off reads those screens make. Each write touches one row; what shows it follows
// the change feed, so a write here needs to know no reader. The writes take what the user entered
// and make the stored record from it (ids, times from the scope's clock, trimmed texts, the stored
// record's other fields). Made once per scope: scope.extension<StaffOffice>().

#include "data/models/holiday.h"
#include "data/models/staff.h"
#include "data/models/staff_attendance.h"
#include "data/models/staff_leave.h"
#include "data/models/staff_task.h"
#include "data/repositories/staff_attendance_repository.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QList>
#include <QString>
#include <optional>

class ProviderScope;
class StaffProviders;

// What the staff editor holds at "Save".
struct StaffEntry {
    QString name;
    QString phone;
    QString email;
    QString address; // as the box holds it: a stored text shown cut and left alone stays whole
    QString notes;   // as address
    QString role;
    QString photoPath;
    std::optional<QDateTime> joiningDate;
    QString salary; // as typed; see readSalary
    QList<int> workingDays;
    QList<StaffDocument> documents;
};

// What the leave form holds at "Submit": the member it is for, the kind, both days and a reason.
struct LeaveEntry {
    QString staffId;
    QString staffName;
    LeaveType type = LeaveType::casual;
    QDate from;
    QDate to;
    QString reason;
};

// What the task form holds at "Add" or "Save".
struct TaskEntry {
    QString staffId; // the member a new task is for; an edited task keeps its own
    QString title;
    QString description;
    TaskPriority priority = TaskPriority::medium;
    std::optional<QDate> dueDate;
};

// What the holiday form holds at "Save".
struct HolidayEntry {
    QString name;
    QDate date;
    bool recurringYearly = true;
    QString extraPercent; // as typed; empty, unreadable or not above 0 is no extra pay
    QString notes;
};

// What the mark dialog holds at "Save" for the member's day.
struct AttendanceEntry {
    QString staffId;
    QDate date;
    AttendanceStatus status = AttendanceStatus::present;
    QString checkIn;
    QString checkOut;
    QString notes;
};

class StaffOffice : public QObject {
    Q_OBJECT
public:
    explicit StaffOffice(ProviderScope& scope);

    // The salary a field's text stores: a finite number of 0 or more; anything else gives 0.
    static Money readSalary(const QString& text);

    // The staff list's writes: each settles once the list has read it back.
    QFuture<void> addStaff(StaffEntry entry);
    QFuture<void> editStaff(Staff stored, StaffEntry entry);
    // The member's attendance, leaves and tasks stay.
    QFuture<void> removeStaff(QString staffId);

    // A new pending request under a fresh id.
    QFuture<void> requestLeave(LeaveEntry entry);
    // The leave as shown, approved or rejected: stamped now, everything else as it was loaded.
    QFuture<void> decideLeave(StaffLeave leave, LeaveStatus status);

    // A new pending task of the entry's member.
    QFuture<void> addTask(TaskEntry entry);
    // The stored task with the entry's fields; its member, status and completion time stay.
    QFuture<void> editTask(StaffTask stored, TaskEntry entry);
    // Completed: the completion time is now; any other status empties it.
    QFuture<void> setTaskStatus(QString taskId, TaskStatus status);
    QFuture<void> removeTask(QString taskId);

    QFuture<void> addHoliday(HolidayEntry entry);
    // Keeps the stored holiday's id and creation time.
    QFuture<void> editHoliday(Holiday stored, HolidayEntry entry);
    QFuture<void> removeHoliday(QString holidayId);

    // The member's day: a new row, or the day's row rewritten.
    QFuture<void> markAttendance(AttendanceEntry entry);

    // What the member's day holds as stored now; none when it is unmarked.
    QFuture<std::optional<StaffAttendance>> attendanceOn(QString staffId, QDate date);
    // The month's counts per status, for the pay slip.
    QFuture<AttendanceSummary> monthSummary(QString staffId, int year, int month);

private:
    // A new record when stored is none, else the stored one with the entry's values.
    Staff staffFrom(const StaffEntry& entry, const std::optional<Staff>& stored) const;
    StaffTask taskFrom(const TaskEntry& entry, const std::optional<StaffTask>& stored) const;
    Holiday holidayFrom(const HolidayEntry& entry, const std::optional<Holiday>& stored) const;

    ProviderScope& scope;
    StaffProviders& providers;
};
