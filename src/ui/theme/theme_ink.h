#pragma once

#include <QColor>
#include <functional>

struct ColorScheme;
struct ThemeData;

// A colour named by what it is in the theme (the top bar's ink, the secondary text, an accent
// made readable), not by its value: resolved against the theme in force whenever it is drawn, so
// a widget that keeps one reads as well after a switch of theme as when it was built.
class ThemeInk {
public:
    // A colour of the theme: ThemeInk(&ThemeData::topBarForeground).
    ThemeInk(QColor ThemeData::*field);
    // A role of the theme's scheme: ThemeInk(&ColorScheme::onSurfaceVariant).
    ThemeInk(QColor ColorScheme::*role);

    // accent, keeping its hue, made to reach ratio on the theme's page and cards (4.5 for text,
    // 3 for icons and other marks).
    static ThemeInk readable(const QColor& accent, double ratio = 4.5);
    // readable over a translucent tint (a chip, a badge) laid on the page and the cards.
    static ThemeInk readableOver(const QColor& accent, const QColor& tint, double ratio = 4.5);
    // The same colour in both themes: white on the brand blue, a mark on a fixed fill.
    static ThemeInk fixed(const QColor& colour);
    // Any other rule of the theme.
    static ThemeInk computed(std::function<QColor(const ThemeData&)> pick);

    QColor resolve(const ThemeData& theme) const;
    // Resolved against the active theme.
    QColor current() const;

private:
    explicit ThemeInk(std::function<QColor(const ThemeData&)> pick);

    std::function<QColor(const ThemeData&)> pick_;
};
