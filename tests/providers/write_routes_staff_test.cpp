// The staff screens' writes, each done through StaffOffice.
#include "providers/write_routes.h"

#include "providers/provider_scope.h"
#include "providers/staff_office.h"
#include "providers/staff_providers.h"

namespace {

// Shorthand for the StaffOffice extension that every staff write goes through.
StaffOffice& office(WriteRoutesTest& t)
{
    return t.providers().extension<StaffOffice>();
}

Staff seededMember(WriteRoutesTest& t)
{
    // Reads the first member from the staff provider's current state, so the provider must already
    // hold its value when the write runs.
    return t.providers().extension<StaffProviders>().staffProvider().state().value->first();
}

StaffTask seededTask(WriteRoutesTest& t)
{
    // The tasks provider is keyed by staff id: at(t.staffId) selects the seeded member's tasks,
    // and the first of them is taken.
    return t.providers().extension<StaffProviders>().staffTasksProvider().at(t.staffId).state().value->first();
}

// Leave writes must reach both the per-member leave list and the year's leaves.
const std::set<std::string> leaveReaders = { "staffLeaves", "staffYearLeaves" };
// Holiday writes must reach both the holiday list and the year's holidays.
const std::set<std::string> holidayReaders = { "holidays", "holidaysOfYear" };
// Attendance must reach both the day view and the month view.
const std::set<std::string> attendanceReaders = { "staffAttendance", "staffMonthAttendance" };

std::vector<WriteRoute> staffWrites()
{
    return {
        { "staff added",
          [](WriteRoutesTest& t) {
              // A new member with only a name; the expected reach is just the staff list.
              StaffEntry member;
              member.name = "Asha";
              return office(t).addStaff(member);
          },
          { "staff" } },
        { "staff edited",
          [](WriteRoutesTest& t) {
              // Keeps the stored name and adds a phone, so the edit differs from the stored member
              // only in that field.
              const Staff stored = seededMember(t);
              StaffEntry member;
              member.name = stored.name;
              member.phone = "9800000000";
              return office(t).editStaff(stored, member);
          },
          { "staff" } },
        { "staff removed", [](WriteRoutesTest& t) { return office(t).removeStaff(t.staffId); }, { "staff" } },
        { "leave requested",
          [](WriteRoutesTest& t) {
              // A one-day leave on 2 Apr 2024 for the seeded member, with from and to set
              // together.
              LeaveEntry leave;
              leave.staffId = t.staffId;
              leave.from = leave.to = QDate(2024, 4, 2);
              return office(t).requestLeave(leave);
          },
          leaveReaders },
        { "leave approved",
          [](WriteRoutesTest& t) {
              // The leave to approve comes from the member's leave provider, so that provider must
              // already be loaded.
              const StaffLeave leave =
                  t.providers().extension<StaffProviders>().staffLeavesProvider().at(t.staffId).state().value->first();
              return office(t).decideLeave(leave, LeaveStatus::approved);
          },
          leaveReaders },
        { "task added",
          [](WriteRoutesTest& t) {
              // A task for the seeded member; only its leave and holiday readers are absent from
              // the expected reach.
              TaskEntry task;
              task.staffId = t.staffId;
              task.title = "Dust shelves";
              return office(t).addTask(task);
          },
          { "staffTasks" } },
        { "task edited",
          [](WriteRoutesTest& t) {
              // Only the title is set; the entry's staffId stays empty while the stored task is
              // passed alongside.
              TaskEntry task;
              task.title = "Count all stock";
              return office(t).editTask(seededTask(t), task);
          },
          { "staffTasks" } },
        { "task completed",
          [](WriteRoutesTest& t) { return office(t).setTaskStatus(t.taskId, TaskStatus::completed); },
          { "staffTasks" } },
        { "task removed", [](WriteRoutesTest& t) { return office(t).removeTask(t.taskId); }, { "staffTasks" } },
        { "holiday added",
          [](WriteRoutesTest& t) {
              // A holiday on 1 Nov 2024.
              HolidayEntry holiday;
              holiday.name = "Diwali";
              holiday.date = QDate(2024, 11, 1);
              return office(t).addHoliday(holiday);
          },
          holidayReaders },
        { "holiday edited",
          [](WriteRoutesTest& t) {
              // Takes the first holiday from the provider's current state and keeps its name and
              // date; only the extra percent, '50', changes.
              const Holiday stored = t.providers().extension<StaffProviders>().holidaysProvider().state().value->first();
              HolidayEntry holiday;
              holiday.name = stored.name;
              holiday.date = stored.date;
              holiday.extraPercent = "50";
              return office(t).editHoliday(stored, holiday);
          },
          holidayReaders },
        { "holiday removed", [](WriteRoutesTest& t) { return office(t).removeHoliday(t.holidayId); }, holidayReaders },
        { "attendance marked",
          [](WriteRoutesTest& t) {
              // A half day on 14 Mar 2024 for the seeded member.
              AttendanceEntry day;
              day.staffId = t.staffId;
              day.date = QDate(2024, 3, 14);
              day.status = AttendanceStatus::halfDay;
              return office(t).markAttendance(day);
          },
          attendanceReaders },
    };
}

} // namespace

// Registers the staff writes under the 'Staff' prefix, with names made by writeRouteName.
INSTANTIATE_TEST_SUITE_P(Staff, WriteRoutesTest, testing::ValuesIn(staffWrites()), writeRouteName);
