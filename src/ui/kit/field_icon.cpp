#include "ui/kit/field_icon.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QToolButton>

namespace {

const char* const pictureMark = "fieldPicture";

// A picture in a field: no name of its own (the field's name says what it holds), no action.
class FieldPictureAccessible : public QAccessibleWidget {
public:
    explicit FieldPictureAccessible(QWidget* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text) const override { return {}; }
    QStringList actionNames() const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* fieldPictureAccessible(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && object->property(pictureMark).toBool())
        return new FieldPictureAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// The buttons Qt made for an action of the field.
QList<QToolButton*> buttonsOf(QLineEdit* field, QAction* action)
{
    QList<QToolButton*> buttons;
    for (QToolButton* button : field->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->defaultAction() == action)
            buttons << button;
    }
    return buttons;
}

} // namespace

QAction* addFieldIcon(QLineEdit* field, const QIcon& icon, QLineEdit::ActionPosition position)
{
    static const bool pictures = (QAccessible::installFactory(fieldPictureAccessible), true);
    Q_UNUSED(pictures);
    QAction* action = field->addAction(icon, position);
    for (QToolButton* button : buttonsOf(field, action)) {
        button->setProperty(pictureMark, true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
        button->setToolTip(QString());
    }
    return action;
}

void enableNamedClearButton(QLineEdit* field)
{
    field->setClearButtonEnabled(true);
    // Qt keeps the clear action out of the field's actions(): it is a child of the field.
    for (auto* action : field->findChildren<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        action->setText(QObject::tr("Clear"));
        for (QToolButton* button : buttonsOf(field, action)) {
            button->setAccessibleName(QObject::tr("Clear"));
            button->setToolTip(QString());
        }
    }
}
