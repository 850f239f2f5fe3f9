/*
 * Tests a BottomSheet laid over a plain window. The fixture builds a window with one button behind
 * the sheet, and sheetBody builds the sheet's content, whose Choose button accepts the sheet. The
 * first test checks the sheet's geometry, that input to the window behind is blocked while the
 * sheet is open, that Tab keeps focus inside the sheet, and that accepting closes it and frees the
 * window. The second test runs exec once for each way of closing and checks what it returns, then
 * shows that a non-dismissible sheet ignores Escape and scrim clicks.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/kit/bottom_sheet.h"

namespace {

class BottomSheetTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // The 1000 by 800 size sets the numbers the geometry checks use: 800 * 9 / 16 = 450 px is
        // the tallest panel allowed, and a 640 px wide panel leaves 180 px of scrim on each side.
        window.resize(1000, 800);
        behind = new QPushButton("Behind", &window);
        behind->setObjectName("behindButton");
        (new QVBoxLayout(&window))->addWidget(behind);
        window.show();
        window.activateWindow();
        // Waiting for activation keeps the keyboard and focus checks from racing the window
        // system; an ASSERT in SetUp stops the test if the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Called once per sheet, it overwrites field and choose, so they point at the body built most
    // recently. The body has no parent when it is handed to setContent.
    QWidget* sheetBody(BottomSheet& sheet)
    {
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        field = new QLineEdit(body);
        field->setObjectName("sheetField");
        choose = new QPushButton("Choose", body);
        choose->setObjectName("chooseButton");
        // Clicking Choose closes the sheet from inside with the result Accepted.
        QObject::connect(choose, &QPushButton::clicked, &sheet, &BottomSheet::accept);
        layout->addWidget(field);
        layout->addWidget(choose);
        return body;
    }
    QWidget window;
    QPushButton* behind = nullptr;
    QLineEdit* field = nullptr;
    QPushButton* choose = nullptr;
};

} // namespace

TEST_F(BottomSheetTest, RisesFromTheBottomAndBlocksTheWindow)
{
    BottomSheet sheet(behind);
    sheet.setContent(sheetBody(sheet));
    int behindClicks = 0;
    QObject::connect(behind, &QPushButton::clicked, [&] { ++behindClicks; });

    sheet.open();
    ASSERT_TRUE(sheet.isOpen());
    EXPECT_EQ(sheet.geometry(), window.rect()) << "the scrim covers the window";
    const QRect panel = sheet.panel()->geometry();
    // QRect::bottom is top + height - 1, so a panel flush with the 800 px window has a bottom of
    // 799.
    EXPECT_EQ(panel.bottom(), window.height() - 1);
    EXPECT_LE(panel.width(), 640);
    EXPECT_EQ(panel.center().x(), window.rect().center().x());
    EXPECT_LE(panel.height(), window.height() * 9 / 16);

    // The click and the Space key are both aimed straight at the button, and behindClicks staying
    // at 0 shows that neither reaches it.
    QTest::mouseClick(behind, Qt::LeftButton);
    QTest::keyClick(behind, Qt::Key_Space);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); })) << "the sheet's first control holds the focus";
    // Focus is forced out to the window behind, and the wait shows that it comes back to the
    // sheet's field.
    behind->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    // Four Tabs pass both controls at least once, so focus escaping at the wrap-around would fail
    // the check.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(field->hasFocus() || choose->hasFocus() || sheet.hasFocus()) << "tab " << i;
    }
    EXPECT_TRUE(sheet.isOpen());

    QTest::mouseClick(choose, Qt::LeftButton);
    EXPECT_FALSE(sheet.isOpen());
    EXPECT_EQ(sheet.result(), BottomSheet::Accepted);
    QTest::mouseClick(behind, Qt::LeftButton);
    EXPECT_EQ(behindClicks, 1) << "the window takes input again once the sheet closed";
}

TEST_F(BottomSheetTest, ExecReturnsHowItWasClosed)
{
    struct Case { const char* name; bool dismissible; std::function<void(BottomSheet&, BottomSheetTest&)> act; int expected; };
    const Case cases[] = {
        {"chosen", true, [](BottomSheet&, BottomSheetTest& t) { QTest::mouseClick(t.choose, Qt::LeftButton); }, BottomSheet::Accepted},
        {"escape", true, [](BottomSheet& s, BottomSheetTest&) { QTest::keyClick(&s, Qt::Key_Escape); }, BottomSheet::Rejected},
        {"scrim click", true, [](BottomSheet& s, BottomSheetTest&) { QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(5, 5)); }, BottomSheet::Rejected},
    };
    for (const Case& c : cases) {
        BottomSheet sheet(behind);
        sheet.setContent(sheetBody(sheet));
        sheet.setDismissible(c.dismissible);
        // The zero-delay timer fires only once exec is running its own event loop, so the action
        // hits an open sheet; c and sheet are captured by reference and outlive the call.
        QTimer::singleShot(0, &sheet, [&] { c.act(sheet, *this); });
        EXPECT_EQ(sheet.exec(), c.expected) << c.name;
    }

    BottomSheet fixed(behind);
    fixed.setContent(sheetBody(fixed));
    fixed.setDismissible(false);
    fixed.open();
    QTest::keyClick(&fixed, Qt::Key_Escape);
    // (5, 5) is on the scrim: the panel is centred and at most 640 px wide, so in the 1000 px
    // window its left edge is at 180 or more.
    QTest::mouseClick(&fixed, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(fixed.isOpen()) << "a non-dismissible sheet only closes from inside";
    // Because Escape and the scrim click are both ignored, only a reject from code closes this
    // sheet.
    fixed.reject();
}
