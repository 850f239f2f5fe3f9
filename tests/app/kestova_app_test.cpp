/*
 * Exercises the application root in-process. AppFixture writes chosen preferences into an INI file
 * in a temporary folder, builds a ProviderScope over a temporary database whose settings factory
 * opens that file, then constructs and starts KestovaApp. Tests wait until the theme-mode,
 * tablet-mode and landscape providers report loaded before they check the theme, palette and
 * requested orientations, and they drive changes through the providers' setters, whose futures
 * finished() awaits. The window tests check the size limits, locale, navigator wiring and raising
 * from minimized. The screen test reruns itself in a child process with two displays, gated by an
 * environment variable.
 */
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/two_display_run.h"
#include <optional>

#include "app.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/navigator.h"
#include "services/notification_service.h"
#include "providers/provider_scope.h"
#include "support/temp_database.h"

namespace {

using Orientations = QList<Qt::ScreenOrientation>;
// Requested when tablet mode and the landscape preference are both on; kAll is requested once
// either is off, as the settings test shows.
const Orientations kLandscapeOnly{Qt::LandscapeOrientation, Qt::InvertedLandscapeOrientation};
const Orientations kAll{Qt::PortraitOrientation, Qt::InvertedPortraitOrientation, Qt::LandscapeOrientation,
                        Qt::InvertedLandscapeOrientation};

// A running root object over a temporary database and preferences file.
struct AppFixture {
    // The preferences are written and the QSettings is destroyed inside the inner block before the
    // scope is built, so the values are on disk when the providers first open the file.
    explicit AppFixture(const QVariantMap& preferences = {})
    {
        {
            QSettings settings(prefsPath, QSettings::IniFormat);
            for (auto it = preferences.begin(); it != preferences.end(); ++it)
                settings.setValue(it.key(), it.value());
        }
        ProviderScopeOptions options;
        // Each call opens a fresh QSettings on the same file; the path is captured by value, so
        // the factory does not refer back to the fixture.
        options.settings = [path = prefsPath] { return std::make_unique<QSettings>(path, QSettings::IniFormat); };
        // scope and app are optionals so they can be built here, after the database and the
        // preferences file exist. Members are destroyed in reverse declaration order, so app goes
        // before the scope it was given.
        scope.emplace(database.helper(), options);
        app.emplace(*scope);
        app->start();
    }
    // AppTheme::apply changes process-wide state, so the light theme is restored here to keep a
    // dark case from carrying into the next case or test.
    ~AppFixture() { AppTheme::apply(AppTheme::lightTheme()); }

    bool settingsLoaded()
    {
        // Loading is asynchronous; this spins the event loop for up to 3000 ms and returns false
        // on timeout, which the callers turn into a fatal assertion.
        return QTest::qWaitFor([&] {
            return scope->themeModeProvider().state().isLoaded() && scope->tabletModeProvider().state().isLoaded()
                && scope->landscapePreferenceProvider().state().isLoaded();
        }, 3000);
    }

    QTemporaryDir dir;
    // Declaration order initialises dir first, so the temporary folder exists when this path is
    // taken.
    QString prefsPath = dir.filePath("prefs.ini");
    TempDatabase database;
    std::optional<ProviderScope> scope;
    std::optional<KestovaApp> app;
};

template <typename T>
bool finished(QFuture<T> future)
{
    // After the wait, pending events are processed once more so that reactions queued by the
    // completion have run before the test checks their effects.
    const bool done = QTest::qWaitFor([&] { return future.isFinished(); }, 3000);
    QCoreApplication::processEvents();
    return done;
}

} // namespace

TEST(KestovaApp, ThemeFollowsTheStoredMode)
{
    // This is the expected value for the absent, "system" and unrecognised cases. Stored "Dark"
    // with a capital falls back to it, so only the exact lowercase words select a theme.
    const bool systemDark = AppTheme::systemPrefersDark(QApplication::palette());
    struct Case { const char* name; std::optional<QString> stored; bool dark; };
    const Case cases[] = {
        {"absent", std::nullopt, systemDark},
        {"light", QString("light"), false},
        {"dark", QString("dark"), true},
        {"system", QString("system"), systemDark},
        {"unknown text", QString("Dark"), systemDark},
    };
    for (const Case& c : cases) {
        QVariantMap prefs;
        if (c.stored)
            prefs["theme_mode"] = *c.stored;
        // A fresh fixture per case gives each case its own preferences file and database.
        AppFixture f(prefs);
        ASSERT_TRUE(f.settingsLoaded()) << c.name;
        EXPECT_EQ(f.app->darkThemeApplied(), c.dark) << c.name;
        EXPECT_EQ(AppTheme::active().dark, c.dark) << c.name;
        EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                  (c.dark ? AppTheme::darkTheme() : AppTheme::lightTheme()).pageBackground) << c.name;
    }
}

