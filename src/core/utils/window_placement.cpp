/*
 * Places windows from plain rectangles: initialGeometry() centres a fitted window on the pointer's
 * display, dialogGeometry() moves a dialog off its opening control, and currentDisplays() and
 * currentPrimaryIndex() supply the platform's screens.
 */
#include "core/utils/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QRect WindowPlacement::initialGeometry(const QList<DisplayArea>& displays, qsizetype primaryIndex, QPoint pointer,
                                       QSize size, QSize minimum)
{
    if (displays.isEmpty())
        return QRect(QPoint(0, 0), size.expandedTo(minimum));

    const auto holder = std::find_if(displays.begin(), displays.end(),
                                     [&](const DisplayArea& d) { return d.geometry.contains(pointer); });
    const qsizetype primary = primaryIndex >= 0 && primaryIndex < displays.size() ? primaryIndex : 0;
    const DisplayArea& display = holder != displays.end() ? *holder : displays[primary];
    const QRect area = display.available.isValid() ? display.available : display.geometry;

    // Shrinking first lets the minimum win: 1200x900 with minimum 1000x800 on a 1280x720 area
    // becomes 1200x800, and max(0, ...) then keeps its top at the area's top.
    const QSize fitted = size.boundedTo(area.size()).expandedTo(minimum);
    const int x = area.left() + std::max(0, (area.width() - fitted.width()) / 2);
    const int y = area.top() + std::max(0, (area.height() - fitted.height()) / 2);
    return QRect(QPoint(x, y), fitted);
}

QRect WindowPlacement::dialogGeometry(QRect area, QSize size, QRect keep, int gap)
{
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(area.center());
    if (!placed.intersects(keep))
        return placed;
    // bottom() is top+height-1, so the -1 and +1 leave exactly gap pixels between the dialog and
    // keep.
    if (keep.top() - gap - size.height() >= area.top()) {
        placed.moveBottom(keep.top() - gap - 1);
        return placed;
    }
    if (keep.bottom() + gap + size.height() <= area.bottom()) {
        placed.moveTop(keep.bottom() + gap + 1);
        return placed;
    }
    return placed;
}

QList<DisplayArea> WindowPlacement::currentDisplays()
{
    QList<DisplayArea> displays;
    for (const QScreen* screen : QGuiApplication::screens())
        displays.append({screen->geometry(), screen->availableGeometry()});
    return displays;
}

qsizetype WindowPlacement::currentPrimaryIndex()
{
    // indexOf gives -1 when the primary screen is not listed; that is clamped to 0.
    return std::max<qsizetype>(0, QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
}
