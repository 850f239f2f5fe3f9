#pragma once

#include "core/theme/app_theme.h"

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
inline QColor destructive() { return AppTheme::active().accents.danger; }
// The theme's colour of secondary lines.
QColor secondary();

// The colours that tell statuses, types and actions apart on the member's screens.
inline QColor blue() { return AppTheme::active().accents.brand; }
inline QColor lightBlue() { return AppTheme::active().accents.leaveStatus; }
inline QColor green() { return AppTheme::active().accents.goodStatus; }
inline QColor orange() { return AppTheme::active().accents.pendingStatus; }
inline QColor purple() { return AppTheme::active().accents.holidayStatus; }
inline QColor teal() { return AppTheme::active().accents.performanceMark; }
inline QColor indigo() { return AppTheme::active().accents.leavesAction; }
inline QColor grey() { return AppTheme::active().accents.cancelledStatus; }
inline QColor red() { return AppTheme::active().accents.badStatus; }
inline QColor darkRed() { return AppTheme::active().accents.paySlipAction; }

// A small rounded label in the colour on a light tint of it, with a thin border when asked.
QLabel* badge(const QString& text, const QColor& color, bool bordered, QWidget* parent);
// An icon button of a top bar, its name as tooltip and accessible name.
QToolButton* barButton(const QString& objectName, const QString& icon, const QString& name);
// A colour at an opacity, for tints and borders.
QColor faded(QColor color, double alpha);

} // namespace StaffLook
