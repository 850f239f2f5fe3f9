#pragma once

#include <QColor>

// The staff screens' blues: a light tint behind avatars and role chips and the blue drawn on
// it, each readable in both themes.
namespace StaffLook {

QColor tint();
QColor onTint();
// Red of destructive entries ("Remove", deleting a document, missing files).
inline QColor destructive() { return QColor(0xB0, 0x00, 0x20); }
// Grey-blue of secondary lines.
inline QColor secondary() { return QColor(0x54, 0x6E, 0x7A); }

} // namespace StaffLook
