/*
 * Maps an index into `labels()` to a page size in points. The first five indices are fixed sizes
 * in millimetres, converted with `points`; any other index reads the two custom texts.
 * `readMillimetres` parses a custom side with `Money::parse` and falls back to the given default
 * when the text does not give a finite number above 0.
 */
#include "screens/barcodes/label_page_size.h"

#include "core/utils/money.h"

#include <cmath>

const QStringList& LabelPageSize::labels()
{
    static const QStringList all { QStringLiteral("A4"),           QStringLiteral("A5"),
                                   QStringLiteral("Label 4x3 cm"), QStringLiteral("Label 5x3 cm"),
                                   QStringLiteral("Label 10x5 cm"), QStringLiteral("Custom") };
    return all;
}

double LabelPageSize::points(double millimetres)
{
    // Example: 210 mm × 72 / 25.4 ≈ 595.28 pt.
    return millimetres * 72.0 / 25.4;
}

double LabelPageSize::readMillimetres(const QString& text, double fallback)
{
    const std::optional<double> read = Money::parse(text);
    return read && std::isfinite(*read) && *read > 0 ? *read : fallback;
}

QSizeF LabelPageSize::pageSize(int index, const QString& customWidth, const QString& customHeight)
{
    switch (index) {
    case 0: return {points(210), points(297)};
    case 1: return {points(148), points(210)};
    case 2: return {points(40), points(30)};
    case 3: return {points(50), points(30)};
    case 4: return {points(100), points(50)};
    // Index 5 and any index outside 0..4, including -1, read the texts. Example: a width of "abc"
    // becomes 100 mm, about 283.46 pt.
    default:
        return {points(readMillimetres(customWidth, fallbackWidthMm)), points(readMillimetres(customHeight, fallbackHeightMm))};
    }
}
