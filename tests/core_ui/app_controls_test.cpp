// Behaviour the standard controls get in every window of the program.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <gtest/gtest.h>

// Each case builds a window holding a line edit and a button with autoDefault off, focuses the
// button and presses Return. It expects one click when the button is enabled and none when
// disabled. A later Return in the field must leave the count unchanged.
TEST(AppControls, EnterOnAFocusedButtonPressesIt)
{
    struct Case { const char* name; bool inDialog; bool enabled; int expected; };
    const Case cases[] = {
        {"in a window", false, true, 1},
        {"in a dialog", true, true, 1},
        {"disabled", false, false, 0},
    };
    for (const Case& c : cases) {
        // One case uses QDialog because a dialog routes Return to default buttons. This checks
        // that a focused button still takes the key there.
        std::unique_ptr<QWidget> window = c.inDialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* field = new QLineEdit(window.get());
        auto* button = new QPushButton("Save", window.get());
        // With autoDefault off, the dialog does not treat the button as its default. Any click
        // must therefore come from the button's own key handling.
        button->setAutoDefault(false);
        button->setEnabled(c.enabled);
        layout->addWidget(field);
        layout->addWidget(button);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        button->setFocus();
        // A disabled button cannot hold focus, so the key is sent to the window instead. An
        // expected count of 0 shows Return triggers nothing.
        QTest::keyClick(c.enabled ? static_cast<QWidget*>(button) : window.get(), Qt::Key_Return);
        EXPECT_EQ(clicks, c.expected) << c.name;
        // Enter in the field is the field's.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(clicks, c.expected) << c.name;
    }
}

// Checks the accessible name, role and value of a combo box, and opens its popup through the
// accessibility action interface.
TEST(AppControls, DropDownsAreNamedByTheirLabel)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QComboBox(&window);
    box->addItems({"Cash", "UPI"});
    box->setAccessibleName("Payment Method");
    auto* unnamed = new QComboBox(&window);
    unnamed->addItems({"All"});
    layout->addWidget(box);
    layout->addWidget(unnamed);
    window.show();
    // After selecting index 1, the accessible Value must read "UPI".
    box->setCurrentIndex(1);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Name), "Payment Method");
    EXPECT_EQ(face->text(QAccessible::Value), "UPI");
    // A combo with no accessible name set reports its current item, "All", as its name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(unnamed)->text(QAccessible::Name), "All");
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    // The popup opens asynchronously, so its view's visibility is polled. hidePopup then closes it
    // before the window goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
    box->hidePopup();
}
