/*
 * Builds checkable chip buttons whose visible text and accessible name always change together. It
 * also puts any checkable buttons into one exclusive QButtonGroup owned by the caller, which
 * reports the list index of whichever button becomes checked.
 */
#include "ui/kit/chip.h"

#include <QButtonGroup>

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

QButtonGroup* exclusiveChips(QObject* owner, const QList<QAbstractButton*>& chips, std::function<void(int)> chosen)
{
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (int i = 0; i < chips.size(); ++i) {
        chips[i]->setCheckable(true);
        // The button's id is its position in the list, so chosen gets 0 for the first chip, 1 for
        // the second, and so on.
        group->addButton(chips[i], i);
    }
    // idToggled fires for the button turned off as well as the one turned on, so only the checked
    // one is passed on. That makes chosen run once per change.
    QObject::connect(group, &QButtonGroup::idToggled, owner, [chosen = std::move(chosen)](int id, bool checked) {
        if (checked)
            chosen(id);
    });
    return group;
}
