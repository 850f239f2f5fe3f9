#pragma once

#include <QColor>
#include <QString>

class QToolButton;
class QWidget;

// A flat tool button showing only an outlined icon of size px in colour; name is its tooltip and
// what screen readers call it.
QToolButton* iconToolButton(const QString& objectName, const QString& icon, int size, const QColor& colour,
                            const QString& name, QWidget* parent = nullptr);
