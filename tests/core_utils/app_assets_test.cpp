#include "core/utils/app_assets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void placeFonts(const QString& folder)
{
    ASSERT_TRUE(QDir().mkpath(folder + "/fonts"));
    QFile font(folder + "/fonts/NotoSans-Regular.ttf");
    ASSERT_TRUE(font.open(QIODevice::WriteOnly));
}

} // namespace

TEST(AppAssets, AnInstalledProgramReadsItsInstalledCopiesAndABuiltOneTheBuildsCopies)
{
    QTemporaryDir root;
    const QString prefix = root.filePath("prefix");
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
    const QString build = root.filePath("build");
    ASSERT_TRUE(QDir().mkpath(build + "/tests"));
    const QString buildAssets = build + "/assets";

    // Nothing installed yet, nothing beside the program: the build's folder.
    EXPECT_EQ(AppAssets::folderFor(prefix + "/bin", buildAssets), buildAssets);
    placeFonts(prefix + "/share/kestova");
    EXPECT_EQ(AppAssets::folderFor(prefix + "/bin", buildAssets), prefix + "/share/kestova");
    // The program in the build folder has the assets beside it; the tests one folder down.
    placeFonts(buildAssets);
    EXPECT_EQ(AppAssets::folderFor(build, "/elsewhere/assets"), buildAssets);
    EXPECT_EQ(AppAssets::folderFor(build + "/tests", buildAssets), buildAssets);
    EXPECT_EQ(AppAssets::folderFor(QString(), buildAssets), buildAssets);

    // What the tests run with is the build's real folder.
    EXPECT_TRUE(QFile::exists(AppAssets::filePath("fonts/NotoSans-Bold.ttf")));
    EXPECT_TRUE(QFile::exists(AppAssets::filePath("images/app_icon.png")));
}
