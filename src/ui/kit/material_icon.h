#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include "ui/theme/theme_ink.h"

class QLabel;

// Material icons (assets/icons, compiled into the program's resources), drawn in one colour.
class MaterialIcon {
public:
    MaterialIcon() = delete;

    enum class Variant { Outlined, Filled };

    // The icon `name` ("home", "inventory_2", ...) drawn size x size logical pixels in
    // `color`; a null pixmap when the icon is unknown.
    static QPixmap pixmap(const QString& name, Variant variant, int size, const QColor& color,
                          qreal devicePixelRatio = 1.0);
    // The same as an icon for buttons (rendered at 1x and 2x).
    static QIcon icon(const QString& name, Variant variant, int size, const QColor& color);
    // An icon in a colour of the theme, drawn in the theme in force each time it is painted (the
    // disabled face in the theme's disabled ink).
    static QIcon icon(const QString& name, Variant variant, int size, const ThemeInk& ink);
    // Shows the icon as label's pixmap, redrawn whenever the theme changes.
    static void show(QLabel* label, const QString& name, Variant variant, int size, const ThemeInk& ink);
    static bool exists(const QString& name, Variant variant);
};
