/*
 * Makes a flat, auto-raised tool button from an outlined Material icon. Its icon size matches the
 * drawn size, so the icon is not rescaled, and one name serves as both tooltip and accessible
 * name.
 */
#include "core/ui/icon_tool_button.h"

#include "core/ui/material_icon.h"

#include <QToolButton>

QToolButton* iconToolButton(const QString& objectName, const QString& icon, int size, const QColor& colour,
                            const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(MaterialIcon::icon(icon, MaterialIcon::Variant::Outlined, size, colour));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setToolTip(name);
    button->setAccessibleName(name);
    return button;
}
