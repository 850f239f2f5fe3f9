// A long run's progress: the share done never goes back, the time left comes once it can be told
// and holds what really remains of simulated jobs whose steps run off their weights.
#include "core/utils/work_progress.h"

#include <algorithm>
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
        {2500, nullptr, 0, 0, 0.9, 0.95, 56},                // its own pace: 0.45 in 0.5 s
        {3000, "Checking", 0.2, 0.4, -1, 0.95, 158},         // never back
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

TEST(WorkProgress, WeightedStepsLieSideBySideOverTheirSpan)
{
    const WeightedSteps steps({30, 10, 60}, 0.0, 0.8);
    EXPECT_DOUBLE_EQ(steps.from(0), 0.0);
    EXPECT_DOUBLE_EQ(steps.to(0), 0.24);
    EXPECT_DOUBLE_EQ(steps.from(2), 0.32);
    EXPECT_DOUBLE_EQ(steps.to(2), 0.8);
    QList<WorkProgress> heard;
    ProgressTracker tracker([&heard](const WorkProgress& p) { heard.append(p); }, 0);
    tracker.begin("Checking", steps, 1);
    tracker.at(qint64(1), qint64(2));
    tracker.at(qint64(5), qint64(0)); // nothing to tell
    tracker.finish();
    ASSERT_EQ(heard.size(), 3);
    EXPECT_DOUBLE_EQ(heard[0].fraction, 0.24);
    EXPECT_DOUBLE_EQ(heard[0].stepEnd, 0.32);
    EXPECT_DOUBLE_EQ(heard[1].fraction, 0.28);
}

namespace {

// One step of a simulated job: its weight, the time it really takes, and how it tells its partial:
// every `everyMs` (0: nothing between its beginning and the next step's), rising evenly except
// over [stillFrom, stillTo) of its time, where it tells the same partial.
struct SimStep {
    double weight;
    qint64 realMs;
    qint64 everyMs = 50;
    double stillFrom = 0.0;
    double stillTo = 0.0;

    double partialAt(qint64 ms) const
    {
        const double at = double(ms) / double(realMs);
        const double still = stillTo - stillFrom;
        const double moving = std::min(at, stillFrom) + std::max(0.0, at - stillTo);
        return std::clamp(moving / (1.0 - still), 0.0, 1.0);
    }
};

struct Shown {
    qint64 at;
    qint64 realLeft;
    std::optional<qint64> left;
    QString text;
};

// What the bar shows every 10 ms of the job: the last report carried on since it came.
QList<Shown> simulate(const QList<SimStep>& steps)
{
    qint64 now = 0;
    std::optional<WorkProgress> last;
    qint64 heardAt = 0;
    ProgressTracker tracker([&](const WorkProgress& p) {
        last = p;
        heardAt = now;
    }, 100);
    tracker.setElapsed([&now] { return now; });
    double whole = 0;
    qint64 realWhole = 0;
    for (const SimStep& s : steps) {
        whole += s.weight;
        realWhole += s.realMs;
    }
    QList<Shown> shown;
    double from = 0;
    for (const SimStep& s : steps) {
        const double to = from + s.weight / whole;
        tracker.begin(QStringLiteral("Step"), from, to);
        for (qint64 in = 10; in <= s.realMs; in += 10) {
            now += 10;
            if (s.everyMs > 0 && in % s.everyMs == 0)
                tracker.at(s.partialAt(in));
            WorkProgress seen = *last;
            seen.msLeft = last->msLeftAfter(now - heardAt);
            shown.append({now, realWhole - now, seen.msLeft, seen.timeLeftText()});
        }
        from = to;
    }
    tracker.finish();
    return shown;
}

} // namespace

TEST(WorkProgress, TheTimeLeftAtAQuarterAHalfAndThreeQuartersIsWithinHalfToTwiceWhatRemains)
{
    struct Job {
        const char* name;
        QList<SimStep> steps;
    };
    const Job jobs[] = {
        {"the copy slower than its weight, the check and the read-back faster",
         {{45, 60000}, {15, 12000}, {30, 25000}, {10, 9000}}},
        // What the first step shows cannot know the second runs four times slower: minutes long, so
        // that it never tells seconds.
        {"a fast step, then a slow one", {{50, 75000}, {50, 300000}}},
        {"a slow step, then a fast one", {{50, 70000}, {50, 30000}}},
        {"a step that reports nothing, taking three times its share", {{15, 15000}, {30, 90000, 0}, {55, 50000}}},
        {"the last step reports nothing", {{80, 60000}, {20, 30000, 0}}},
        {"a step that stands still for a third of its time", {{60, 180000, 50, 0.3, 0.6}, {40, 120000}}},
        {"a restore's seven steps, one silent",
         {{15, 18000}, {5, 4000}, {25, 35000, 0}, {25, 22000}, {10, 11000}, {15, 10500}, {5, 5000}}},
    };
    for (const Job& job : jobs) {
        const QList<Shown> shown = simulate(job.steps);
        const qint64 whole = shown.last().at;
        for (const int quarter : {1, 2, 3}) {
            const Shown& s = shown[qsizetype(whole * quarter / 4 / 10 - 1)];
            ASSERT_TRUE(s.left.has_value()) << job.name << ", quarter " << quarter;
            const double ratio = double(*s.left) / double(s.realLeft);
            EXPECT_TRUE(ratio >= 0.5 && ratio <= 2.0)
                << job.name << ": at " << quarter << "/4 it showed " << *s.left << " ms with " << s.realLeft
                << " ms to go (" << ratio << "x)";
        }
        // Seconds are never followed by minutes.
        std::optional<Shown> seconds;
        for (const Shown& s : shown) {
            if (seconds && s.text.endsWith(QLatin1String(" min left"))) {
                ADD_FAILURE() << job.name << ": \"" << s.text.toStdString() << "\" at " << s.at << " ms after \""
                              << seconds->text.toStdString() << "\" at " << seconds->at << " ms";
                break;
            }
            if (!seconds && s.text.endsWith(QLatin1String(" s left")))
                seconds = s;
        }
    }
}
