#pragma once

#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <memory>

#include "core/state/provider.h"

class Navigator;
class ProviderScope;
class QWidget;

// The root object: owns the main window and its navigator, and turns the preference-backed
// settings into the theme (following "theme_mode", the system's look while it loads or failed)
// and the orientation request. Rebuilds whenever an observed setting changes.
class KestovaApp : public QObject {
    Q_OBJECT
public:
    static constexpr QSize initialSize{1400, 900};
    static constexpr QSize minimumSize{1024, 600};
    static constexpr int themeTransitionMs = 200;

    explicit KestovaApp(ProviderScope& scope, QObject* parent = nullptr);
    ~KestovaApp() override;

    // Builds the window with its home, applies the settings, places the window on the display
    // under the pointer, then shows and focuses it.
    void start();

    // Brings the window to the front, out of the minimized state and focused where the desktop
    // allows it: a second start on the same data knocked.
    void raiseWindow();

    QWidget* window() const { return window_.get(); }
    Navigator& navigator() const { return *navigator_; }

    bool darkThemeApplied() const { return dark; }
    // The orientations asked for at the last build; empty when the window was not tablet-sized
    // and no request was made. A desktop window has no orientation to lock: it is only recorded.
    const QList<Qt::ScreenOrientation>& requestedOrientations() const { return orientations; }
    int buildCount() const { return builds; }

    // Where the window opens: centred on the display that holds the pointer.
    static QRect initialGeometry();

private:
    void rebuild();
    void applyTheme();
    void requestOrientations();

    ProviderScope& scope;
    QPalette systemPalette;
    std::unique_ptr<QWidget> window_;
    Navigator* navigator_ = nullptr;
    Observer themeObserver;
    Observer tabletObserver;
    Observer landscapeObserver;
    QList<Qt::ScreenOrientation> orientations;
    bool themeApplied = false;
    bool dark = false;
    int builds = 0;
};
