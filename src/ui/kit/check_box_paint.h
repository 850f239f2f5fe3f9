#pragma once

#include <QRectF>

class QPainter;
struct ThemeData;

// A check box drawn by a list's delegate in the theme's colours (the style's own reads poorly on
// the dark theme): an outlined square, or a filled one with a tick while checked. Opacity fades
// it for rows that cannot be chosen.
void paintCheckBox(QPainter& painter, const QRectF& box, bool checked, double opacity, const ThemeData& theme);
