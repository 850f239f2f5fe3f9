// Test entry point: every test program runs with a real QApplication on the offscreen
// platform, under a temporary HOME, with QStandardPaths in test mode so no user data is touched.
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/theme/animation_settings.h"
#include "ui/kit/app_controls.h"

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);

    QApplication app(argc, argv);
    QApplication::setOrganizationName("KestovaTests");
    QApplication::setApplicationName("KestovaTests");
    AnimationSettings::setDurationScale(0.0);
    // The controls behave as in the program.
    installAppControls();

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
