// Dialogs on the smallest display the program supports (1024 x 600): the body scrolls and the
// buttons stay on screen, while short dialogs keep their natural size.
#include "ui/kit/dialog_frame.h"
#include "support/on_screen.h"
#include "support/two_display_run.h"
#include "support/wait_until.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Whether this variable is set splits the runs: the DialogFrameSmallDisplay tests run only where
// it is set, and DialogFrame.OnTheSmallestDisplay only where it is not.
const char* const kChild = "KESTOVA_DIALOG_FRAME_CHILD";

// A title, `rows` fields, a block shown on demand, and Cancel and Save under them.
class FormDialog : public QDialog {
public:
    explicit FormDialog(int rows)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 16);
        column->setSpacing(12);
        column->addWidget(new QLabel("Title", this));
        for (int i = 0; i < rows; ++i) {
            auto* field = new QLineEdit(this);
            field->setObjectName(QStringLiteral("field%1").arg(i));
            field->setFixedHeight(40);
            column->addWidget(field);
        }
        // The block is 200 px tall and hidden at first, so showing it makes the body at least 200
        // px taller.
        extra = new QWidget(this);
        extra->setFixedHeight(200);
        extra->hide();
        column->addWidget(extra);
        // The stretch lies between the fields and the row of buttons, so spare height goes above
        // the buttons.
        column->addStretch(1);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        for (const char* name : {"cancelButton", "saveButton"}) {
            auto* button = new QPushButton(name, this);
            button->setObjectName(name);
            buttons->addWidget(button);
        }
        column->addLayout(buttons);
        // scrollBody is called once every child and layout exists; the tests then find its scroll
        // area by the name "dialogBody".
        DialogFrame::scrollBody(this);
    }

    QWidget* extra = nullptr;
};

bool inChild()
{
    // qEnvironmentVariableIsEmpty is true when the variable is unset or empty, so only a non-empty
    // value marks the child.
    return !qEnvironmentVariableIsEmpty(kChild);
}

const QStringList kButtons{"cancelButton", "saveButton"};

} // namespace

TEST(DialogFrameSmallDisplay, ATallBodyScrollsUnderButtonsThatStayOnScreen)
{
    if (!inChild())
        GTEST_SKIP() << "runs inside DialogFrame.OnTheSmallestDisplay";
    // The child must start on a 1024 by 600 primary screen, and any other size fails here.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 600));
    FormDialog dialog(16); // 16 fields of 40 px and their gaps: about 900 px of body
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(controlsOffScreen(&dialog, kButtons).isEmpty()) << controlsOffScreen(&dialog, kButtons).join("; ").toStdString();
    // At least 560 of the screen's 600 px.
    EXPECT_GE(dialog.height(), 560) << "uses the height the screen has";
    auto* body = dialog.findChild<QScrollArea*>("dialogBody");
    ASSERT_NE(body, nullptr);
    // A maximum above 0 means the body's content is taller than its viewport, so it scrolls.
    EXPECT_GT(body->verticalScrollBar()->maximum(), 0);

    // The keyboard reaches the last field, scrolled into view, then the buttons.
    auto* last = dialog.findChild<QLineEdit*>("field15");
    dialog.findChild<QLineEdit*>("field14")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), last);
    // Maps the field's top-left corner into viewport coordinates so that its rectangle can be
    // checked against the viewport's.
    const QRect shown(last->mapTo(body->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(body->viewport()->rect().contains(shown));
    QTest::keyClick(last, Qt::Key_Tab);
    // Tab from the last field leaves the scrolled body for Cancel, the first button.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "cancelButton");
}

TEST(DialogFrameSmallDisplay, FollowsItsBodyUpToTheScreenHeight)
{
    if (!inChild())
        GTEST_SKIP() << "runs inside DialogFrame.OnTheSmallestDisplay";
    FormDialog dialog(3);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const int natural = dialog.height();
    EXPECT_EQ(natural, dialog.sizeHint().height()) << "a short dialog keeps its size";
    EXPECT_EQ(dialog.findChild<QScrollArea*>("dialogBody")->verticalScrollBar()->maximum(), 0);

    dialog.extra->show(); // a section switched on
    // Polled, because the dialog resizes only once the layout has reacted to the newly shown
    // block.
    EXPECT_TRUE(waitUntil([&] { return dialog.height() >= natural + 200; })) << dialog.height();
    EXPECT_TRUE(controlsOffScreen(&dialog, kButtons).isEmpty()) << controlsOffScreen(&dialog, kButtons).join("; ").toStdString();

    // Seven fields fit, but the 200 px block pushes the dialog to the screen's height: it must
    // reach 560 px, its frame must end by row 599, and the buttons must stay on screen.
    FormDialog taller(7); // about 450 px of fields, and 200 more below
    taller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&taller));
    taller.extra->show();
    EXPECT_TRUE(waitUntil([&] { return taller.height() >= 560; })) << taller.height();
    EXPECT_LE(taller.frameGeometry().bottom(), 599);
    EXPECT_TRUE(controlsOffScreen(&taller, kButtons).isEmpty()) << controlsOffScreen(&taller, kButtons).join("; ").toStdString();
}

TEST(DialogFrame, OnTheSmallestDisplay)
{
    if (inChild())
        GTEST_SKIP();
    // The matching tests skip unless kChild is set, so this call is where they run, and the test
    // expects all of them to pass.
    expectPassesOnSmallDisplay(kChild, "DialogFrameSmallDisplay.*");
}
