/*
 * Installs two application-wide behaviours, once. An event filter on the application makes Return
 * or Enter click a focused push button. An accessibility factory gives every QComboBox an
 * interface that reports its accessible name or its current text, and exposes its popup list.
 * installAppControls needs the QApplication to exist, and later calls do nothing.
 */
#include "core/ui/app_controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

class EnterActivatesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Only the keypad modifier is ignored, so keypad Enter counts. Ctrl+Return and
        // auto-repeated keys pass through untouched.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        // Returning true consumes the key, so the button does not also receive it.
        return true;
    }
};

class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the box, as nameComboAfterLabel sets, wins for Name. Without one, Name and
        // Value both read the shown entry.
        if (t == QAccessible::Name && !comboBox()->accessibleName().isEmpty())
            return comboBox()->accessibleName();
        if (t == QAccessible::Name || t == QAccessible::Value)
            return comboBox()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return comboBox()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        // The popup's view is the only child, so assistive tools can reach its items.
        return index == 0 && comboBox()->view() ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && comboBox()->view() && child->object() == comboBox()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            comboBox()->showPopup();
    }
};

QAccessibleInterface* namedComboBoxFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new NamedComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

}

void installAppControls()
{
    static EnterActivatesButtons* filter = nullptr;
    // The static pointer makes repeat calls no-ops. Without an application object there is nothing
    // to filter.
    if (filter || !qApp)
        return;
    filter = new EnterActivatesButtons(qApp);
    qApp->installEventFilter(filter);
    QAccessible::installFactory(namedComboBoxFactory);
}
