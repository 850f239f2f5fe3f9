/*
 * Provides a framed card widget that can act as a button, and a thin divider line. A clickable
 * card takes focus and turns a left-button press and release inside it, or Return, Enter or Space,
 * into clicked(). It also paints a focus ring over its border. An accessibility factory, installed
 * by the first card built, presents clickable cards to assistive tools as buttons whose press
 * action emits clicked().
 */
#include "ui/kit/card.h"

#include "ui/theme/app_theme.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A clickable card is a button to a screen reader, pressed as Return and Space press it; a plain
// one stays the frame it is.
class CardAccessible : public QAccessibleWidget {
public:
    explicit CardAccessible(Card* card)
        : QAccessibleWidget(card, QAccessible::Border)
    {
    }

    QAccessible::Role role() const override
    {
        return card()->isClickable() ? QAccessible::Button : QAccessibleWidget::role();
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // The press action is offered first, and only while the card is clickable and enabled.
        if (card()->isClickable() && card()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && card()->isClickable() && card()->isEnabled())
            emit card()->clicked();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    Card* card() const { return static_cast<Card*>(widget()); }
};

QAccessibleInterface* cardAccessible(const QString& className, QObject* object)
{
    // Any other class yields null, so Qt asks its other factories.
    if (className == QLatin1String("Card") && object && object->isWidgetType())
        return new CardAccessible(static_cast<Card*>(object));
    return nullptr;
}

} // namespace
#include <QVBoxLayout>

Card::Card(QWidget* parent)
    : QFrame(parent)
{
    // The static's comma initialiser runs once per process, so the factory is installed on the
    // first Card and never again.
    static const bool accessibleAsButton = (QAccessible::installFactory(cardAccessible), true);
    Q_UNUSED(accessibleAsButton);
    setAttribute(Qt::WA_StyledBackground);
    column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
}

void Card::setClickable(bool value)
{
    clickable = value;
    // Non-clickable cards take no focus, so Tab skips them.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(value ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setProperty("clickable", value);
}

void Card::mousePressEvent(QMouseEvent* event)
{
    if (clickable && event->button() == Qt::LeftButton) {
        pressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void Card::mouseReleaseEvent(QMouseEvent* event)
{
    if (clickable && pressed && event->button() == Qt::LeftButton) {
        pressed = false;
        event->accept();
        // pressed ensures the press began on this card; a release dragged outside clears it
        // without a click.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void Card::keyPressEvent(QKeyEvent* event)
{
    // Keys emit clicked() at once, with no press state.
    if (clickable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        event->accept();
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

void Card::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!clickable || !hasFocus())
        return;
    // The focus ring over the border, as wide as every other control's: the 1 px border in a
    // brighter colour could not be told from a hovered card.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::active().focusRing, 2));
    // Inset by 1 px so the 2 px pen falls within the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
}

Divider::Divider(Qt::Orientation orientation, QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setProperty("orientation", orientation == Qt::Horizontal ? "horizontal" : "vertical");
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}
