#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

// Toggles control as a screen reader's "Toggle" action does: through its accessibility
// interface, which calls toggle() and clicks nothing. False when the control offers no such action.
inline bool toggleAsAScreenReader(QWidget* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    if (!face || !face->actionInterface()
        || !face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()))
        return false;
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    return true;
}
