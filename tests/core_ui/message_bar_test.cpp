/*
 * Tests MessageBar, a message that floats over a window. show() takes any widget in the window,
 * parents the bar to the top-level window, and replaces any bar already there. current() then
 * returns the live bar for that window. The fixture gives each test a shown 900x600 window with an
 * inner child widget to call from. The tests cover how long a bar lives, its default time,
 * replacement, placement and painted colours in both themes, and a bar that stays until its action
 * is pressed.
 */
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/theme/app_theme.h"
#include "core/ui/message_bar.h"

namespace {

class MessageBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(900, 600);
        inner = new QWidget(&window);
        (new QVBoxLayout(&window))->addWidget(inner);
        window.show();
        // Waiting for exposure means later geometry and visibility checks see a mapped window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    QWidget* inner = nullptr;
};

} // namespace

TEST_F(MessageBarTest, StaysForItsTimeThenGoes)
{
    for (int ms : {150, 400}) {
        QElapsedTimer clock;
        clock.start();
        // A QPointer is used because the bar deletes itself, and it turns null once the bar is
        // destroyed.
        QPointer<MessageBar> bar = MessageBar::show(inner, "Invoice created!", ms);
        ASSERT_TRUE(bar);
        qint64 goneAfter = -1;
        // Records when the bar is destroyed. Checking goneAfter >= ms shows the bar never leaves
        // early, e.g. not before 150 ms for the first case.
        QObject::connect(bar, &QObject::destroyed, [&] { goneAfter = clock.elapsed(); });
        EXPECT_EQ(bar->parentWidget(), &window) << "floats over the whole window";
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->text(), "Invoice created!");
        EXPECT_EQ(MessageBar::current(inner), bar);
        // Allows the bar's own time plus 2000 ms for it to go.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar.isNull(); }, ms + 2000));
        EXPECT_GE(goneAfter, ms);
        EXPECT_EQ(MessageBar::current(inner), nullptr);
    }
}

TEST_F(MessageBarTest, DefaultsToFourSecondsAndANewMessageReplacesTheOld)
{
    QPointer<MessageBar> first = MessageBar::show(inner, "First");
    EXPECT_EQ(first->durationMs(), 4000);
    QPointer<MessageBar> second = MessageBar::show(inner, "Second");
    // Asking with the window rather than inner returns the same bar, since both resolve to one
    // window.
    EXPECT_EQ(MessageBar::current(&window), second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));
    EXPECT_TRUE(second->isVisible());
}

TEST_F(MessageBarTest, FloatsAboveTheBottomEdgeInBothThemes)
{
    for (bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        MessageBar* bar = MessageBar::show(inner, "Saved");
        const QRect g = bar->geometry();
        // The bar sits above the window's last row, clear of the left edge, and centred
        // horizontally.
        EXPECT_LT(g.bottom(), window.height() - 1);
        EXPECT_GT(g.left(), 0);
        EXPECT_EQ(g.center().x(), window.rect().center().x());

        QImage image(bar->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "rounded corners leave the corner pixel clear";
        // Row 2 at mid-width lies inside the rounded fill, away from the corners.
        const QColor fill(image.pixel(image.width() / 2, 2));
        const ColorScheme scheme = (dark ? AppTheme::darkTheme() : AppTheme::lightTheme()).colors;
        EXPECT_EQ(fill.name(), scheme.inverseSurface.name());
        const QColor text = scheme.inverseOnSurface;
        bool textDrawn = false;
        // Scans every pixel for one exactly in inverseOnSurface, which proves text was drawn in
        // that colour.
        for (int y = 0; y < image.height() && !textDrawn; ++y)
            for (int x = 0; x < image.width() && !textDrawn; ++x)
                textDrawn = QColor(image.pixel(x, y)) == text;
        EXPECT_TRUE(textDrawn) << "text in " << text.name().toStdString();

        window.resize(700, 500);
        // After resizing to 700x500, the bottom row is 500 - 16 - 1 = 483. That is a 16-pixel gap,
        // since bottom() is the last row inside the rectangle.
        EXPECT_EQ(bar->geometry().bottom(), 500 - 16 - 1) << "follows the window";
        window.resize(900, 600);
        // Dismissed so the next theme's bar is measured on its own.
        bar->dismiss();
    }
    AppTheme::apply(AppTheme::lightTheme());
}

TEST_F(MessageBarTest, ALastingBarWaitsForItsActionWhichRunsAndCloses)
{
    QPointer<MessageBar> bar = MessageBar::show(inner, "Could not open", MessageBar::untilDismissed);
    int pressed = 0;
    bar->setAction("Copy", [&] { ++pressed; });
    EXPECT_EQ(bar->actionText(), "Copy");
    // Far past the time a zero-length bar would take to go.
    EXPECT_FALSE(QTest::qWaitFor([&] { return bar.isNull(); }, 300));
    auto* action = bar->findChild<QPushButton*>("messageBarAction");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    // The action button sits to the right of the text label.
    EXPECT_GT(action->geometry().left(), bar->findChild<QLabel*>("messageBarText")->geometry().left());
    EXPECT_GE(action->height(), action->sizeHint().height()) << "the bar is tall enough for its button";
    QTest::mouseClick(action, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    // One click runs the callback exactly once and then closes the bar.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.isNull(); }));
}
