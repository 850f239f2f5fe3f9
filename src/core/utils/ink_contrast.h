#pragma once

#include <QColor>

// Contrast of text against what it is drawn on, for the screens' theme and the printed documents
// alike (the documents cannot reach the theme).
namespace InkContrast {

// WCAG contrast ratio of two opaque colours (1 to 21).
double ratio(const QColor& a, const QColor& b);

// ink, keeping its hue, made lighter on a dark background or darker on a light one until it
// reaches minimum against background; unchanged when it already does. White on a mid colour that
// black reads better on goes down to near-black.
QColor readableOn(const QColor& ink, const QColor& background, double minimum = 4.5);

} // namespace InkContrast
