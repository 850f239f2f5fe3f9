#include "ui/kit/navigator.h"

#include "ui/kit/tab_order.h"

#include <QApplication>
#include <QStackedLayout>

namespace {

// Where the first key belongs in a route just opened: the field it asked for before it was
// shown, else its focus proxy, else its first field under its title bar (never Back, whose
// Return would close the route again).
QWidget* openingField(QWidget* route, QWidget* asked)
{
    if (asked && asked->isVisible() && asked->isEnabled())
        return asked;
    if (route->focusProxy())
        return route;
    return TabOrder::firstField(route);
}

} // namespace

Navigator::Navigator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigator"));
    setAttribute(Qt::WA_StyledBackground);
    stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
}

Navigator::~Navigator() = default;

Navigator* Navigator::of(const QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(w))
            return navigator;
    }
    return nullptr;
}

QWidget* Navigator::currentRoute() const
{
    return routes.empty() ? nullptr : routes.back().widget.data();
}

QWidget* Navigator::routeAt(int index) const
{
    return index >= 0 && index < int(routes.size()) ? routes[size_t(index)].widget.data() : nullptr;
}

void Navigator::push(QWidget* route, QObject* context, ResultHandler onResult)
{
    if (!route)
        return;
    routes.push_back({route, context, std::move(onResult), context != nullptr});
    display(route, true);
}

bool Navigator::pop(const QVariant& result)
{
    if (!canPop())
        return false;
    Route top = std::move(routes.back());
    routes.pop_back();
    if (QWidget* below = currentRoute())
        display(below);
    dispose(top.widget);
    deliver(top, result);
    return true;
}

void Navigator::replace(QWidget* route, QObject* context, ResultHandler onResult)
{
    if (!route)
        return;
    if (routes.empty()) {
        push(route, context, std::move(onResult));
        return;
    }
    Route old = std::move(routes.back());
    routes.back() = Route{route, context, std::move(onResult), context != nullptr};
    display(route, true);
    dispose(old.widget);
    deliver(old, QVariant());
}

void Navigator::pushAndRemoveAll(QWidget* route)
{
    if (!route)
        return;
    std::vector<Route> old;
    old.swap(routes);
    routes.push_back({route, nullptr, {}, false});
    display(route);
    // The openers of the removed routes are removed with them: nobody is waiting for results.
    for (Route& r : old)
        dispose(r.widget);
}

void Navigator::display(QWidget* route, bool opened)
{
    QWidget* asked = opened ? route->focusWidget() : nullptr;
    if (stack->indexOf(route) < 0)
        stack->addWidget(route);
    stack->setCurrentWidget(route);
    if (opened && isVisible()) {
        // What the route placed on showing stays; the stack's own pick may be Back or a field
        // still hidden behind a loading state.
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !route->isAncestorOf(focused) || TabOrder::inTopBar(focused, route)) {
            if (QWidget* first = openingField(route, asked))
                first->setFocus(Qt::OtherFocusReason);
        }
    }
    if (!route->focusWidget() && isVisible())
        route->setFocus();
    emit currentRouteChanged(route);
}

void Navigator::dispose(QWidget* route)
{
    if (!route)
        return;
    stack->removeWidget(route);
    route->hide();
    route->deleteLater();
}

void Navigator::deliver(Route& route, const QVariant& result)
{
    if (!route.onResult || (route.hasContext && route.context.isNull()))
        return;
    route.onResult(result);
}
