#pragma once

#include <QDialog>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

// The controls among names (objectNames inside window) that are hidden, clipped by the window
// or lie outside the free area of the window's screen, as "name: why".
inline QStringList controlsOffScreen(QWidget* window, const QStringList& names)
{
    QStringList off;
    const QRect free = window->screen()->availableGeometry();
    for (const QString& name : names) {
        auto* control = window->findChild<QWidget*>(name);
        if (!control) {
            off << name + ": missing";
            continue;
        }
        if (!control->isVisible()) {
            off << name + ": hidden";
            continue;
        }
        const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
        if (!window->rect().contains(inWindow))
            off << name + ": clipped by the window";
        const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
        if (!free.contains(global))
            off << QStringLiteral("%1: at %2,%3 %4x%5, off the screen")
                       .arg(name)
                       .arg(global.x())
                       .arg(global.y())
                       .arg(global.width())
                       .arg(global.height());
    }
    return off;
}

// Whether widget is shown and wholly inside clip (a scroll area's viewport, a window) as it is
// placed now, so that a person sees all of it without scrolling.
inline bool shownWhole(const QWidget* widget, const QWidget* clip)
{
    if (!widget || !clip || !widget->isVisible())
        return false;
    const QRect placed(widget->mapTo(clip, QPoint(0, 0)), widget->size());
    return clip->rect().contains(placed);
}
