#pragma once

// The state of the staff screens: the staff repositories, the staff list with its writes (both
// the staff office's alone), the holidays and, per staff member, attendance, leaves and tasks.
// Each reader follows the tables it reads through the change feed; the screens write through
// StaffOffice. Made once per scope through ProviderScope::extension<StaffProviders>().

#include "core/state/family_provider.h"
#include "core/state/loaded_provider.h"
#include "core/state/plain_provider.h"
#include "data/models/holiday.h"
#include "data/models/staff.h"
#include "data/models/staff_attendance.h"
#include "data/models/staff_leave.h"
#include "data/models/staff_task.h"

#include <QList>
#include <QString>
#include <tuple>

class HolidayRepository;
class ProviderScope;
class StaffAttendanceRepository;
class StaffLeaveRepository;
class StaffRepository;
class StaffTaskRepository;

// Every staff member by name. A write's future settles once the list has read the write back; a
// failed write reaches the caller and leaves the list as it was.
class StaffNotifier : public ListNotifier<Staff> {
public:
    explicit StaffNotifier(PlainProvider<StaffRepository>& repository, QObject* parent = nullptr);

private:
    // The writes are the staff office's (providers/staff_office.h), a screen's only way to them.
    friend class StaffOffice;
    friend struct ScopeInternals;

    QFuture<void> add(Staff staff);
    QFuture<void> edit(Staff staff);
    QFuture<void> remove(QString staffId);

    PlainProvider<StaffRepository>& repository;
};

// The key of a member's month of attendance.
struct StaffMonth {
    QString staffId;
    int year = 0;
    int month = 0;

    bool operator<(const StaffMonth& other) const
    {
        return std::tie(staffId, year, month) < std::tie(other.staffId, other.year, other.month);
    }
};

// The key of a member's leaves of one year.
struct StaffYear {
    QString staffId;
    int year = 0;

    bool operator<(const StaffYear& other) const { return std::tie(staffId, year) < std::tie(other.staffId, other.year); }
};

class StaffProviders {
public:
    explicit StaffProviders(ProviderScope& scope);
    ~StaffProviders();

    StaffNotifier& staffProvider() { return staff; }
    // Every holiday by date.
    LoadedProvider<QList<Holiday>>& holidaysProvider() { return holidays; }
    // The holidays of a year, yearly ones moved into it.
    FamilyProvider<int, QList<Holiday>>& holidaysByYearProvider() { return holidaysByYear; }
    // Per staff id: every day recorded, newest first.
    FamilyProvider<QString, QList<StaffAttendance>>& staffAttendanceProvider() { return attendance; }
    // Per member and month: the days recorded in that month, newest first (what the attendance
    // page draws, whatever the length of the member's history).
    FamilyProvider<StaffMonth, QList<StaffAttendance>>& staffMonthAttendanceProvider() { return monthAttendance; }
    // Per staff id: the leaves that begin in the year of the scope's clock when loaded.
    FamilyProvider<QString, QList<StaffLeave>>& staffLeavesProvider() { return leaves; }
    // Per member and year: the leaves that begin in that year (what the performance page reads).
    FamilyProvider<StaffYear, QList<StaffLeave>>& staffYearLeavesProvider() { return yearLeaves; }
    // Per staff id: the tasks, newest first.
    FamilyProvider<QString, QList<StaffTask>>& staffTasksProvider() { return tasks; }

private:
    // The staff office writes through the repositories; the screens see only the providers.
    friend class StaffOffice;
    friend struct ScopeInternals;

    // The repository providers: each made once over the scope's database helper and clock.
    StaffRepository& staffRepository();
    StaffAttendanceRepository& staffAttendanceRepository();
    StaffLeaveRepository& staffLeaveRepository();
    StaffTaskRepository& staffTaskRepository();
    HolidayRepository& holidayRepository();
    PlainProvider<StaffRepository> staffRepositoryProvider;
    PlainProvider<StaffAttendanceRepository> staffAttendanceRepositoryProvider;
    PlainProvider<StaffLeaveRepository> staffLeaveRepositoryProvider;
    PlainProvider<StaffTaskRepository> staffTaskRepositoryProvider;
    PlainProvider<HolidayRepository> holidayRepositoryProvider;

    StaffNotifier staff;
    LoadedProvider<QList<Holiday>> holidays;
    FamilyProvider<int, QList<Holiday>> holidaysByYear;
    FamilyProvider<QString, QList<StaffAttendance>> attendance;
    FamilyProvider<StaffMonth, QList<StaffAttendance>> monthAttendance;
    FamilyProvider<QString, QList<StaffLeave>> leaves;
    FamilyProvider<StaffYear, QList<StaffLeave>> yearLeaves;
    FamilyProvider<QString, QList<StaffTask>> tasks;
};
