/*
 * Each colour is a reference bound once, during static initialisation, to a field of the accents
 * that AppTheme::active() returns at that time. Reading it later gives that field's current value,
 * not a copy.
 */
#pragma once

#include "core/theme/app_theme.h"

#include <QColor>

// The fixed colours the counter draws, whatever the theme: the theme's accents.
struct CounterStyle {
    static inline const QColor& primaryBlue = AppTheme::active().accents.brand;
    static inline const QColor& paleBlue = AppTheme::active().accents.brandTint;
    static inline const QColor& secondaryGrey = AppTheme::active().accents.captionInk;
    static inline const QColor& borderGrey = AppTheme::active().accents.hairline;
    static inline const QColor& darkIndigo = AppTheme::active().accents.headingInk;
    static inline const QColor& errorRed = AppTheme::active().accents.danger;
    static inline const QColor& paidGreen = AppTheme::active().accents.settled;
};
