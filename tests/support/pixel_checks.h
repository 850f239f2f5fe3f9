#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdlib>

// What a colour with alpha looks like painted over an opaque one.
inline QColor over(const QColor& top, const QColor& below)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

// Whether some pixel of image is within a small distance of colour.
inline bool holdsColour(const QImage& image, const QColor& colour, int tolerance = 12)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue()) <= tolerance)
                return true;
        }
    return false;
}

// The widget as painted now, at its logical size.
inline QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}
