#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// One display as window placement sees it: its whole area and the part windows may use
// (without panels and docks).
struct DisplayArea {
    QRect geometry;
    QRect available;
};

// Where the main window and dialogs open.
class WindowPlacement {
public:
    WindowPlacement() = delete;

    // A dialog of the given size over area (its window): centred, unless that would cover keep
    // (the control that opened it, whose label stays in sight): then gap above keep, else gap
    // below it, where it fits inside area; centred after all when it fits on neither side.
    static QRect dialogGeometry(QRect area, QSize size, QRect keep, int gap = 8);

    // Centres a window of the given size on the visible area of the display that holds the
    // pointer (the primary display when none does). On a display smaller than the window the
    // window shrinks to fit, never below the minimum size, and its top-left corner stays visible.
    static QRect initialGeometry(const QList<DisplayArea>& displays, qsizetype primaryIndex, QPoint pointer,
                                 QSize size, QSize minimum);

    // The displays the platform reports now, the primary one's index among them.
    static QList<DisplayArea> currentDisplays();
    static qsizetype currentPrimaryIndex();
};
