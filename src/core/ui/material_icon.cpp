/*
 * Renders a named SVG from resources into a pixmap of one colour at a given device pixel ratio,
 * and builds icons from 1x and 2x renders of it.
 */
#include "core/ui/material_icon.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QString resourcePath(const QString& name, MaterialIcon::Variant variant)
{
    // Icons live in a filled or an outlined folder; any variant other than Filled maps to
    // outlined.
    const QString folder = variant == MaterialIcon::Variant::Filled ? "filled" : "outlined";
    return QStringLiteral(":/icons/%1/%2.svg").arg(folder, name);
}

}

bool MaterialIcon::exists(const QString& name, Variant variant)
{
    return QFile::exists(resourcePath(name, variant));
}

QPixmap MaterialIcon::pixmap(const QString& name, Variant variant, int size, const QColor& color,
                             qreal devicePixelRatio)
{
    QSvgRenderer renderer(resourcePath(name, variant));
    // A missing or unreadable SVG, or a size of zero or less, gives a null pixmap.
    if (!renderer.isValid() || size <= 0)
        return {};
    // For example, size 20 at ratio 2.0 gives a 40 × 40 image, shown at 20 logical px once
    // setDevicePixelRatio is applied.
    const int pixels = qRound(size * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        // The SVGs are single-colour shapes: keep their coverage, replace the colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QIcon MaterialIcon::icon(const QString& name, Variant variant, int size, const QColor& color)
{
    QIcon result;
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap pm = pixmap(name, variant, size, color, ratio);
        // A missing icon leaves the QIcon empty instead of holding null pixmaps.
        if (!pm.isNull())
            result.addPixmap(pm);
    }
    return result;
}
