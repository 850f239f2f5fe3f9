// A long run's progress: the share done never goes back, the time left comes once it can be told.
#include "core/utils/work_progress.h"

#include <optional>
#include <gtest/gtest.h>

TEST(WorkProgress, TheTimeLeftComesOnceAFewPercentAreDoneAndTheShareNeverGoesBack)
{
    QList<WorkProgress> heard;
    qint64 now = 0;
    ProgressTracker tracker([&heard](const WorkProgress& p) { heard.append(p); }, 100);
    tracker.setElapsed([&now] { return now; });
    struct Case { qint64 at; const char* step; double from, to, partial; double fraction; std::optional<qint64> left; };
    const Case cases[] = {
        {0, "Copying the shop's file", 0.0, 0.5, -1, 0.0, std::nullopt},
        {500, nullptr, 0, 0, 0.04, 0.02, std::nullopt},      // 2 %: too early to tell
        {1000, nullptr, 0, 0, 0.2, 0.1, 9000},               // 10 % in 1 s: 9 s to go
        {1050, nullptr, 0, 0, 0.6, 0.1, 9000},               // within the interval: not reported
        {2000, "Compressing", 0.5, 1.0, -1, 0.5, 2000},      // a new step is always reported
        {2500, nullptr, 0, 0, 0.9, 0.95, 132},
        {3000, "Checking", 0.2, 0.4, -1, 0.95, 158}, // never back
    };
    for (const Case& c : cases) {
        now = c.at;
        const qsizetype before = heard.size();
        if (c.step)
            tracker.begin(QString::fromUtf8(c.step), c.from, c.to);
        else
            tracker.at(c.partial);
        if (c.at == 1050) {
            EXPECT_EQ(heard.size(), before);
            continue;
        }
        ASSERT_EQ(heard.size(), before + 1) << c.at;
        EXPECT_DOUBLE_EQ(heard.last().fraction, c.fraction) << c.at;
        EXPECT_EQ(heard.last().msLeft, c.left) << c.at;
    }
    tracker.finish();
    EXPECT_EQ(heard.last().fraction, 1.0);
    EXPECT_EQ(heard.last().msLeft, 0);
    EXPECT_EQ((WorkProgress{"", 0.5, 40000}).timeLeftText(), "About 40 s left");
    EXPECT_EQ((WorkProgress{"", 0.5, 150000}).timeLeftText(), "About 3 min left");
    EXPECT_EQ((WorkProgress{"", 0.5, std::nullopt}).timeLeftText(), "");
}
