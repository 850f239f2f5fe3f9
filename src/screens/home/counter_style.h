#pragma once

#include "core/theme/app_theme.h"

#include <QColor>

// The fixed colours the counter draws, whatever the theme: the theme's accents.
struct CounterStyle {
    static inline const QColor& primaryBlue = AppTheme::active().accents.brandBlue;
    static inline const QColor& paleBlue = AppTheme::active().accents.paleBlue;
    static inline const QColor& secondaryGrey = AppTheme::active().accents.slateGrey;
    static inline const QColor& borderGrey = AppTheme::active().accents.borderGrey;
    static inline const QColor& darkIndigo = AppTheme::active().accents.indigo;
    static inline const QColor& errorRed = AppTheme::active().accents.errorRed;
    static inline const QColor& paidGreen = AppTheme::active().accents.paidGreen;
};
