/*
 * Paints a check box by hand inside a given square: a filled rounded square with a tick when
 * checked, otherwise a 2 px outline, faded by the given opacity.
 */
#include "ui/kit/check_box_paint.h"

#include "ui/theme/app_theme.h"

#include <QPainter>

void paintCheckBox(QPainter& painter, const QRectF& area, bool checked, double opacity, const ThemeData& theme)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * opacity);
    const QRectF box = area.adjusted(1, 1, -1, -1);
    if (checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.colors.primary);
        painter.drawRoundedRect(box, 3, 3);
        QPen tick(theme.colors.onPrimary, 2.2);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter.setPen(tick);
        painter.setBrush(Qt::NoBrush);
        // Tick points sit on an 18-unit grid scaled to the box: a 36 px box gives s 2, so the tick
        // starts at (8, 19) from its corner.
        const double s = box.width() / 18.0;
        const QPointF points[] = { box.topLeft() + QPointF(4, 9.5) * s, box.topLeft() + QPointF(7.5, 13) * s,
                                   box.topLeft() + QPointF(14, 5.5) * s };
        painter.drawPolyline(points, 3);
    } else {
        painter.setPen(QPen(theme.colors.onSurfaceVariant, 2));
        painter.setBrush(Qt::NoBrush);
        // Inset again so the 2 px pen stays inside the box.
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    }
    painter.restore();
}
