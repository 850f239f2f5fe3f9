/*
 * Swaps a push button's text for a centred spinner while busy, keeping the label stored so it
 * comes back when busy ends.
 */
#include "ui/kit/busy_button.h"

#include "ui/kit/async_view.h"

BusyButton::BusyButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
    , label_(text)
{
    spinner_ = new Spinner(this, 18);
    spinner_->hide();
}

void BusyButton::setLabel(const QString& text)
{
    label_ = text;
    setAccessibleName(text);
    if (!busy_)
        setText(text);
}

void BusyButton::setBusy(bool busy)
{
    busy_ = busy;
    // The text empties while busy but the accessible name keeps the label; the spinner is centred
    // here too, since it may appear after the last resize.
    setText(busy ? QString() : label_);
    setAccessibleName(label_);
    spinner_->setVisible(busy);
    if (busy)
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void BusyButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    spinner_->resize(spinner_->sizeHint());
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}
