#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include "core/theme/theme_ink.h"

// The fixed colours the invoice editor draws with (they do not follow the theme mode).
class InvoiceStyle {
public:
    InvoiceStyle() = delete;

    static QColor primaryBlue() { return QColor(0x15, 0x65, 0xC0); }
    static QColor paleBlue() { return QColor(0xD6, 0xE4, 0xFF); }
    static QColor secondaryGrey() { return QColor(0x54, 0x6E, 0x7A); }
    static QColor borderGrey() { return QColor(0xE3, 0xE8, 0xEF); }
    static QColor indigo() { return QColor(0x1A, 0x23, 0x7E); }
    static QColor errorRed() { return QColor(0xB0, 0x00, 0x20); }
    static QColor paidGreen() { return QColor(0x2E, 0x7D, 0x32); }
    static QColor warningOrange() { return QColor(0xE6, 0x51, 0x00); }
    static QColor warningAmber() { return QColor(0xF5, 0x7F, 0x17); }

    // An outlined Material icon in one colour.
    static QIcon icon(const QString& name, const QColor& color, int size = 20);
    // The same in an ink of the theme, drawn in the theme in force.
    static QIcon icon(const QString& name, const ThemeInk& ink, int size = 20);
};
