/*
 * Draws a 270° arc that turns 6° on every 16 ms timer tick (60 ticks, about one turn a second).
 * The timer runs only while the widget is shown.
 */
#include "ui/kit/spinner_widget.h"

#include <QPainter>
#include <QPen>

SpinnerWidget::SpinnerWidget(int size, double strokeWidth, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , strokeWidth(strokeWidth)
    , color(color)
{
    setFixedSize(size, size);
    // Clicks pass through to whatever lies under the spinner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName("Loading");
}

void SpinnerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Insetting by half the stroke plus half a pixel keeps the antialiased pen inside the widget.
    const double inset = strokeWidth / 2 + 0.5;
    const QRectF arc = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Qt arc angles are in sixteenths of a degree with counter-clockwise positive, so negating
    // angle turns the arc clockwise.
    painter.drawArc(arc, -angle * 16, 270 * 16);
}

void SpinnerWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // timerId 0 means no timer runs; the check stops a repeated show from starting a second one.
    if (!timerId)
        timerId = startTimer(16);
}

void SpinnerWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (timerId) {
        killTimer(timerId);
        timerId = 0;
    }
}

void SpinnerWidget::timerEvent(QTimerEvent*)
{
    angle = (angle + 6) % 360;
    update();
}
