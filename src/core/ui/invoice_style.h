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

    static QColor primaryBlue() { return accents().brandBlue; }
    static QColor paleBlue() { return accents().paleBlue; }
    static QColor secondaryGrey() { return accents().slateGrey; }
    static QColor borderGrey() { return accents().borderGrey; }
    static QColor indigo() { return accents().indigo; }
    static QColor errorRed() { return accents().errorRed; }
    static QColor paidGreen() { return accents().paidGreen; }
    static QColor warningOrange() { return accents().warningOrange; }
    static QColor warningAmber() { return accents().warningAmber; }

    // An outlined Material icon in one colour.
    static QIcon icon(const QString& name, const QColor& color, int size = 20);
    // The same in an ink of the theme, drawn in the theme in force.
    static QIcon icon(const QString& name, const ThemeInk& ink, int size = 20);

private:
    static const AccentColors& accents() { return AppTheme::active().accents; }
};
