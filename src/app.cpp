/*
 * Builds the single main window and keeps its look in step with the stored settings. start()
 * creates the window, a navigator filling it and the splash screen, then places and shows it. Each
 * change of an observed setting runs rebuild(), which counts the build, reinstalls the app
 * controls, applies the theme and records the orientation request. The palette captured at
 * construction is what the light or dark choice is resolved against.
 */
#include "app.h"

#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QVBoxLayout>

#include "ui/theme/app_theme.h"
#include "ui/kit/app_controls.h"
#include "ui/kit/navigator.h"
#include "core/utils/device_utils.h"
#include "services/notification_service.h"
#include "core/utils/window_placement.h"
#include "providers/provider_scope.h"
#include "screens/splash/splash_screen.h"

KestovaApp::KestovaApp(ProviderScope& scope, QObject* parent)
    : QObject(parent)
    , scope(scope)
    // Read before the first theme replaces it: the only trace of the system's light or dark.
    , systemPalette(QApplication::palette())
{
    // Every QLocale made afterwards formats numbers and dates as US English, whatever the system
    // locale is.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

KestovaApp::~KestovaApp()
{
    // The key is cleared only while it still points at this navigator, so a registration made
    // since is left alone.
    if (NotificationService::navigatorKey() == navigator_)
        NotificationService::setNavigatorKey(nullptr);
}

QRect KestovaApp::initialGeometry()
{
    return WindowPlacement::initialGeometry(WindowPlacement::currentDisplays(), WindowPlacement::currentPrimaryIndex(),
                                            QCursor::pos(), initialSize, minimumSize);
}

void KestovaApp::start()
{
    // A second call changes nothing: the window, navigator and observers are made once.
    if (window_)
        return;
    window_ = std::make_unique<QWidget>();
    window_->setObjectName(QStringLiteral("mainWindow"));
    window_->setAttribute(Qt::WA_StyledBackground);
    window_->setWindowTitle(QStringLiteral("Kestova"));
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    navigator_ = new Navigator(window_.get());
    layout->addWidget(navigator_);
    NotificationService::setNavigatorKey(navigator_);

    // rebuild() runs once right away so a theme is applied before the mode has loaded, using the
    // system look meanwhile.
    themeObserver = scope.themeModeProvider().observe(this, [this] { rebuild(); });
    rebuild();
    navigator_->pushAndRemoveAll(new SplashScreen(scope, *navigator_));

    window_->setWindowState(Qt::WindowNoState);
    window_->setMinimumSize(minimumSize);
    window_->setGeometry(initialGeometry());
    window_->show();
    window_->raise();
    window_->activateWindow();
    navigator_->setFocus();
}

void KestovaApp::raiseWindow()
{
    if (!window_)
        return;
    // Only the minimized flag is removed, so a maximized or fullscreen state is kept.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void KestovaApp::rebuild()
{
    ++builds;
    installAppControls();
    applyTheme();
    requestOrientations();
}

void KestovaApp::applyTheme()
{
    const LoadState<ThemeMode>& state = scope.themeModeProvider().state();
    const ThemeMode mode = state.isLoaded() ? *state.value : ThemeMode::System;
    const bool wantDark = AppTheme::resolveDark(themeModeToText(mode), systemPalette);
    // A rebuild caused by the tablet or landscape settings leaves an unchanged theme alone; the
    // first call always applies one.
    if (themeApplied && wantDark == dark)
        return;
    // The first apply, or one made while the window is hidden, passes no window and so is not
    // animated.
    const bool animate = themeApplied && window_ && window_->isVisible();
    themeApplied = true;
    dark = wantDark;
    AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme(), animate ? window_.get() : nullptr,
                    themeTransitionMs);
}

void KestovaApp::requestOrientations()
{
    if (!DeviceUtils::isTabletFromWindow()) {
        // Not tablet-sized: no request, and the two display settings are not followed.
        tabletObserver.release();
        landscapeObserver.release();
        orientations.clear();
        return;
    }
    // isActive() keeps each rebuild from stacking another observation on the same provider.
    if (!tabletObserver.isActive())
        tabletObserver = scope.tabletModeProvider().observe(this, [this] { rebuild(); });
    if (!landscapeObserver.isActive())
        landscapeObserver = scope.landscapePreferenceProvider().observe(this, [this] { rebuild(); });
    // Both count as on while they load or when they failed.
    const LoadState<bool>& tabletState = scope.tabletModeProvider().state();
    const LoadState<bool>& landscapeState = scope.landscapePreferenceProvider().state();
    const bool tablet = tabletState.isLoaded() ? *tabletState.value : true;
    const bool landscape = landscapeState.isLoaded() ? *landscapeState.value : true;
    // Example: tablet mode loaded as true with the landscape preference still loading gives the
    // two landscape orientations; tablet mode false gives all four.
    if (tablet && landscape)
        orientations = {Qt::LandscapeOrientation, Qt::InvertedLandscapeOrientation};
    else
        orientations = {Qt::PortraitOrientation, Qt::InvertedPortraitOrientation, Qt::LandscapeOrientation,
                        Qt::InvertedLandscapeOrientation};
}
