#pragma once

#include <QAbstractItemDelegate>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QHash>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "ui/theme/app_theme.h"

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

// One item as its delegate paints it, at size, over background.
inline QImage paintedItem(const QAbstractItemDelegate& delegate, const QModelIndex& index, const QSize& size,
                          const QColor& background, QStyle::State state = QStyle::State_Enabled)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = state;
    delegate.paint(&painter, option, index);
    return image;
}

// How well a text of the given hue reads as painted: the strongest contrast against background
// among the pixels of area within 15 degrees of that hue and saturated enough that no greyish
// blue (a body text, a focus ring) counts (0 when there are none).
inline double hueContrast(const QImage& image, const QRect& area, int hue, const QColor& background)
{
    double best = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y).toHsv();
            const int apart = std::abs(pixel.hsvHue() - hue);
            if (pixel.hsvHue() < 0 || pixel.hsvSaturation() < 96 || std::min(apart, 360 - apart) > 15)
                continue;
            best = std::max(best, AppTheme::contrastRatio(pixel, background));
        }
    return best;
}

// How well the strongest ink in area reads against background, whatever its hue.
inline double strongestContrast(const QImage& image, const QRect& area, const QColor& background)
{
    double best = 1;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, AppTheme::contrastRatio(image.pixelColor(x, y), background));
    return best;
}

// The colour counted most often.
inline QColor mostCounted(const QHash<QRgb, int>& counts)
{
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), commonest = it.key();
    return QColor::fromRgb(commonest);
}

// The colour that covers most of area: the background behind a text or a button.
inline QColor commonestColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    return mostCounted(counts);
}
