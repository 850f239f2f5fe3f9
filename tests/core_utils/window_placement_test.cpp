#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/utils/window_placement.h"

namespace {

const QSize kSize(1400, 900);
const QSize kMinimum(1024, 600);

DisplayArea display(QRect geometry, int panel = 0)
{
    return {geometry, geometry.adjusted(0, panel, 0, 0)};
}

} // namespace

TEST(WindowPlacement, CentresOnTheDisplayUnderThePointer)
{
    const QList<DisplayArea> two{display({0, 0, 1920, 1080}, 40), display({1920, 0, 2560, 1440})};
    struct Case { const char* name; QList<DisplayArea> displays; qsizetype primary; QPoint pointer; QRect expected; };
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
    const Case cases[] = {
        {"shorter than the window", display({0, 0, 1366, 768}, 32), {0, 32, 1366, 736}},
        {"narrower than the window", display({100, 0, 1280, 1024}), {100, 62, 1280, 900}},
        {"smaller than the minimum", display({0, 0, 800, 500}), {0, 0, 1024, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::initialGeometry({c.display}, 0, {10, 10}, kSize, kMinimum), c.expected) << c.name;
    EXPECT_EQ(WindowPlacement::initialGeometry({}, 0, {}, kSize, kMinimum), QRect(0, 0, 1400, 900));
}

// Runs in a child process on an offscreen platform with two displays (see below).
TEST(WindowPlacementOffscreen, FollowsThePointerAcrossRealScreens)
{
    if (qEnvironmentVariableIsEmpty("KESTOVA_TWO_SCREEN_CHILD"))
        GTEST_SKIP() << "runs inside TwoScreenRun";
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_EQ(WindowPlacement::currentDisplays().at(1).geometry, QRect(1920, 0, 2560, 1440));
    QCursor::setPos(QPoint(3000, 700));
    EXPECT_EQ(WindowPlacement::initialGeometry(WindowPlacement::currentDisplays(), WindowPlacement::currentPrimaryIndex(),
                                               QCursor::pos(), kSize, kMinimum),
              QRect(1920 + 580, 270, 1400, 900));
    QCursor::setPos(QPoint(10, 10));
    EXPECT_EQ(WindowPlacement::initialGeometry(WindowPlacement::currentDisplays(), WindowPlacement::currentPrimaryIndex(),
                                               QCursor::pos(), kSize, kMinimum),
              QRect(260, 90, 1400, 900));
}

TEST(WindowPlacementOffscreen, TwoScreenRun)
{
    if (!qEnvironmentVariableIsEmpty("KESTOVA_TWO_SCREEN_CHILD"))
        GTEST_SKIP();
    QTemporaryDir dir;
    QFile config(dir.filePath("screens.json"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
        {"name": "right", "x": 1920, "y": 0, "width": 2560, "height": 1440, "logicalDpi": 96, "dpr": 1}]})");
    config.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTOVA_TWO_SCREEN_CHILD", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=WindowPlacementOffscreen.FollowsThePointerAcrossRealScreens"});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
