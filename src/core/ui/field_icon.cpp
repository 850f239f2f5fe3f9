/*
 * Adds icon actions to a line edit and names the tool buttons Qt creates for them, so screen
 * readers can announce those buttons. The clear button is found through the action Qt gives it.
 */
#include "core/ui/field_icon.h"

#include <QAction>
#include <QToolButton>

namespace {

// The button Qt made for an action of the field.
void nameButtonsOf(QLineEdit* field, QAction* action, const QString& name)
{
    // Only direct children are searched. A matching button gets the name and loses its tooltip.
    for (QToolButton* button : field->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->defaultAction() == action) {
            button->setAccessibleName(name);
            button->setToolTip(QString());
        }
    }
}

}

QAction* addFieldIcon(QLineEdit* field, const QIcon& icon, const QString& accessibleName,
                      QLineEdit::ActionPosition position)
{
    QAction* action = field->addAction(icon, position);
    action->setText(accessibleName);
    nameButtonsOf(field, action, accessibleName);
    return action;
}

void enableNamedClearButton(QLineEdit* field)
{
    field->setClearButtonEnabled(true);
    for (QAction* action : field->actions()) {
        // Qt creates its clear action with this internal object name, which is how it is told
        // apart from the field's other actions.
        if (action->objectName() == QLatin1String("_q_qlineeditclearaction")) {
            action->setText(QObject::tr("Clear"));
            nameButtonsOf(field, action, QObject::tr("Clear"));
        }
    }
}
