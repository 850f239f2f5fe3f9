#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

// Rolls the mouse wheel by notches over the middle of widget, as a pointer resting on it would
// (negative notches roll towards the user). Answers whether widget kept the event for itself;
// an ignored wheel is what Qt hands on to the widget's parents, the page's scroll area among them.
inline bool rollWheel(QWidget* widget, int notches)
{
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    return wheel.isAccepted();
}
