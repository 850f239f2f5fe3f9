/*
 * Tests the loaders of StaffProviders. It covers the staff list reloading after writes made
 * through internals(staff), and the per-key families: leaves per staff member for the clock's
 * year, holidays overall and by year, tasks, and attendance. Fixture data goes straight in through
 * the repositories, waited on with waitForFinished. Values are read with settled and finish from
 * ScopeTest.
 */
#include "providers/staff_providers.h"

#include "data/repositories/holiday_repository.h"
#include "data/repositories/staff_leave_repository.h"
#include "data/repositories/staff_task_repository.h"
#include "providers/provider_scope.h"
#include "support/scope_fixture.h"
#include "support/scope_internals.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class StaffProvidersTest : public ScopeTest {
protected:
    // 30 December 2025 makes 2025 the year leaves are loaded for, until the clock is moved.
    StaffProvidersTest() { clock.set(QDateTime(QDate(2025, 12, 30), QTime(18, 0))); }

    StaffProviders& staff = scope.extension<StaffProviders>();

    // Takes an explicit id so a second insert with the same id can be made to fail.
    static Staff member(const QString& id, const QString& name)
    {
        Staff s;
        s.id = id;
        s.name = name;
        return s;
    }

    void leave(const QDate& from)
    {
        StaffLeave l;
        l.staffId = "s1";
        l.fromDate = from;
        l.toDate = from;
        // Written directly through the repository, so no provider is invalidated by it.
        internals(staff).staffLeaveRepository().insert(l).waitForFinished();
    }
};

TEST_F(StaffProvidersTest, StaffListReloadsAfterEachWriteAndStaysOnFailure)
{
    EXPECT_TRUE(settled(staff.staffProvider()).value->isEmpty());
    ASSERT_TRUE(finish(internals(staff).addStaff(member("s1", "Ravi"))).ok());
    ASSERT_TRUE(finish(internals(staff).addStaff(member("s2", "Asha"))).ok());
    // The list is ordered by name: Asha comes before Ravi although added after.
    EXPECT_EQ(settled(staff.staffProvider()).value->first().name, "Asha");

    // The last entry is Ravi (s1), who becomes Bala and stays after Asha.
    Staff renamed = settled(staff.staffProvider()).value->last();
    renamed.name = "Bala";
    ASSERT_TRUE(finish(internals(staff).editStaff(renamed)).ok());
    EXPECT_EQ(settled(staff.staffProvider()).value->first().name, "Asha");
    EXPECT_EQ(staff.staffProvider().state().value->last().name, "Bala");

    ASSERT_TRUE(finish(internals(staff).removeStaff("s2")).ok());
    EXPECT_EQ(settled(staff.staffProvider()).value->size(), 1);

    const FutureOutcome<void> duplicate = finish(internals(staff).addStaff(member("s1", "Again")));
    EXPECT_FALSE(duplicate.ok());
    QCoreApplication::processEvents();
    // The failed duplicate insert leaves no reload running and the list as it was.
    EXPECT_FALSE(staff.staffProvider().state().reloading);
    EXPECT_EQ(staff.staffProvider().state().value->size(), 1);
}

TEST_F(StaffProvidersTest, LeavesOfTheYearOfTheScopesClockWhenLoaded)
{
    leave(QDate(2025, 12, 29));
    leave(QDate(2026, 1, 2));
    leave(QDate(2026, 1, 5));
    // Of 29 Dec 2025, 2 Jan 2026 and 5 Jan 2026, only the first falls in 2025.
    EXPECT_EQ(settled(staff.staffLeavesProvider()("s1")).value->size(), 1);
    EXPECT_TRUE(settled(staff.staffLeavesProvider()("nobody")).value->isEmpty());

    // A value loaded in December stays until it is invalidated.
    clock.set(QDateTime(QDate(2026, 1, 6), QTime(9, 0)));
    EXPECT_EQ(settled(staff.staffLeavesProvider()("s1")).value->size(), 1);
    staff.staffLeavesProvider().invalidate("s1");
    // Reloaded with the clock now in 2026, the two January leaves count.
    EXPECT_EQ(settled(staff.staffLeavesProvider()("s1")).value->size(), 2);
}

TEST_F(StaffProvidersTest, FamiliesLoadPerKey)
{
    Holiday yearly;
    yearly.name = "Independence Day";
    yearly.date = QDate(2020, 8, 15);
    internals(staff).holidayRepository().insert(yearly).waitForFinished();
    Holiday once = yearly;
    once.name = "Election";
    once.date = QDate(2026, 4, 1);
    once.isRecurringYearly = false;
    internals(staff).holidayRepository().insert(once).waitForFinished();

    EXPECT_EQ(settled(staff.holidaysProvider()).value->size(), 2);
    // In 2026 the yearly holiday counts alongside the one-off Election.
    EXPECT_EQ(settled(staff.holidaysByYearProvider()(2026)).value->size(), 2);
    // A recurring holiday first stored for 2020 is given in the asked year's date.
    EXPECT_EQ(settled(staff.holidaysByYearProvider()(2025)).value->first().date, QDate(2025, 8, 15));

    StaffTask task;
    task.staffId = "s1";
    task.title = "Count stock";
    internals(staff).staffTaskRepository().insert(task).waitForFinished();
    EXPECT_EQ(settled(staff.staffTasksProvider()("s1")).value->size(), 1);
    // Each key loads on its own: s2 has no tasks, and s1 has no attendance.
    EXPECT_TRUE(settled(staff.staffTasksProvider()("s2")).value->isEmpty());
    EXPECT_TRUE(settled(staff.staffAttendanceProvider()("s1")).value->isEmpty());
}

} // namespace
