#pragma once

#include <QString>

#include "ui/theme/theme_ink.h"

class QToolButton;
class QWidget;

// A flat tool button showing only an outlined icon of size px in ink (drawn in the theme in force);
// name is its tooltip and what screen readers call it.
QToolButton* iconToolButton(const QString& objectName, const QString& icon, int size, const ThemeInk& ink,
                            const QString& name, QWidget* parent = nullptr);
