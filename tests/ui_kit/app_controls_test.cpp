// Behaviour the standard controls get in every window of the program.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <gtest/gtest.h>

#include "support/wheel_input.h"

TEST(AppControls, EnterOnAFocusedButtonPressesIt)
{
    struct Case { const char* name; bool inDialog; bool enabled; int expected; };
    const Case cases[] = {
        {"in a window", false, true, 1},
        {"in a dialog", true, true, 1},
        {"disabled", false, false, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> window = c.inDialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* field = new QLineEdit(window.get());
        auto* button = new QPushButton("Save", window.get());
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
        QTest::keyClick(c.enabled ? static_cast<QWidget*>(button) : window.get(), Qt::Key_Return);
        EXPECT_EQ(clicks, c.expected) << c.name;
        // Enter in the field is the field's.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(clicks, c.expected) << c.name;
    }
}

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
    box->setCurrentIndex(1);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ComboBox);
    EXPECT_EQ(face->text(QAccessible::Name), "Payment Method");
    EXPECT_EQ(face->text(QAccessible::Value), "UPI");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(unnamed)->text(QAccessible::Name), "All");
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }));
    box->hidePopup();
}

TEST(AppControls, AWheelPassesOverDropDownsWithClosedListsAndUnfocusedSpinBoxes)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* box = new QComboBox(&window);
    box->addItems({"pcs", "kg", "g", "l"});
    auto* spin = new QSpinBox(&window);
    spin->setRange(0, 100);
    spin->setValue(50);
    layout->addWidget(field);
    layout->addWidget(box);
    layout->addWidget(spin);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();

    // Unfocused: neither changes, and the wheel is left for the page.
    for (int notches : {-3, 3}) {
        EXPECT_FALSE(rollWheel(box, notches));
        EXPECT_FALSE(rollWheel(spin, notches));
    }
    EXPECT_EQ(box->currentText(), "pcs");
    EXPECT_EQ(spin->value(), 50);
    // The wheel gives them no focus either, and a click or Tab still does.
    EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);

    // A chosen drop-down still leaves the wheel to the page: scrolling brings it under the pointer.
    box->setFocus();
    box->setCurrentIndex(1);
    EXPECT_FALSE(rollWheel(box, -2));
    EXPECT_EQ(box->currentText(), "kg");
    // A focused spin box takes it as before.
    spin->setFocus();
    rollWheel(spin, 1);
    EXPECT_EQ(spin->value(), 51);
}

TEST(AppControls, LabelsShowMarkupAsTyped)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    const QString typed = "<h1>Big</h1><a href=\"https://x.in\">link</a>";
    auto* shown = new QLabel(typed, &window);
    auto* rich = new QLabel(&window);
    rich->setTextFormat(Qt::RichText);
    rich->setText("<b>" + typed.toHtmlEscaped() + "</b>");
    layout->addWidget(shown);
    layout->addWidget(rich);
    window.show();
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
    // As plain text the whole typed text is measured, tags included.
    EXPECT_GE(shown->sizeHint().width(), shown->fontMetrics().horizontalAdvance(typed));
    // A label that asks for rich text keeps it.
    EXPECT_EQ(rich->textFormat(), Qt::RichText);
    // One made after the window was shown is plain too.
    auto* later = new QLabel(typed, &window);
    layout->addWidget(later);
    later->show();
    EXPECT_EQ(later->textFormat(), Qt::PlainText);
}
