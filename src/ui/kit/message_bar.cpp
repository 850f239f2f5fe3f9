/*
 * Shows a floating message as a direct child of a window, with one undismissed bar per window.
 * show dismisses the bar that current finds, then builds a new one. The constructor starts a
 * single-shot timer that dismisses the bar, and it filters the window's events so that place
 * re-centres the bar on each resize. dismiss sets a "dismissed" property before hiding the bar and
 * deleting it later; current uses that property to skip bars still waiting for deletion.
 */
#include "ui/kit/message_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int kMargin = 16;
constexpr int kMaxWidth = 640;

} // namespace

MessageBar* MessageBar::show(QWidget* anyWidgetInWindow, const QString& text, int ms)
{
    if (!anyWidgetInWindow)
        return nullptr;
    QWidget* window = anyWidgetInWindow->window();
    // Dismissing the old bar first keeps at most one live bar per window. The old bar is deleted
    // later, so it can remain among the window's children briefly.
    if (MessageBar* old = current(window))
        old->dismiss();
    auto* bar = new MessageBar(window, text, ms);
    // The call is qualified because the static MessageBar::show hides QWidget::show.
    bar->QWidget::show();
    bar->raise();
    return bar;
}

MessageBar* MessageBar::current(const QWidget* anyWidgetInWindow)
{
    if (!anyWidgetInWindow)
        return nullptr;
    // Only direct children are searched, which matches how bars are parented straight to the
    // window.
    const auto bars = anyWidgetInWindow->window()->findChildren<MessageBar*>(QString(), Qt::FindDirectChildrenOnly);
    for (MessageBar* bar : bars) {
        if (!bar->property("dismissed").toBool())
            return bar;
    }
    return nullptr;
}

MessageBar::MessageBar(QWidget* window, const QString& text, int ms)
    : QFrame(window)
    , duration(ms)
{
    setObjectName(QStringLiteral("messageBar"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("messageBarText"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(label, 1);
    setAccessibleName(text);

    timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &MessageBar::dismiss);
    // untilDismissed (-1) leaves the timer stopped. Any other negative duration is clamped to 0,
    // which dismisses the bar as soon as the event loop runs.
    if (ms != untilDismissed)
        timer->start(std::max(0, ms));

    window->installEventFilter(this);
    place();
}

QString MessageBar::text() const
{
    return label->text();
}

void MessageBar::setAction(const QString& actionText, std::function<void()> onPressed)
{
    if (!action) {
        action = new QPushButton(this);
        action->setObjectName(QStringLiteral("messageBarAction"));
        action->setCursor(Qt::PointingHandCursor);
        static_cast<QHBoxLayout*>(layout())->addWidget(action, 0, Qt::AlignVCenter);
    }
    action->setText(actionText);
    // Drops the connection made by an earlier setAction, so only the latest callback runs.
    action->disconnect(this);
    connect(action, &QPushButton::clicked, this, [this, onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
        dismiss();
    });
    // Shown now, not when the layout gets to it, so that the bar's height counts it.
    action->show();
    layout()->invalidate();
    place();
}

QString MessageBar::actionText() const
{
    return action ? action->text() : QString();
}

void MessageBar::dismiss()
{
    // Repeat calls return here, so hide and deleteLater happen once per bar.
    if (property("dismissed").toBool())
        return;
    setProperty("dismissed", true);
    timer->stop();
    hide();
    deleteLater();
}

void MessageBar::keepAbove(QWidget* widget)
{
    below = widget;
    place();
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    // The window's layout has moved its widgets by the time its resize reaches this filter.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, event);
}

void MessageBar::place()
{
    const QWidget* window = parentWidget();
    // The width is the window's width less 16 on each side, capped at 640. A 400-wide window gives
    // 368 and a 1000-wide window gives 640.
    const int width = std::min(kMaxWidth, std::max(0, window->width() - 2 * kMargin));
    // When the layout supports height-for-width, the height follows the wrapped label at the
    // chosen width.
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
    int bottom = window->height();
    // The bottom edge rises to the top of the kept-above widget only while that widget is visible
    // and inside this window. Otherwise the window's bottom is used, less the 16 margin.
    if (below && below->isVisible() && window->isAncestorOf(below))
        bottom = std::min(bottom, below->mapTo(window, QPoint(0, 0)).y());
    setGeometry((window->width() - width) / 2, bottom - kMargin - height, width, height);
}
