#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include "ui/theme/app_theme.h"
#include "ui/theme/theme_ink.h"

// The invoice editor's colours (the same in both theme modes), as the theme's accents give them.
class InvoiceStyle {
public:
    InvoiceStyle() = delete;

    static QColor brand() { return accents().brand; }
    static QColor hairline() { return accents().hairline; }
    static QColor paidMark() { return accents().settled; }
    static QColor noticeMark() { return accents().noticeMark; }

    // An outlined Material icon in one colour.
    static QIcon icon(const QString& name, const QColor& color, int size = 20);
    // The same in an ink of the theme, drawn in the theme in force.
    static QIcon icon(const QString& name, const ThemeInk& ink, int size = 20);

private:
    static const AccentColors& accents() { return AppTheme::active().accents; }
};
