#include "ui/kit/app_controls.h"

#include "ui/kit/combo_label.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLabel>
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
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

// A drop-down takes the wheel only while its list is shown, and a spin box only once focused;
// otherwise the wheel scrolls the page under them. Focus alone is not enough for a drop-down: a
// page scrolled by the wheel brings a chosen one under the pointer, which would take the notches
// left. Labels show their text as it is: one that looks like markup is a stored name, not a
// heading (a label meant to show rich text says so with Qt::RichText).
class SteadyControls : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
            else if (auto* control = wheelControl(watched); control && control->focusPolicy() == Qt::WheelFocus)
                control->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (event->type() != QEvent::Wheel)
            return false;
        QWidget* control = wheelControl(watched);
        if (!control)
            return false;
        if (auto* box = qobject_cast<QComboBox*>(control)) {
            if (box->view() && box->view()->isVisible())
                return false;
        } else if (control->hasFocus()) {
            return false;
        }
        // Ignored and filtered: Qt hands the wheel on to the parents, the scroll area among them.
        event->ignore();
        return true;
    }

private:
    static QWidget* wheelControl(QObject* object)
    {
        if (auto* box = qobject_cast<QComboBox*>(object))
            return box;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(object))
            return spin;
        return nullptr;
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
        if (t == QAccessible::Name) {
            // Read now, not from the name last set: a list refilled under a signal blocker
            // never told the name its entry changed.
            const QString labelled = comboNameNow(comboBox());
            if (!labelled.isEmpty())
                return labelled;
            if (!comboBox()->accessibleName().isEmpty())
                return comboBox()->accessibleName();
        }
        if (t == QAccessible::Name || t == QAccessible::Value)
            return comboBox()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return comboBox()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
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
    if (filter || !qApp)
        return;
    filter = new EnterActivatesButtons(qApp);
    qApp->installEventFilter(filter);
    qApp->installEventFilter(new SteadyControls(qApp));
    QAccessible::installFactory(namedComboBoxFactory);
}
