/*
 * Tests where the main window and dialogs are placed. Pure geometry functions are checked on
 * hand-built display lists; the same placement is then checked once on real offscreen screens,
 * reached through currentDisplays and currentPrimaryIndex. TwoScreenRun starts that check in a
 * child process marked by an environment variable. Each of the two offscreen tests skips itself on
 * one side of that variable, so each runs in exactly one of the two processes.
 */
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/two_display_run.h"

#include "core/utils/window_placement.h"

namespace {

// The preferred window size, and the smallest size it may be given.
const QSize kSize(1400, 900);
const QSize kMinimum(1024, 600);

// Builds a display whose available area loses panel pixels at the top: a 1920 x 1080 display with
// a panel of 40 is available from y 40, 1040 high.
DisplayArea display(QRect geometry, int panel = 0)
{
    return {geometry, geometry.adjusted(0, panel, 0, 0)};
}

} // namespace

TEST(WindowPlacement, DialogsLeaveTheControlThatOpenedThemInSight)
{
    const QRect window(0, 0, 1024, 600);
    const QSize dialog(360, 320);
    struct Case { const char* name; QRect keep; QRect expected; };
    // Window 1024 x 600, dialog 360 x 320, so centred the dialog sits at (332, 140) and reaches y
    // 460. A keep at y 383 to 435 overlaps that, so the dialog moves up to end at 375, 8 pixels
    // above. A keep at y 100 to 152 puts it at 160, 8 below. A keep spanning y 200 to 460 leaves
    // room on neither side, so the dialog stays centred.
    const Case cases[] = {
        {"clear of the centre", {16, 540, 992, 52}, {332, 140, 360, 320}},
        {"room above", {16, 383, 992, 52}, {332, 55, 360, 320}},
        {"room below only", {16, 100, 992, 52}, {332, 160, 360, 320}},
        {"room on neither side", {16, 200, 992, 260}, {332, 140, 360, 320}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::dialogGeometry(window, dialog, c.keep), c.expected) << c.name;
}

TEST(WindowPlacement, CentresOnTheDisplayUnderThePointer)
{
    const QList<DisplayArea> two{display({0, 0, 1920, 1080}, 40), display({1920, 0, 2560, 1440})};
    struct Case { const char* name; QList<DisplayArea> displays; qsizetype primary; QPoint pointer; QRect expected; };
    // On the first display, x = (1920 - 1400) / 2 = 260 and y = 40 + (1040 - 900) / 2 = 110; on
    // the second, 580 and 270 past its origin. A pointer on no display picks the primary, an
    // out-of-range primary index falls back to the first display, and pixel (1919, 1079) belongs
    // to the first display.
    const Case cases[] = {
        {"pointer on the first", two, 0, {100, 100}, {260, 110, 1400, 900}},
        {"pointer on the second", two, 0, {2000, 50}, {1920 + 580, 270, 1400, 900}},
        {"pointer on no display: primary", two, 1, {-500, -500}, {1920 + 580, 270, 1400, 900}},
        {"bad primary index: first", two, 7, {-1, -1}, {260, 110, 1400, 900}},
        {"display left of the origin", {display({-1920, 0, 1920, 1200}), display({0, 0, 1920, 1080})}, 1,
         {-10, 600}, {-1920 + 260, 150, 1400, 900}},
        {"pointer on the edge pixel", two, 1, {1919, 1079}, {260, 110, 1400, 900}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::initialGeometry(c.displays, c.primary, c.pointer, kSize, kMinimum), c.expected)
            << c.name;
}

TEST(WindowPlacement, SmallDisplaysKeepTheWindowVisible)
{
    struct Case { const char* name; DisplayArea display; QRect expected; };
    // The height is clipped to the available area, 736 below a 32-pixel panel, and the width to
    // 1280 with y = (1024 - 900) / 2 = 62. Below the minimum, the window keeps its minimum size at
    // the display's origin even though it overflows the display.
    const Case cases[] = {
        {"shorter than the window", display({0, 0, 1366, 768}, 32), {0, 32, 1366, 736}},
        {"narrower than the window", display({100, 0, 1280, 1024}), {100, 62, 1280, 900}},
        {"smaller than the minimum", display({0, 0, 800, 500}), {0, 0, 1024, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::initialGeometry({c.display}, 0, {10, 10}, kSize, kMinimum), c.expected) << c.name;
    // With no displays at all, the window takes its preferred size at the origin.
    EXPECT_EQ(WindowPlacement::initialGeometry({}, 0, {}, kSize, kMinimum), QRect(0, 0, 1400, 900));
}

// Runs in a child process on an offscreen platform with two displays (see below).
TEST(WindowPlacementOffscreen, FollowsThePointerAcrossRealScreens)
{
    // In a normal run this test is skipped, and runs only in the child where the variable is set.
    if (qEnvironmentVariableIsEmpty("KESTOVA_TWO_SCREEN_CHILD"))
        GTEST_SKIP() << "runs inside TwoScreenRun";
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    // The second offscreen screen matches the second display of the pure cases, so the same
    // expected rectangle applies.
    EXPECT_EQ(WindowPlacement::currentDisplays().at(1).geometry, QRect(1920, 0, 2560, 1440));
    QCursor::setPos(QPoint(3000, 700));
    EXPECT_EQ(WindowPlacement::initialGeometry(WindowPlacement::currentDisplays(), WindowPlacement::currentPrimaryIndex(),
                                               QCursor::pos(), kSize, kMinimum),
              QRect(1920 + 580, 270, 1400, 900));
    // y = (1080 - 900) / 2 = 90 rather than 110, so the first offscreen screen reports no panel,
    // unlike the pure case.
    QCursor::setPos(QPoint(10, 10));
    EXPECT_EQ(WindowPlacement::initialGeometry(WindowPlacement::currentDisplays(), WindowPlacement::currentPrimaryIndex(),
                                               QCursor::pos(), kSize, kMinimum),
              QRect(260, 90, 1400, 900));
}

TEST(WindowPlacementOffscreen, TwoScreenRun)
{
    if (!qEnvironmentVariableIsEmpty("KESTOVA_TWO_SCREEN_CHILD"))
        GTEST_SKIP();
    // Passes the marker variable and this test's full name to expectPassesOnTwoDisplays; the test
    // above runs only where that variable is set.
    expectPassesOnTwoDisplays("KESTOVA_TWO_SCREEN_CHILD", "WindowPlacementOffscreen.FollowsThePointerAcrossRealScreens");
}
