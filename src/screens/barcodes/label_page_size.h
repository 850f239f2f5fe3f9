#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

// The page sizes a label sheet can be printed on, in the order the screen offers them.
namespace LabelPageSize {

inline constexpr int customIndex = 5;
inline constexpr double fallbackWidthMm = 100;
inline constexpr double fallbackHeightMm = 70;

// "A4", "A5", "Label 4x3 cm", "Label 5x3 cm", "Label 10x5 cm", "Custom".
const QStringList& labels();

// Points from millimetres (1 mm = 72/25.4 points).
double points(double millimetres);

// A custom size's side: a finite number above 0, else the fallback (letters, 0, -5, "inf").
double readMillimetres(const QString& text, double fallback);

// The page of the size at index (0..5) in points; "Custom" reads the two texts in millimetres.
QSizeF pageSize(int index, const QString& customWidth = {}, const QString& customHeight = {});

} // namespace LabelPageSize
