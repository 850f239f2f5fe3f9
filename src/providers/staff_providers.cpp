/*
 * Wires the staff state of one scope: five repository providers over the scope's database and
 * clock, then the staff list and the holiday, attendance, leave and task readers that load through
 * them. Each reader is registered with the change feed under the table it reads, so a write to
 * that table reloads it. The staff list's own writes also reload the list before their futures
 * settle.
 */
#include "providers/staff_providers.h"

#include "data/repositories/holiday_repository.h"
#include "data/repositories/staff_attendance_repository.h"
#include "data/repositories/staff_leave_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/staff_task_repository.h"
#include "providers/change_feed.h"
#include "providers/provider_scope.h"

StaffNotifier::StaffNotifier(PlainProvider<StaffRepository>& repository, QObject* parent)
    : ListNotifier<Staff>([&repository] { return repository->getAllStaff(); }, parent)
    , repository(repository)
{
}

QFuture<void> StaffNotifier::add(Staff staff)
{
    // reloadAfter ties the list's reload to the insert, so a failed insert reaches the caller
    // without touching the list.
    return reloadAfter(repository->insertStaff(std::move(staff)));
}

QFuture<void> StaffNotifier::edit(Staff staff)
{
    return reloadAfter(repository->updateStaff(std::move(staff)));
}

QFuture<void> StaffNotifier::remove(QString staffId)
{
    return reloadAfter(repository->deleteStaff(std::move(staffId)));
}

// Members are built in declaration order, so the repository providers exist before the readers
// whose loaders capture this to reach them.
StaffProviders::StaffProviders(ProviderScope& scope)
    : staffRepositoryProvider([&scope] { return std::make_unique<StaffRepository>(scope.database(), scope.clock()); })
    , staffAttendanceRepositoryProvider(
          [&scope] { return std::make_unique<StaffAttendanceRepository>(scope.database(), scope.clock()); })
    , staffLeaveRepositoryProvider(
          [&scope] { return std::make_unique<StaffLeaveRepository>(scope.database(), scope.clock()); })
    , staffTaskRepositoryProvider(
          [&scope] { return std::make_unique<StaffTaskRepository>(scope.database(), scope.clock()); })
    , holidayRepositoryProvider([&scope] { return std::make_unique<HolidayRepository>(scope.database(), scope.clock()); })
    , staff(staffRepositoryProvider)
    , holidays([this] { return holidayRepository().getAllHolidays(); })
    , holidaysByYear([this](const int& year) { return holidayRepository().getHolidaysForYear(year); })
    , attendance([this](const QString& staffId) { return staffAttendanceRepository().getAttendanceForStaff(staffId); })
    , monthAttendance([this](const StaffMonth& key) {
        // The key's year and month go to the repository as one Month, so month 3 of a key reads
        // only that member's days in that year's third month.
        return staffAttendanceRepository().getAttendanceForStaff(key.staffId,
                                                                 StaffAttendanceRepository::Month { key.year, key.month });
    })
    , leaves([this, &scope](const QString& staffId) {
        // The year comes from the clock in local time at each load, so a reload after the year
        // turns reads the new year's leaves.
        return staffLeaveRepository().getLeavesForStaff(staffId, scope.clock()().toLocalTime().date().year());
    })
    , yearLeaves([this](const StaffYear& key) { return staffLeaveRepository().getLeavesForStaff(key.staffId, key.year); })
    , tasks([this](const QString& staffId) { return staffTaskRepository().getTasksForStaff(staffId); })
{
    // Each reads one table; a member's removal leaves the rows of the others as they are.
    ChangeFeed& feed = scope.changes();
    feed.reloads(staff, { QStringLiteral("staff") });
    feed.reloads(holidays, { QStringLiteral("holidays") });
    // Both holiday readers follow the holidays table, so one holiday write reloads the full list
    // and every loaded year.
    feed.reloads(holidaysByYear, { QStringLiteral("holidays") });
    feed.reloads(attendance, { QStringLiteral("staff_attendance") });
    feed.reloads(monthAttendance, { QStringLiteral("staff_attendance") });
    feed.reloads(leaves, { QStringLiteral("staff_leaves") });
    feed.reloads(yearLeaves, { QStringLiteral("staff_leaves") });
    feed.reloads(tasks, { QStringLiteral("staff_tasks") });
}

StaffProviders::~StaffProviders() = default;

// Each accessor returns the repository held by its provider, made over the scope's database and
// clock.
StaffRepository& StaffProviders::staffRepository()
{
    return staffRepositoryProvider.get();
}

StaffAttendanceRepository& StaffProviders::staffAttendanceRepository()
{
    return staffAttendanceRepositoryProvider.get();
}

StaffLeaveRepository& StaffProviders::staffLeaveRepository()
{
    return staffLeaveRepositoryProvider.get();
}

StaffTaskRepository& StaffProviders::staffTaskRepository()
{
    return staffTaskRepositoryProvider.get();
}

HolidayRepository& StaffProviders::holidayRepository()
{
    return holidayRepositoryProvider.get();
}
