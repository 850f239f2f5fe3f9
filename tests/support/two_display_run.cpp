/*
 * Reruns chosen tests of this same executable in a child process whose offscreen platform reads
 * its screen layout from a JSON file. The child is then judged by its exit code and gtest's
 * summary lines.
 */
#include "support/two_display_run.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the filtered tests in a child over the given offscreen displays; answers its output,
// having expected it to exit with success.
QString runWithScreens(const QString& childMarker, const QString& testFilter, const QByteArray& screens)
{
    // The folder and its screens file must outlive the child, which reads the file at start-up.
    QTemporaryDir dir;
    QFile config(dir.filePath("screens.json"));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(screens);
    config.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set only in the child's environment, so a test can tell that it is running there.
    env.insert(childMarker, "1");
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    child.setProcessEnvironment(env);
    // Merging the channels puts gtest's stderr into the output that is searched and shown on
    // failure.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + testFilter});
    EXPECT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    return output;
}

} // namespace

void expectPassesOnTwoDisplays(const QString& childMarker, const QString& testFilter)
{
    const QString output = runWithScreens(childMarker, testFilter, R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
        {"name": "right", "x": 1920, "y": 0, "width": 2560, "height": 1440, "logicalDpi": 96, "dpr": 1}]})");
    // Matches only when exactly one test passed, because "] 10 tests" does not contain this text.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

void expectPassesOnSmallDisplay(const QString& childMarker, const QString& testFilter)
{
    const QString output = runWithScreens(childMarker, testFilter, R"({"screens": [
        {"name": "small", "x": 0, "y": 0, "width": 1024, "height": 600, "logicalDpi": 96, "dpr": 1}]})");
    EXPECT_TRUE(output.contains("[  PASSED  ]")) << output.toStdString();
    // A filter that matches nothing also prints a PASSED line, with 0 tests, so that case fails
    // here.
    EXPECT_FALSE(output.contains("[  PASSED  ] 0 tests")) << output.toStdString();
    EXPECT_FALSE(output.contains("[  FAILED  ]")) << output.toStdString();
    EXPECT_FALSE(output.contains("[  SKIPPED ]")) << output.toStdString();
}