TEST(KestovaApp, SettingsChangesRestyleAndChangeTheOrientationRequest)
{
    AppFixture f;
    ASSERT_TRUE(f.settingsLoaded());
    // With nothing stored, both tablet mode and the landscape preference default to on, so only
    // the two landscape orientations are requested.
    EXPECT_EQ(f.app->requestedOrientations(), kLandscapeOnly) << "a large window with both defaults on";

    // The count is sampled before the change, so a higher count afterwards shows that the theme
    // change rebuilt the interface.
    const int buildsBefore = f.app->buildCount();
    ASSERT_TRUE(finished(f.scope->themeModeProvider().setMode(ThemeMode::Dark)));
    EXPECT_TRUE(f.app->darkThemeApplied());
    EXPECT_TRUE(AppTheme::active().dark);
    EXPECT_GT(f.app->buildCount(), buildsBefore);

    // Either setting being off frees all four orientations: tablet off gives kAll, tablet back on
    // gives landscape only, and landscape off gives kAll again.
    ASSERT_TRUE(finished(f.scope->tabletModeProvider().setEnabled(false)));
    EXPECT_EQ(f.app->requestedOrientations(), kAll) << "tablet mode off, landscape still on";
    ASSERT_TRUE(finished(f.scope->tabletModeProvider().setEnabled(true)));
    EXPECT_EQ(f.app->requestedOrientations(), kLandscapeOnly);
    ASSERT_TRUE(finished(f.scope->landscapePreferenceProvider().setPreferred(false)));
    EXPECT_EQ(f.app->requestedOrientations(), kAll);

    ASSERT_TRUE(finished(f.scope->themeModeProvider().setMode(ThemeMode::Light)));
    EXPECT_FALSE(AppTheme::active().dark);
}

TEST(KestovaApp, WindowShowsTheHomeWithItsLimits)
{
    AppFixture f;
    QWidget* window = f.app->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    // The minimum is checked here, and again through the resize below, which asks for 500 by 300
    // and is held at 1024 by 600.
    EXPECT_EQ(window->minimumSize(), QSize(1024, 600));
    EXPECT_EQ(window->windowState(), Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_EQ(f.app->navigator().depth(), 1);
    EXPECT_EQ(NotificationService::navigatorKey(), &f.app->navigator()) << "notifications navigate with it";
    auto* title = f.app->navigator().currentRoute()->findChild<QLabel*>("splashTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Kestova");
    EXPECT_EQ(QLocale().language(), QLocale::English);
    EXPECT_EQ(QLocale().territory(), QLocale::UnitedStates);
    window->resize(500, 300);
    EXPECT_EQ(window->size(), QSize(1024, 600)) << "cannot be made smaller than the minimum";
}

// A second start on the same data knocked: the window comes back from the task bar, in front.
TEST(KestovaApp, RaisingTheWindowBringsItBackFromMinimized)
{
    AppFixture f;
    QWidget* window = f.app->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Another window takes activation, so the condition below can require both minimized and not
    // active; that gives raiseWindow both states to undo.
    QWidget other;
    other.show();
    other.activateWindow();
    window->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMinimized() && QApplication::activeWindow() != window; }));
    f.app->raiseWindow();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Runs in a child process whose offscreen platform has two large displays (see below).
TEST(KestovaAppScreens, OpensCentredOnTheDisplayUnderThePointer)
{
    // The cases need two displays, which only the child process started by TwoDisplays has.
    if (qEnvironmentVariableIsEmpty("KESTOVA_APP_SCREENS_CHILD"))
        GTEST_SKIP() << "runs inside TwoDisplays";
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    struct Case { QPoint pointer; QRect expected; };
    // Each expected rectangle is the display's origin plus half its spare room on each axis for a
    // 1400 by 900 window. For example, the second display starts at x 1920, so the window sits at
    // 1920 + 580, 270. A pointer on no display falls back to the primary.
    const Case cases[] = {
        {{3000, 700}, {1920 + 580, 270, 1400, 900}},
        {{200, 200}, {260, 90, 1400, 900}},
        {{-50, 5000}, {260, 90, 1400, 900}},   // on no display: the primary one
    };
    for (const Case& c : cases) {
        // The pointer is placed before the fixture, so the window's first placement reads it.
        QCursor::setPos(c.pointer);
        AppFixture f;
        EXPECT_EQ(f.app->window()->geometry(), c.expected) << c.pointer.x() << "," << c.pointer.y();
        EXPECT_EQ(f.app->window()->size(), QSize(1400, 900));
        EXPECT_TRUE(f.app->window()->isVisible());
    }
}

TEST(KestovaAppScreens, TwoDisplays)
{
    // The skip in the child keeps the child from spawning another child.
    if (!qEnvironmentVariableIsEmpty("KESTOVA_APP_SCREENS_CHILD"))
        GTEST_SKIP();
    expectPassesOnTwoDisplays("KESTOVA_APP_SCREENS_CHILD", "KestovaAppScreens.OpensCentredOnTheDisplayUnderThePointer");
}
