#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

// The staff screens' blues: a light tint behind avatars and role chips and the blue drawn on
// it, each readable in both themes.
namespace StaffLook {

QColor tint();
QColor onTint();
// Red of destructive entries ("Remove", deleting a document, missing files).
inline QColor destructive() { return QColor(0xB0, 0x00, 0x20); }
// The theme's colour of secondary lines.
QColor secondary();

// The colours that tell statuses, types and actions apart on the member's screens.
inline QColor blue() { return QColor(0x15, 0x65, 0xC0); }
inline QColor lightBlue() { return QColor(0x21, 0x96, 0xF3); }
inline QColor green() { return QColor(0x4C, 0xAF, 0x50); }
inline QColor orange() { return QColor(0xFF, 0x98, 0x00); }
inline QColor purple() { return QColor(0x9C, 0x27, 0xB0); }
inline QColor teal() { return QColor(0x00, 0x96, 0x88); }
inline QColor indigo() { return QColor(0x3F, 0x51, 0xB5); }
inline QColor grey() { return QColor(0x9E, 0x9E, 0x9E); }
inline QColor red() { return QColor(0xF4, 0x43, 0x36); }
inline QColor darkRed() { return QColor(0xD3, 0x2F, 0x2F); }

// A small rounded label in the colour on a light tint of it, with a thin border when asked.
QLabel* badge(const QString& text, const QColor& color, bool bordered, QWidget* parent);
// An icon button of a top bar, its name as tooltip and accessible name.
QToolButton* barButton(const QString& objectName, const QString& icon, const QString& name);
// A colour at an opacity, for tints and borders.
QColor faded(QColor color, double alpha);

} // namespace StaffLook
