/*
 * Places keyboard focus when a page is entered. A FocusForwarder relays FocusIn from a container
 * to a target, and its object name lets enter() find it among the page's direct children. Without
 * a forwarder that still has a live target, enter() walks the focus chain through entryStop
 * instead.
 */
#include "ui/kit/entry_focus.h"

#include "ui/kit/tab_order.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace {

// The object name that forward() gives each forwarder and that enter() looks up.
const char* const forwarderName = "entryFocusForwarder";

class FocusForwarder : public QObject {
public:
    FocusForwarder(QWidget* container, QWidget* target)
        : QObject(container)
        , target(target)
    {
        setObjectName(QLatin1String(forwarderName));
        container->installEventFilter(this);
    }

    QWidget* destination() const { return target; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // If the target is destroyed (the QPointer turns null) or disabled, focus stays on the
        // container. The event is passed on and not consumed.
        if (event->type() == QEvent::FocusIn && target && target->isEnabled())
            target->setFocus(static_cast<QFocusEvent*>(event)->reason());
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> target;
};

// The page's first text field (its search, or its form's first field), else its first Tab stop
// below the title bar, else its first Tab stop.
QWidget* entryStop(QWidget* page)
{
    QWidget* firstBelowBar = nullptr;
    QWidget* first = nullptr;
    // Follows the focus chain from page until it wraps back to page. It skips widgets outside the
    // page and any that are hidden, disabled or without Tab focus, as well as widgets with a focus
    // proxy, whose proxy is met in the chain on its own.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)
            || w->focusProxy())
            continue;
        // An editable line edit wins at once, even inside the top bar; a read-only one counts as
        // an ordinary stop.
        if (const auto* edit = qobject_cast<const QLineEdit*>(w); edit && !edit->isReadOnly())
            return w;
        if (!first)
            first = w;
        if (!firstBelowBar && !TabOrder::inTopBar(w, page))
            firstBelowBar = w;
    }
    return firstBelowBar ? firstBelowBar : first;
}

} // namespace

namespace EntryFocus {

void forward(QWidget* container, QWidget* target)
{
    new FocusForwarder(container, target);
}

void enter(QWidget* page)
{
    if (!page || !page->isVisible())
        return;
    const auto* forwarder = static_cast<const FocusForwarder*>(
        page->findChild<QObject*>(QLatin1String(forwarderName), Qt::FindDirectChildrenOnly));
    // A forwarder whose target is gone falls through to the chain walk.
    if (forwarder && forwarder->destination()) {
        // Focusing the page fires the forwarder's filter, which passes focus to the target with
        // the Tab reason.
        page->setFocus(Qt::TabFocusReason);
        return;
    }
    if (QWidget* stop = entryStop(page))
        stop->setFocus(Qt::TabFocusReason);
}

} // namespace EntryFocus
