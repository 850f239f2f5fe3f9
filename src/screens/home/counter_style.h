#pragma once

#include "ui/theme/app_theme.h"

#include <QColor>

// The fixed colours the counter draws, whatever the theme: the theme's accents.
struct CounterStyle {
    static inline const QColor& brand = AppTheme::active().accents.brand;
    static inline const QColor& brandTint = AppTheme::active().accents.brandTint;
    static inline const QColor& hairline = AppTheme::active().accents.hairline;
    static inline const QColor& danger = AppTheme::active().accents.danger;
    static inline const QColor& paidMark = AppTheme::active().accents.settled;
};
