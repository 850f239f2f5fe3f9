#pragma once

#include <QColor>

// The fixed colours the counter draws, whatever the theme.
struct CounterStyle {
    static inline const QColor primaryBlue{0x15, 0x65, 0xC0};
    static inline const QColor paleBlue{0xD6, 0xE4, 0xFF};
    static inline const QColor secondaryGrey{0x54, 0x6E, 0x7A};
    static inline const QColor borderGrey{0xE3, 0xE8, 0xEF};
    static inline const QColor darkIndigo{0x1A, 0x23, 0x7E};
    static inline const QColor errorRed{0xB0, 0x00, 0x20};
    static inline const QColor paidGreen{0x2E, 0x7D, 0x32};
};
