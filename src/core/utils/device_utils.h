#pragma once

#include <QSizeF>

class QWindow;

// Form-factor tests that screens use to choose a layout. An area counts as tablet-sized when its
// shortest logical side is at least 600 pixels, and as landscape when it is wider than tall.
// Widgets pass their window's size (widget->window()->size()).
class DeviceUtils {
public:
    DeviceUtils() = delete;

    static constexpr double tabletShortestSide = 600.0;

    static bool isTablet(QSizeF logicalSize);
    static bool isLandscape(QSizeF logicalSize);
    static bool isTabletLandscape(QSizeF logicalSize);

    static bool isTablet(const QWindow* window);
    static bool isLandscape(const QWindow* window);
    static bool isTabletLandscape(const QWindow* window);

    // Needs no widget: the first top-level window the platform reports (the primary screen
    // before any window exists), its physical size divided by its device pixel ratio.
    static bool isTabletFromWindow();
    static bool isTabletFromPhysical(QSizeF physicalSize, double devicePixelRatio);
};
