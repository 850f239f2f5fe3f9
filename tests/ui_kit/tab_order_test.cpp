#include "ui/kit/tab_order.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

QLineEdit* named(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// The objectNames Tab visits from the focused widget, `steps` times.
QStringList tabWalk(int steps)
{
    QStringList visited;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

} // namespace

// A form whose widgets were made in another order than they are laid out: a stepper whose "+"
// was made before its field, a grid filled column by column, a line added later above the
// final button, and fields inside a scroll area.
TEST(TabOrder, FollowsTheLayoutNotTheOrderOfMaking)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* first = named("first", &window);
    column->addWidget(first);

    auto* stepper = new QWidget(&window);
    auto* minus = new QPushButton("-", stepper);
    minus->setObjectName("minus");
    auto* plus = new QPushButton("+", stepper);
    plus->setObjectName("plus");
    auto* quantity = named("quantity", stepper);
    auto* stepperRow = new QHBoxLayout(stepper);
    stepperRow->addWidget(minus);
    stepperRow->addWidget(quantity);
    stepperRow->addWidget(plus);
    column->addWidget(stepper);

    auto* grid = new QGridLayout;
    grid->addWidget(named("topLeft", &window), 0, 0);
    grid->addWidget(named("bottomLeft", &window), 1, 0);
    grid->addWidget(named("topRight", &window), 0, 1);
    grid->addWidget(named("bottomRight", &window), 1, 1);
    column->addLayout(grid);

    auto* scroll = new QScrollArea(&window);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->addWidget(named("scrolledA", page));
    pageColumn->addWidget(named("scrolledB", page));
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    column->addWidget(scroll);

    auto* done = new QPushButton("Done", &window);
    done->setObjectName("done");
    column->addWidget(done);
    // Made last, shown above the button.
    column->insertWidget(column->indexOf(done), named("lateLine", &window));

    TabOrder::followLayout(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));

    EXPECT_EQ(tabWalk(12), QStringList({"minus", "quantity", "plus", "topLeft", "topRight", "bottomLeft",
                                        "bottomRight", "scrolledA", "scrolledB", "lateLine", "done", "first"}));
}
