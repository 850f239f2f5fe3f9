#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include "core/theme/app_theme.h"
#include "core/theme/theme_ink.h"

// The invoice editor's colours (the same in both theme modes), as the theme's accents give them.
class InvoiceStyle {
public:
    InvoiceStyle() = delete;

    static QColor primaryBlue() { return accents().brand; }
    static QColor paleBlue() { return accents().brandTint; }
    static QColor secondaryGrey() { return accents().captionInk; }
    static QColor borderGrey() { return accents().hairline; }
    static QColor indigo() { return accents().headingInk; }
    static QColor errorRed() { return accents().danger; }
    static QColor paidGreen() { return accents().settled; }
    static QColor warningOrange() { return accents().caution; }
    static QColor warningAmber() { return accents().noticeMark; }

    // An outlined Material icon in one colour.
    static QIcon icon(const QString& name, const QColor& color, int size = 20);
    // The same in an ink of the theme, drawn in the theme in force.
    static QIcon icon(const QString& name, const ThemeInk& ink, int size = 20);

private:
    static const AccentColors& accents() { return AppTheme::active().accents; }
};
