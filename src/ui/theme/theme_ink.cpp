/*
 * Wraps a rule that picks a colour from a ThemeData. Every constructor and factory comes down to
 * one std::function, which resolve and current run against a given theme or the active one each
 * time the colour is needed.
 */
#include "ui/theme/theme_ink.h"

#include "ui/theme/app_theme.h"

ThemeInk::ThemeInk(std::function<QColor(const ThemeData&)> pick)
    : pick_(std::move(pick))
{
}

// A pointer to a ThemeData member reads that member of whichever theme is passed.
ThemeInk::ThemeInk(QColor ThemeData::*field)
    : ThemeInk([field](const ThemeData& theme) { return theme.*field; })
{
}

ThemeInk::ThemeInk(QColor ColorScheme::*role)
    : ThemeInk([role](const ThemeData& theme) { return theme.colors.*role; })
{
}

ThemeInk ThemeInk::readable(const QColor& accent, double ratio)
{
    // The accent and ratio are captured by value, and readableInk runs again for each theme.
    return ThemeInk([accent, ratio](const ThemeData& theme) { return AppTheme::readableInk(theme, accent, ratio); });
}

ThemeInk ThemeInk::readableOver(const QColor& accent, const QColor& tint, double ratio)
{
    return ThemeInk(
        [accent, tint, ratio](const ThemeData& theme) { return AppTheme::readableInk(theme, accent, tint, ratio); });
}

ThemeInk ThemeInk::fixed(const QColor& colour)
{
    // The theme argument is ignored, so the colour is the same in every theme.
    return ThemeInk([colour](const ThemeData&) { return colour; });
}

ThemeInk ThemeInk::computed(std::function<QColor(const ThemeData&)> pick)
{
    return ThemeInk(std::move(pick));
}

QColor ThemeInk::resolve(const ThemeData& theme) const
{
    return pick_(theme);
}

QColor ThemeInk::current() const
{
    // Reads AppTheme::active() at each call, so the colour follows the theme in force at that
    // moment.
    return pick_(AppTheme::active());
}
