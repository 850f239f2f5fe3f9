/*
 * Card is a styled frame with a padded vertical layout. Once setClickable(true) is called, it acts
 * as a button: a left press followed by a release inside the card emits clicked, as do Return,
 * Enter or Space while the card has focus. Divider is a one-pixel line, fixed across one axis and
 * stretching along the other.
 */
#include "core/ui/card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

Card::Card(QWidget* parent)
    : QFrame(parent)
{
    // Lets the style sheet's background and border paint on this QFrame subclass.
    setAttribute(Qt::WA_StyledBackground);
    column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
}

void Card::setClickable(bool value)
{
    clickable = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(value ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A dynamic property the style sheet can select clickable cards by.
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
        // A release dragged outside the card cancels the click, as on a push button.
        if (rect().contains(event->position().toPoint()))
            emit clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void Card::keyPressEvent(QKeyEvent* event)
{
    if (clickable && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        event->accept();
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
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
