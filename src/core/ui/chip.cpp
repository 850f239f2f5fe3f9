/*
 * Chips are checkable, focusable push buttons. Setting the text through setLabel keeps the
 * accessible name equal to the label.
 */
#include "core/ui/chip.h"

Chip::Chip(const QString& text, QWidget* parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setLabel(text);
}

Chip::Chip(const QString& text, const QString& objectName, QWidget* parent)
    : Chip(text, parent)
{
    setObjectName(objectName);
}

void Chip::setLabel(const QString& text)
{
    setText(text);
    setAccessibleName(text);
}
