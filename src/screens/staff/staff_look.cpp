/*
 * Reads the staff screens' colours from the active theme at each call, so each call gets the theme
 * active at that moment. Builds the tinted badges and the top bar buttons from those colours.
 */
#include "screens/staff/staff_look.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/icon_tool_button.h"

#include <QLabel>
#include <QToolButton>

namespace StaffLook {

QColor tint()
{
    return AppTheme::active().blueTint;
}

QColor onTint()
{
    return AppTheme::active().primaryInk;
}

QColor secondary()
{
    return AppTheme::active().secondaryText;
}

QToolButton* barButton(const QString& objectName, const QString& icon, const QString& name)
{
    return iconToolButton(objectName, icon, 22, &ThemeData::topBarForeground, name);
}

QColor faded(QColor color, double alpha)
{
    // setAlphaF replaces the alpha rather than scaling it, so faded(c, 0.15) is 15% opaque
    // whatever c's own alpha.
    color.setAlphaF(alpha);
    return color;
}

QLabel* badge(const QString& text, const QColor& color, bool bordered, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The badge is filled with the colour at 15%; its text ink is the one readableInk picks for
    // that colour on this tint, and the optional border uses the full colour.
    const QColor tint = faded(color, 0.15);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(%1, %2, %3, %4); color: %5; border-radius: 10px;"
                                        " padding: 2px 8px; font-size: 11px; font-weight: 600; %6 }")
                             .arg(tint.red())
                             .arg(tint.green())
                             .arg(tint.blue())
                             .arg(tint.alphaF())
                             .arg(AppTheme::readableInk(color, tint).name(),
                                  bordered ? QStringLiteral("border: 1px solid %1;").arg(color.name()) : QString()));
    // Fixed in both directions so the badge keeps its text's size instead of stretching in a row.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

} // namespace StaffLook
