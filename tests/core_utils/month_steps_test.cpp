/*
 * With a fixed today, steps back and forward cross the year boundary, a step back from a month's
 * last day lands on the first of the month before, and hasNextMonth and hasNextYear refuse any
 * step past today's month or year.
 */
#include "core/utils/month_steps.h"

#include <gtest/gtest.h>

TEST(MonthSteps, StepsStopAtTheCurrentMonthAndYear)
{
    const QDate today(2026, 1, 15);
    EXPECT_EQ(MonthSteps::previousMonth({2026, 1, 1}), QDate(2025, 12, 1));
    EXPECT_EQ(MonthSteps::nextMonth({2025, 12, 1}), QDate(2026, 1, 1));
    EXPECT_EQ(MonthSteps::previousMonth({2025, 3, 31}), QDate(2025, 2, 1));
    EXPECT_FALSE(MonthSteps::hasNextMonth({2026, 1, 1}, today));
    EXPECT_FALSE(MonthSteps::hasNextMonth({2026, 2, 1}, today));
    EXPECT_TRUE(MonthSteps::hasNextMonth({2025, 12, 1}, today));
    EXPECT_FALSE(MonthSteps::hasNextYear(2026, today));
    EXPECT_TRUE(MonthSteps::hasNextYear(2025, today));
    EXPECT_EQ(MonthSteps::monthTitle({2026, 12, 1}), "December 2026");
}
