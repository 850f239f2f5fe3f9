#include "core/utils/ink_contrast.h"

#include <algorithm>
#include <cmath>

namespace InkContrast {

double ratio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& ink, const QColor& background, double minimum)
{
    if (ratio(ink, background) >= minimum)
        return ink.toRgb();
    const bool lighten = ratio(Qt::white, background) > ratio(Qt::black, background);
    QColor shade = ink.toHsl();
    // A shade moved only just to the ratio falls a hair short of it where the background is a tint
    // blended into whole 8-bit pixels: move it a little past.
    while (ratio(shade, background) < minimum + 0.05) {
        const int lightness = shade.lightness();
        if (lighten ? lightness >= 255 : lightness <= 0)
            break;
        shade.setHsl(shade.hslHue(), shade.hslSaturation(),
                     lighten ? std::min(255, lightness + 3) : std::max(0, lightness - 3));
    }
    return shade.toRgb();
}

} // namespace InkContrast
