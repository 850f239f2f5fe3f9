/*
 * Exercises Navigator as a stack of route widgets over a home route. Push covers the route below,
 * and pop hands a result back through a callback, but only while the opener object lives. Replace
 * gives the replaced route's callback an invalid value, and pushAndRemoveAll leaves only the new
 * route. Removed routes are watched through QPointer until they are destroyed, and an opened route
 * must take the focus on a fitting field.
 */
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "ui/kit/navigator.h"

namespace {

// Makes an unparented label whose objectName equals its text, so routes can be told apart by
// objectName.
QWidget* page(const QString& name)
{
    auto* w = new QLabel(name);
    w->setObjectName(name);
    return w;
}

class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        navigator.resize(400, 300);
        // Every test starts at depth 1, with "shell" as the home route at index 0.
        navigator.pushAndRemoveAll(page("shell"));
        navigator.show();
    }
    Navigator navigator;
};

} // namespace

TEST_F(NavigatorTest, PushCoversAndPopHandsTheResultBack)
{
    QObject opener;
    std::optional<QVariant> received;
    // A QPointer turns null when the route is destroyed, which the end of the test waits for.
    QPointer<QWidget> detail = page("detail");
    navigator.push(detail, &opener, [&](const QVariant& r) { received = r; });

    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.currentRoute(), detail);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_FALSE(navigator.routeAt(0)->isVisible()) << "a pushed route covers the shell";

    // The route pops itself, as a screen's save button does.
    EXPECT_TRUE(Navigator::of(detail)->pop(QVariant(QStringLiteral("saved-42"))));
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(received->toString(), "saved-42");
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_TRUE(navigator.routeAt(0)->isVisible());
    // qWaitFor processes events while it polls, so the popped route's destruction may come after
    // pop has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return detail.isNull(); }));
}

TEST_F(NavigatorTest, ResultsReachOnlyLivingOpenersAndTheHomeStays)
{
    // Each case pushes a route with its own opener. In the third case the opener is destroyed
    // before the pop, and the callback must then not run at all.
    struct Case { const char* name; bool openerAlive; QVariant result; bool delivered; };
    const Case cases[] = {
        {"opener alive, value", true, QVariant(7), true},
        {"opener alive, no value", true, QVariant(), true},
        {"opener gone", false, QVariant(7), false},
    };
    for (const Case& c : cases) {
        auto opener = std::make_unique<QObject>();
        bool called = false;
        QVariant got;
        navigator.push(page("route"), opener.get(), [&](const QVariant& r) { called = true; got = r; });
        if (!c.openerAlive)
            opener.reset();
        ASSERT_TRUE(navigator.pop(c.result)) << c.name;
        EXPECT_EQ(called, c.delivered) << c.name;
        if (c.delivered) {
            EXPECT_EQ(got, c.result) << c.name;
        }
    }
    // After the three cases the stack is back at the shell, and pop refuses to remove it,
    // returning false.
    EXPECT_FALSE(navigator.pop(QVariant(1))) << "the home route is never popped";
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.currentRoute()->objectName(), "shell");
}

TEST_F(NavigatorTest, ReplaceAndRemoveAll)
{
    QObject opener;
    std::optional<QVariant> firstResult, secondResult;
    navigator.push(page("first"), &opener, [&](const QVariant& r) { firstResult = r; });
    // Replace calls the first route's callback at once with an invalid QVariant, and the depth
    // stays 2.
    navigator.replace(page("second"), &opener, [&](const QVariant& r) { secondResult = r; });
    ASSERT_TRUE(firstResult.has_value());
    EXPECT_FALSE(firstResult->isValid()) << "a replaced route hands back nothing";
    EXPECT_EQ(navigator.depth(), 2);
    EXPECT_EQ(navigator.currentRoute()->objectName(), "second");
    navigator.pop(QString("done"));
    EXPECT_EQ(secondResult->toString(), "done");

    // Replacing the home swaps it (splash to shell).
    QPointer<QWidget> oldHome = navigator.currentRoute();
    // At depth 1 the home itself is replaced, with no opener or callback given.
    navigator.replace(page("home2"));
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.currentRoute()->objectName(), "home2");
    EXPECT_TRUE(QTest::qWaitFor([&] { return oldHome.isNull(); }));

    navigator.push(page("a"));
    navigator.push(page("b"));
    // routeAt(1) is "a", under the top route "b", so its destruction shows that pushAndRemoveAll
    // clears routes beneath the top as well.
    QPointer<QWidget> a = navigator.routeAt(1);
    navigator.pushAndRemoveAll(page("fresh"));
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(navigator.currentRoute()->objectName(), "fresh");
    EXPECT_TRUE(navigator.currentRoute()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.isNull(); }));
    EXPECT_FALSE(navigator.canPop());
}

namespace {

// A route as a screen builds it: a bar holding Back made first, then its fields.
struct BarRoute {
    QWidget* route = new QWidget;
    QPushButton* back = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;

    BarRoute()
    {
        auto* column = new QVBoxLayout(route);
        auto* bar = new QWidget(route);
        // Back is made before the fields, so it comes first in creation order, yet every case
        // below expects the focus never to land on it.
        bar->setProperty("role", "topBar");
        auto* row = new QHBoxLayout(bar);
        back = new QPushButton("Back", bar);
        back->setObjectName("back");
        row->addWidget(back);
        column->addWidget(bar);
        first = new QLineEdit(route);
        first->setObjectName("first");
        second = new QLineEdit(route);
        second->setObjectName("second");
        column->addWidget(first);
        column->addWidget(second);
    }
};

} // namespace

TEST_F(NavigatorTest, AnOpenedRouteTakesTheFocusOnItsFirstFieldNeverOnBack)
{
    struct Case {
        const char* name;
        std::function<void(BarRoute&)> prepare;
        const char* focused;
    };
    // A field given the focus before the push keeps it if visible. A hidden one falls back to the
    // first field, and a disabled first field passes the focus to the second.
    const Case cases[] = {
        {"nothing asked", [](BarRoute&) {}, "first"},
        {"a field asked for", [](BarRoute& r) { r.second->setFocus(); }, "second"},
        {"the asked field still hidden", [](BarRoute& r) { r.second->setFocus(); r.second->hide(); }, "first"},
        {"the first field off", [](BarRoute& r) { r.first->setEnabled(false); }, "second"},
    };
    // A field in the shell route holds the focus before each push, so the test sees the focus move
    // into the opened route.
    auto* field = new QLineEdit(navigator.currentRoute());
    field->show();
    // The window must be active for setFocus to change the application's focus widget.
    QApplication::setActiveWindow(&navigator);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
    for (const Case& c : cases) {
        // The focus starts in the route below, as in the shell's counter.
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); })) << c.name;
        BarRoute opened;
        c.prepare(opened);
        navigator.push(opened.route);
        // This is read straight after push, without waiting, so the focus must be set during the
        // push itself.
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString("(none)"), c.focused) << c.name;
        navigator.pop();
    }

    // Uncovered again, a route keeps the field it was left on.
    BarRoute below;
    navigator.push(below.route);
    below.second->setFocus();
    navigator.push(page("above"));
    navigator.pop();
    EXPECT_TRUE(below.second->hasFocus());
}
