// The yearly performance page over stored attendance and leaves on a fixed clock (March 2025).
#include "staff_fixture.h"

#include "ui/kit/async_view.h"
#include "ui/kit/top_bar.h"
#include "data/repositories/staff_attendance_repository.h"
#include "data/repositories/staff_leave_repository.h"
#include "ui/kit/period_band.h"
#include "providers/staff_office.h"
#include "screens/staff/staff_performance_screen.h"
#include "support/control_checks.h"
#include "support/scope_internals.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Each test works on one member, "Asha", created in SetUp. The helpers write attendance and leave
// rows straight through the repositories and then read the page back by object name, so the tests
// never depend on the widgets' layout.
class StaffPerformanceTest : public StaffFixture {
protected:
    void SetUp() override { member = addStaff("Asha"); }

    // Stores one attendance row for the member. It must run before open(), because the page reads
    // its records when it loads.
    void mark(const QDate& day, AttendanceStatus status)
    {
        StaffAttendance row;
        row.staffId = member.id;
        row.date = day;
        row.status = status;
        StaffAttendanceRepository& repository = internals(staff()).staffAttendanceRepository();
        // Runs on the database helper's synchronous path, so the row is stored by the time the
        // test goes on.
        database.helper().runSync([&](QSqlDatabase& db) { repository.upsertOn(db, row); });
    }

    // The leave type defaults to casual, which is why the first test's breakdown reads "Casual".
    void addLeave(const QDate& from, const QDate& to, LeaveStatus status, LeaveType type = LeaveType::casual)
    {
        StaffLeave leave;
        leave.staffId = member.id;
        leave.fromDate = from;
        leave.toDate = to;
        leave.status = status;
        leave.leaveType = type;
        StaffLeaveRepository& repository = internals(staff()).staffLeaveRepository();
        database.helper().runSync([&](QSqlDatabase& db) { repository.insertOn(db, leave); });
    }

    // A timeout only records a failure here; the screen is still returned, so later checks report
    // what the page shows.
    StaffPerformanceScreen* open()
    {
        screen = new StaffPerformanceScreen(*scope, member);
        push(screen);
        // Waits for the report rather than a fixed delay, because the records are loaded
        // asynchronously.
        EXPECT_TRUE(waitUntil([&] { return screen->isShowingReport(); }));
        return screen;
    }

    QString text(const char* name)
    {
        auto* label = screen->findChild<QLabel*>(name);
        return label ? label->text() : QString("<none>");
    }

    // Stat cards are read through their accessible name, which carries both the caption and the
    // count, e.g. "Present: 21".
    QString stat(const char* name)
    {
        QWidget* card = screen->findChild<QWidget*>(name);
        return card ? card->accessibleName() : QString("<none>");
    }

    // Collects every label with this object name, since each month row and each breakdown row
    // repeats the same names.
    QStringList labels(const char* name)
    {
        QStringList found;
        for (QLabel* label : screen->findChildren<QLabel*>(name))
            found << label->text();
        return found;
    }

    Staff member;
    StaffPerformanceScreen* screen = nullptr;
};

} // namespace

