/*
 * Checks MinuteRefresh against a manual clock: at 23:59:30.250 the next tick is 29,750 ms away, at
 * a whole minute a full 60,000, and its callback runs once each time the page is shown.
 */
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/kit/minute_refresh.h"
#include "support/manual_clock.h"

TEST(MinuteRefresh, RunsOnShowAndAimsAtTheTurnOfTheMinute)
{
    ManualClock clock(QDateTime(QDate(2027, 3, 10), QTime(23, 59, 30, 250)));
    QWidget page;
    int runs = 0;
    auto* refresh = new MinuteRefresh(&page, clock.clock(), [&] { ++runs; });
    EXPECT_EQ(refresh->msUntilNextTick(), 29'750) << "midnight is the next turn";
    page.show();
    EXPECT_EQ(runs, 1);
    clock.set(QDateTime(QDate(2027, 3, 11), QTime(0, 0)));
    EXPECT_EQ(refresh->msUntilNextTick(), 60'000);
    page.hide();
    page.show();
    EXPECT_EQ(runs, 2);
}
