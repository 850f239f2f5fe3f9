/*
 * Builds a flat, icon-only QToolButton: the outlined Material icon is drawn at size pixels in ink
 * and shown at that size, and name serves as both the tooltip and the accessible name.
 */
#include "ui/kit/icon_tool_button.h"

#include "ui/kit/material_icon.h"

#include <QToolButton>

QToolButton* iconToolButton(const QString& objectName, const QString& icon, int size, const ThemeInk& ink,
                            const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(MaterialIcon::icon(icon, MaterialIcon::Variant::Outlined, size, ink));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    return button;
}