TEST_F(StaffPerformanceTest, TheYearsFiguresAndMonths)
{
    // Days 3 to 21 inclusive give 19 present days in January 2025.
    for (int day = 3; day <= 21; ++day)
        mark({ 2025, 1, day }, AttendanceStatus::present);
    mark({ 2025, 1, 22 }, AttendanceStatus::halfDay);
    mark({ 2025, 1, 23 }, AttendanceStatus::halfDay);
    mark({ 2025, 1, 26 }, AttendanceStatus::holiday);
    // This is the leave-status attendance row that the rate counts; February then holds no other
    // record.
    mark({ 2025, 2, 3 }, AttendanceStatus::leave); // February: leave only
    // Falls in 2024, so it is left out of the 2025 figures and is all that 2024 shows.
    mark({ 2024, 6, 3 }, AttendanceStatus::absent);
    // An approved leave from 3 to 5 Feb covers 3 days inclusive, giving "Leave Days: 3" and "3
    // days".
    addLeave({ 2025, 2, 3 }, { 2025, 2, 5 }, LeaveStatus::approved);
    // A pending leave adds no leave days.
    addLeave({ 2025, 3, 10 }, { 2025, 3, 11 }, LeaveStatus::pending);
    open();
    EXPECT_EQ(screen->findChild<TopBar*>()->title(), "Asha — Performance");
    // The fixed clock is in 2025, so the band cannot step past the current year.
    EXPECT_FALSE(screen->yearBand()->nextButton()->isEnabled());
    // 19 + 1 + 1 credited of 23 records (the leave row counts): 91.3%.
    EXPECT_EQ(text("rateBadge"), "91%");
    EXPECT_EQ(text("ratingLabel"), "Good");
    EXPECT_EQ(text("rateText"), "91.3% present  |  0.0% absent");
    // 21 is the same credited total as in the rate comment above.
    EXPECT_EQ(stat("statPresent"), "Present: 21");
    EXPECT_EQ(stat("statHalfDay"), "Half Day: 2");
    EXPECT_EQ(stat("statOnLeave"), "On Leave: 1");
    EXPECT_EQ(stat("statHoliday"), "Holiday: 1");
    EXPECT_EQ(stat("statLeaveDays"), "Leave Days: 3");
    EXPECT_EQ(labels("breakdownType"), QStringList { "Casual" });
    EXPECT_EQ(labels("breakdownDays"), QStringList { "3 days" });
    // Only January is listed: February's leave-only record does not produce a month row.
    EXPECT_EQ(labels("monthName"), QStringList { "Jan" });
    EXPECT_EQ(labels("monthCounts"), QStringList { "P:19  H:2  Ho:1  A:0" });
    EXPECT_EQ(labels("monthRate"), QStringList { "95%" });
    EXPECT_TRUE(controlsWithoutAccessibleName(screen).isEmpty()) << controlsWithoutAccessibleName(screen).join("; ").toStdString();

    // The year before: its own records, no leave requests, no breakdown.
    QTest::mouseClick(screen->yearBand()->previousButton(), Qt::LeftButton);
    // Waits on the rating as well, because isShowingReport may still be true from the 2025 report
    // before the reload ends.
    ASSERT_TRUE(waitUntil([&] { return screen->isShowingReport() && text("ratingLabel") == "Needs Improvement"; }));
    EXPECT_EQ(screen->year(), 2024);
    EXPECT_TRUE(screen->yearBand()->nextButton()->isEnabled());
    // 2024's only record is an absence, so the split is 0% present and 100% absent.
    EXPECT_EQ(text("rateText"), "0.0% present  |  100.0% absent");
    // With no leave requests in 2024 the breakdown widget is not built at all, unlike the
    // pending-only case below.
    EXPECT_EQ(screen->findChild<QWidget*>("leaveBreakdown"), nullptr);
    EXPECT_EQ(labels("monthName"), QStringList { "Jun" });
}

TEST_F(StaffPerformanceTest, ALeaveDecidedWhileThePageIsOpenCountsAtOnce)
{
    mark({ 2025, 3, 3 }, AttendanceStatus::present);
    addLeave({ 2025, 3, 10 }, { 2025, 3, 11 }, LeaveStatus::pending, LeaveType::sick);
    open();
    // The leave is still pending, so it adds no days yet.
    EXPECT_EQ(stat("statLeaveDays"), "Leave Days: 0");
    // Fetches the stored pending leave so it can be decided through the provider, as the page's
    // own actions would.
    const StaffLeave pending = internals(staff()).staffLeaveRepository().getLeavesForStaff(member.id, 2025).result().first();
    // The decision's future is captured by value, so decideLeave is started once and the wait only
    // polls it.
    ASSERT_TRUE(waitUntil([&, future = scope->extension<StaffOffice>().decideLeave(pending, LeaveStatus::approved)] {
        return future.isFinished();
    }));
    // The page is not reopened: the figure must change from 0 to 2 (10 and 11 March) on its own.
    ASSERT_TRUE(waitUntil([&] { return screen->isShowingReport() && stat("statLeaveDays") == "Leave Days: 2"; }));
    EXPECT_EQ(labels("breakdownType"), QStringList { "Sick" });
}

TEST_F(StaffPerformanceTest, OnlyPendingLeavesShowTheHeadingWithoutRows)
{
    addLeave({ 2025, 3, 10 }, { 2025, 3, 11 }, LeaveStatus::pending);
    open();
    // A pending leave alone still shows the breakdown heading, but with no type rows.
    ASSERT_NE(screen->findChild<QWidget*>("leaveBreakdown"), nullptr);
    EXPECT_TRUE(labels("breakdownType").isEmpty());
    // With no attendance records the rate is 0%, which rates as "Needs Improvement".
    EXPECT_EQ(text("rateBadge"), "0%");
    EXPECT_EQ(text("ratingLabel"), "Needs Improvement");
}

TEST_F(StaffPerformanceTest, FailedLeavesShowTheErrorAndTheBandStaysUsable)
{
    // Dropping the leave table makes the page's load fail.
    rows("DROP TABLE staff_leaves");
    // The screen is built by hand, because open() waits for a report that never arrives here.
    screen = new StaffPerformanceScreen(*scope, member);
    push(screen);
    auto* area = screen->findChild<AsyncView*>("performanceArea");
    ASSERT_TRUE(waitUntil([&] { return area->state() == AsyncView::State::Error; }));
    EXPECT_TRUE(area->errorText().startsWith("Error: "));
    // The year band must still step back after the error.
    QTest::mouseClick(screen->yearBand()->previousButton(), Qt::LeftButton);
    EXPECT_EQ(screen->year(), 2024);
}
