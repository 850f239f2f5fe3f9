#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

class QStackedLayout;

// The stack of routes inside the main window. The bottom route is the home (splash, onboarding
// or the shell); every pushed route covers the one below it, which stays alive underneath.
// The navigator owns its routes and deletes each one once it is popped or removed.
class Navigator : public QWidget {
    Q_OBJECT
public:
    // Receives what a route handed back when it was popped (an invalid QVariant when it was
    // popped without one or replaced).
    using ResultHandler = std::function<void(const QVariant& result)>;

    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator a widget is shown in (its nearest Navigator ancestor), or null.
    static Navigator* of(const QWidget* widget);

    // Shows route over the current one. onResult runs when the route is popped, and only while
    // context (normally the opening screen) still exists.
    void push(QWidget* route, QObject* context = nullptr, ResultHandler onResult = {});
    // Pops the top route, handing result to whoever pushed it. The home route is never popped:
    // answers false then.
    bool pop(const QVariant& result = {});
    // Puts route in the place of the top route (the home when nothing was pushed). The replaced
    // route's opener gets an invalid result; the new route's onResult takes over.
    void replace(QWidget* route, QObject* context = nullptr, ResultHandler onResult = {});
    // Removes every route, the home included, and shows route as the only one.
    void pushAndRemoveAll(QWidget* route);

    int depth() const { return int(routes.size()); }
    bool canPop() const { return routes.size() > 1; }
    QWidget* currentRoute() const;
    QWidget* routeAt(int index) const;

signals:
    void currentRouteChanged(QWidget* route);

private:
    struct Route {
        QPointer<QWidget> widget;
        QPointer<QObject> context;
        ResultHandler onResult;
        bool hasContext = false;
    };

    // opened: the route is new on the stack, not uncovered by a pop.
    void display(QWidget* route, bool opened = false);
    void dispose(QWidget* route);
    static void deliver(Route& route, const QVariant& result);

    QStackedLayout* stack = nullptr;
    std::vector<Route> routes;
};
