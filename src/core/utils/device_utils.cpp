/*
 * Decides tablet and landscape form factors from logical sizes. The QWindow overloads measure the
 * window's size and give false for a null window, while isTabletFromPhysical divides a physical
 * size by the pixel ratio first. isTabletFromWindow rebuilds a physical size by multiplying by the
 * ratio before handing it on.
 */
#include "core/utils/device_utils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

bool DeviceUtils::isTablet(QSizeF logicalSize)
{
    return std::min(logicalSize.width(), logicalSize.height()) >= tabletShortestSide;
}

bool DeviceUtils::isLandscape(QSizeF logicalSize)
{
    return logicalSize.width() > logicalSize.height();
}

bool DeviceUtils::isTabletLandscape(QSizeF logicalSize)
{
    return isTablet(logicalSize) && isLandscape(logicalSize);
}

bool DeviceUtils::isTablet(const QWindow* window)
{
    return window && isTablet(QSizeF(window->size()));
}

bool DeviceUtils::isLandscape(const QWindow* window)
{
    return window && isLandscape(QSizeF(window->size()));
}

bool DeviceUtils::isTabletLandscape(const QWindow* window)
{
    return window && isTabletLandscape(QSizeF(window->size()));
}

bool DeviceUtils::isTabletFromPhysical(QSizeF physicalSize, double devicePixelRatio)
{
    // A zero or negative ratio gives false instead of a division by it.
    if (devicePixelRatio <= 0)
        return false;
    const double shortest = std::min(physicalSize.width(), physicalSize.height());
    // For example, 1200×1920 physical pixels at ratio 2 have a shortest side of 600, which counts
    // as a tablet.
    return shortest / devicePixelRatio >= tabletShortestSide;
}

bool DeviceUtils::isTabletFromWindow()
{
    const auto windows = QGuiApplication::topLevelWindows();
    // Only windows of type Qt::Window count; dialogs, popups and tool windows are passed over.
    const auto first = std::find_if(windows.begin(), windows.end(), [](const QWindow* w) {
        return w->type() == Qt::Window;
    });
    if (first != windows.end()) {
        const double ratio = (*first)->devicePixelRatio();
        return isTabletFromPhysical(QSizeF((*first)->size()) * ratio, ratio);
    }
    // The primary screen is used when no such window exists yet.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double ratio = screen->devicePixelRatio();
        return isTabletFromPhysical(QSizeF(screen->geometry().size()) * ratio, ratio);
    }
    return false;
}
