// The bar between reports: a long step tells nothing for a while, and the time left shown then
// must not run down to "About 1 s left" while its fraction stands still.
#include "core/ui/progress_panel.h"

#include <QMetaObject>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ProgressPanel, WhileNoReportComesTheTimeLeftHoldsOrGrowsButNeverRunsDown)
{
    struct Case {
        const char* what;
        WorkProgress report;
        qint64 silentMs;
        const char* shown;
    };
    // A fifth done in 45 s, the step ending at 0.45: the 0.55 after it take at least 55 s a tenth.
    const WorkProgress early{"Checking", 0.2, 180000, 45000, 0.45};
    // Half done, on the last step.
    const WorkProgress last{"Compressing", 0.5, 40000, 40000, 1.0};
    const Case cases[] = {
        {"as told", early, 0, "About 3 min left"},
        {"a minute later, within what the step was given", early, 60000, "About 3 min left"},
        {"four minutes later, the step late", early, 240000, "About 6 min left"},
        {"as told", last, 0, "About 40 s left"},
        {"30 s later", last, 30000, "About 40 s left"},
        {"5 min later", last, 300000, "About 40 s left"},
    };
    for (const Case& c : cases) {
        ProgressPanel panel;
        qint64 now = 1000;
        panel.setElapsed([&now] { return now; });
        panel.setProgress(c.report);
        now += c.silentMs;
        // The panel's own refresh, as its timer gives it each second.
        auto* refresh = panel.findChild<QTimer*>("progressRefresh");
        ASSERT_TRUE(refresh && refresh->isActive()) << c.what;
        QMetaObject::invokeMethod(refresh, "timeout", Qt::DirectConnection);
        EXPECT_EQ(panel.timeLeftText().toStdString(), c.shown) << c.what;
        // The screen showing the same report again does not start its silence over.
        panel.setProgress(c.report);
        EXPECT_EQ(panel.timeLeftText().toStdString(), c.shown) << c.what << ", shown again";
        EXPECT_EQ(panel.filledPermille(), int(c.report.fraction * 1000)) << c.what;
    }
}

TEST(ProgressPanel, OnceItToldSecondsItGoesOnInThemBelowTwoMinutes)
{
    ProgressPanel panel;
    struct Case {
        std::optional<qint64> msLeft;
        const char* shown;
    };
    // Reports of one piece of work as its estimate grows, then of the next.
    const Case cases[] = {
        {80000, "About 1 min left"},
        {53000, "About 53 s left"},
        {65000, "About 65 s left"},   // not a leap to minutes
        {119000, "About 119 s left"},
        {150000, "About 3 min left"}, // a real one
        {std::nullopt, ""},           // the work ended
        {65000, "About 1 min left"},
    };
    qint64 elapsed = 1000;
    for (const Case& c : cases) {
        if (!c.msLeft) {
            panel.setProgress(std::nullopt);
            elapsed = 1000;
        } else {
            panel.setProgress(WorkProgress{"Compressing", 0.5, c.msLeft, elapsed += 1000, 1.0});
        }
        EXPECT_EQ(panel.timeLeftText().toStdString(), c.shown);
    }
}
