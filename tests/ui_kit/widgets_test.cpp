/*
 * Checks the kit's widgets through their state, geometry, rendered pixels and accessibility tree.
 * It covers AsyncView switching among spinner, error and content; FlowLayout wrapping fixed boxes;
 * Chip as a named checkable button and in exclusive groups; Card margins, edges, clicks and focus
 * ring; a field icon read as a picture; the current underlined tab's contrast; and FieldError
 * cleared by the next edit. Tests that apply a theme change it for the whole application and put
 * the light theme back at their end.
 */
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/card.h"
#include "ui/kit/chip.h"
#include "ui/kit/field_error.h"
#include "ui/kit/field_icon.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/underlined_tabs.h"
#include "support/pixel_checks.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTabBar>

// A new AsyncView starts in Loading, with only its spinner shown.
TEST(AsyncView, ShowsSpinnerErrorOrContent)
{
    auto* content = new QLabel("Rows");
    AsyncView view(content, nullptr);
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    EXPECT_EQ(view.state(), AsyncView::State::Loading);
    auto* spinner = view.findChild<Spinner*>("spinner");
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_FALSE(content->isVisible());
    EXPECT_EQ(spinner->geometry().center(), view.rect().center()) << "spinner centred";

    view.showError("disk I/O error");
    // showError adds a prefix, so "disk I/O error" reads "Error: disk I/O error".
    EXPECT_EQ(view.errorText(), "Error: disk I/O error");
    auto* error = view.findChild<QLabel*>("asyncViewError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(spinner->isVisible());

    view.showContent();
    EXPECT_TRUE(content->isVisible());
    EXPECT_FALSE(error->isVisible());
    EXPECT_TRUE(view.errorText().isEmpty());

    auto* replacement = new QLabel("Other");
    view.setContent(replacement);
    // Calling setContent while in the content state must show the new page without another
    // showContent.
    EXPECT_TRUE(replacement->isVisible()) << "a new content page shows at once in the content state";
    view.showLoading();
    EXPECT_TRUE(spinner->isVisible());
}

TEST(FlowLayout, WrapsItemsIntoRows)
{
    QWidget host;
    // The numbers below show 8 as the gap within a row and 6 between rows, with no outer margin.
    // The second box sits at x 108, and the first box of the second row at (0, 36).
    auto* flow = new FlowLayout(&host, 8, 6);
    QList<QWidget*> boxes;
    for (int i = 0; i < 5; ++i) {
        auto* box = new QWidget;
        box->setFixedSize(100, 30);
        flow->addWidget(box);
        boxes << box;
    }
    struct Case { int width; int rows; int perRow; };
    // Five 100-pixel boxes need 5 × 100 + 4 × 8 = 532 for one row, so at 531 the row wraps after
    // four, which take 424. At 330 three fit (316) but not four. At 100 or less each box takes its
    // own row, even at 50, where the box is wider than the room.
    const Case cases[] = {{600, 1, 5}, {532, 1, 5}, {531, 2, 4}, {330, 2, 3}, {100, 5, 1}, {50, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The height is rows of 30 with 6 between them: two rows give 66, and five give 174.
        EXPECT_EQ(flow->heightForWidth(c.width), c.rows * 30 + (c.rows - 1) * 6);
        flow->setGeometry(QRect(0, 0, c.width, 400));
        // The last box of the first row must still be on that row.
        EXPECT_EQ(boxes[c.perRow - 1]->y(), 0);
        if (c.perRow < 5) {
            EXPECT_EQ(boxes[c.perRow]->geometry().topLeft(), QPoint(0, 36)) << "next row starts at the left";
        }
        if (c.perRow > 1) {
            EXPECT_EQ(boxes[1]->x(), 108);
        }
    }
}

TEST(Chip, CheckableWithItsTextAsAccessibleName)
{
    // The light theme comes first because both expected fills are light-theme colours.
    AppTheme::apply(AppTheme::lightTheme());
    Chip chip("This Month", "thisMonthChip");
    EXPECT_TRUE(chip.isCheckable());
    EXPECT_EQ(chip.objectName(), "thisMonthChip");
    EXPECT_EQ(chip.accessibleName(), "This Month");
    chip.setLabel("Today");
    EXPECT_EQ(chip.accessibleName(), "Today");

    chip.resize(chip.sizeHint());
    chip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chip));
    const auto fillAt = [&] {
        QImage image(chip.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        chip.render(&image);
        // Samples the top centre, two pixels down, inside the chip's fill. Unchecked and checked
        // must give the two different fills.
        return QColor(image.pixel(image.width() / 2, 2)).name();
    };
    EXPECT_EQ(fillAt(), QColor("#F8FAFC").name());
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_TRUE(chip.isChecked());
    EXPECT_EQ(fillAt(), QColor("#1565C0").name());
}

TEST(Card, FlushBorderedAndClickable)
{
    AppTheme::apply(AppTheme::darkTheme());
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new Card;
    auto* bottom = new Card;
    top->contentLayout()->addWidget(new QLabel("Total Sales"));
    bottom->contentLayout()->addWidget(new QLabel("Received"));
    column->addWidget(top);
    column->addWidget(bottom);
    host.resize(300, 200);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // QRect::bottom() is top + height - 1, so adding 1 gives the next card's top only when the
    // cards touch.
    EXPECT_EQ(top->geometry().bottom() + 1, bottom->geometry().top()) << "no outer margin";

    QImage image(top->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    top->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Rows 0 and 1 must differ, a one-pixel edge over the fill. Pixel (1, 1) stays transparent
    // because the corner is rounded.
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, 0)).name(), QColor("#3A3A4E").name());
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, 1)).name(), QColor("#262637").name());
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << "rounded corner";

    QSignalSpy clicks(bottom, &Card::clicked);
    QTest::mouseClick(bottom, Qt::LeftButton);
    // Until setClickable(true) is called, a click emits nothing.
    EXPECT_EQ(clicks.count(), 0) << "a plain card is not a button";
    bottom->setClickable(true);
    EXPECT_EQ(bottom->focusPolicy(), Qt::StrongFocus);
    QTest::mouseClick(bottom, Qt::LeftButton);
    bottom->setFocus();
    QTest::keyClick(bottom, Qt::Key_Return);
    QTest::keyClick(bottom, Qt::Key_Space);
    // A mouse click, Return and Space each count once, giving 3 in all.
    EXPECT_EQ(clicks.count(), 3);
    // Puts the light theme back for the tests that follow.
    AppTheme::apply(AppTheme::lightTheme());
}

// A clickable card is a button to a screen reader (the backup page's actions read as frames) and
// shows the focus ring all round, as wide as every other control's, in both themes.
TEST(Card, AClickableCardIsAButtonWithARing)
{
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        AppTheme::apply(theme, nullptr, 0);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* plain = new Card(&host);
        auto* action = new Card(&host);
        action->setClickable(true);
        action->setAccessibleName("Backup Now");
        action->contentLayout()->addWidget(new QLabel("Backup Now"));
        column->addWidget(plain);
        column->addWidget(action);
        host.resize(300, 200);
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

        QAccessibleInterface* plainFace = QAccessible::queryAccessibleInterface(plain);
        ASSERT_NE(plainFace, nullptr);
        // Only the clickable card may report the Button role.
        EXPECT_NE(plainFace->role(), QAccessible::Button);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(action);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_EQ(face->text(QAccessible::Name), "Backup Now");
        EXPECT_TRUE(face->state().focusable);
        QSignalSpy clicks(action, &Card::clicked);
        ASSERT_NE(face->actionInterface(), nullptr);
        EXPECT_TRUE(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // The accessibility press action must emit clicked, just as a mouse click does.
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicks.count(), 1);

        // The focus is given as if by Tab, the way a keyboard user reaches the card.
        action->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return action->hasFocus(); }));
        QImage image(action->size(), QImage::Format_ARGB32);
        // Filling with the page background first makes the rounded corners show what a window
        // would.
        image.fill(theme.pageBackground);
        action->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // Samples the middle of each side one pixel in from the edge, so the ring must run all
        // round.
        for (const QPoint& p : {QPoint(image.width() / 2, 1), QPoint(1, image.height() / 2),
                                QPoint(image.width() / 2, image.height() - 2), QPoint(image.width() - 2, image.height() / 2)})
            EXPECT_EQ(image.pixelColor(p), theme.focusRing) << p.x() << "," << p.y();
        // In each theme, the ring must stand at least 3:1 against both the card fill and the page
        // behind it.
        EXPECT_GE(AppTheme::contrastRatio(theme.focusRing, theme.cardFill), 3.0);
        EXPECT_GE(AppTheme::contrastRatio(theme.focusRing, theme.pageBackground), 3.0);
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// The magnifier of a search field read as a push button ("Search", or no name at all) that takes
// no focus and does nothing: it is a picture of the field.
TEST(FieldIcon, IsAPictureNotAButton)
{
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* search = new QLineEdit(&host);
    search->setAccessibleName("Search products");
    QPixmap magnifier(18, 18);
    magnifier.fill(Qt::darkGray);
    addFieldIcon(search, QIcon(magnifier));
    enableNamedClearButton(search);
    // The field holds text, so a clear button has something to clear.
    search->setText("pen");
    column->addWidget(search);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(search);
    ASSERT_NE(field, nullptr);
    QStringList buttons;
    int pictures = 0;
    // Walks the field's accessible children, collecting the names of buttons and counting
    // graphics. Each graphic must take no focus and offer no action.
    for (int i = 0; i < field->childCount(); ++i) {
        QAccessibleInterface* child = field->child(i);
        if (child->role() == QAccessible::PushButton || child->role() == QAccessible::Button)
            buttons << child->text(QAccessible::Name);
        if (child->role() == QAccessible::Graphic) {
            ++pictures;
            EXPECT_FALSE(child->state().focusable);
            EXPECT_TRUE(child->actionInterface() == nullptr || child->actionInterface()->actionNames().isEmpty());
        }
    }
    EXPECT_EQ(pictures, 1);
    // The icon must not appear among the buttons: the only button is the one named "Clear".
    EXPECT_EQ(buttons, QStringList({"Clear"})) << "the clear button is a button with its name";
}

// The current tab took the highlight colour, the brand blue, which read at about 2.6:1 on the
// dark base.
TEST(UnderlinedTabs, TheCurrentTabReadsInBothThemes)
{
    // This is the hue of the brand blue named above, and each tab is measured for pixels of that
    // hue.
    const int blueHue = QColor(0x15, 0x65, 0xC0).hslHue();
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        QTabBar tabs;
        tabs.setObjectName(QStringLiteral("testTabs"));
        tabs.addTab(QStringLiteral("Overview"));
        tabs.addTab(QStringLiteral("Sales"));
        styleUnderlinedTabs(&tabs);
        tabs.resize(tabs.sizeHint());
        const QImage image = rendered(&tabs);
        const QRect current = tabs.tabRect(0);
        // hueContrast, with the tab's commonest colour as the background, must reach 4.5 for the
        // current tab and give 0 for the other.
        EXPECT_GE(hueContrast(image, current, blueHue, commonestColour(image, current)), 4.5);
        EXPECT_EQ(hueContrast(image, tabs.tabRect(1), blueHue, commonestColour(image, tabs.tabRect(1))), 0)
            << "the other tab is not blue";
    }
    // Puts the light theme back for the tests that follow.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// exclusiveChips keeps exactly one chip checked and reports its index, whether the change came
// from toggle(), setChecked() or a click.
TEST(Chip, AnExclusiveGroupFollowsTheCheckedChipHoweverItWasChecked)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    QList<QAbstractButton*> chips;
    for (const char* text : {"Present", "Absent", "Half Day"}) {
        chips.append(new Chip(text, &window));
        layout->addWidget(chips.last());
    }
    // Chip 0 is checked before the group forms, matching held's starting value of 0.
    chips[0]->setChecked(true);
    int held = 0;
    exclusiveChips(&window, chips, [&](int index) { held = index; });
    window.show();
    const auto checked = [&] {
        QList<int> on;
        for (int i = 0; i < chips.size(); ++i)
            if (chips[i]->isChecked())
                on << i;
        return on;
    };
    // toggle() is what an assistive technology's "Toggle" action calls.
    chips[1]->toggle();
    EXPECT_EQ(checked(), QList<int>{1});
    EXPECT_EQ(held, 1);
    // A setChecked call from code must uncheck the others and call back, just as a click does.
    chips[2]->setChecked(true);
    EXPECT_EQ(checked(), QList<int>{2});
    EXPECT_EQ(held, 2);
    QTest::mouseClick(chips[0], Qt::LeftButton);
    EXPECT_EQ(checked(), QList<int>{0});
    EXPECT_EQ(held, 0);
    // The chosen chip stays chosen when toggled again: one of them always is.
    chips[0]->toggle();
    EXPECT_EQ(checked(), QList<int>{0});
    EXPECT_EQ(held, 0);
}

// FieldError::show sets the field's "error" property and fills and shows its line, and the shown
// helper checks all three.
TEST(FieldError, TheNextEditClearsTheMessageAndTheMark)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new QLineEdit(&window);
    auto* nameLine = new QLabel(&window);
    auto* notes = new QPlainTextEdit(&window);
    auto* notesLine = new QLabel(&window);
    auto* role = new QComboBox(&window);
    role->addItems({"Cashier", "Manager"});
    auto* roleLine = new QLabel(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{name, nameLine, notes, notesLine, role, roleLine})
        layout->addWidget(w);
    window.show();
    const auto shown = [](QWidget* field, QLabel* line) {
        return field->property("error").toBool() && line->isVisible() && !line->text().isEmpty();
    };

    FieldError::show(name, nameLine, "Name is required");
    FieldError::show(notes, notesLine, "Required");
    FieldError::show(role, roleLine, "Required");
    EXPECT_TRUE(shown(name, nameLine));
    EXPECT_TRUE(shown(notes, notesLine));
    EXPECT_TRUE(shown(role, roleLine));

    // Typing one character is an edit, so the name's mark and line go.
    QTest::keyClicks(name, "A");
    EXPECT_FALSE(name->property("error").toBool());
    EXPECT_FALSE(nameLine->isVisible());
    // The other fields keep theirs until they are edited.
    EXPECT_TRUE(shown(notes, notesLine));
    QTest::keyClicks(notes, "x");
    EXPECT_FALSE(shown(notes, notesLine));
    role->setFocus();
    // Down moves the combo box to "Manager", which is an edit of its value.
    QTest::keyClick(role, Qt::Key_Down);
    EXPECT_FALSE(shown(role, roleLine));

    // Shown again on the next refusal, and cleared again by the next edit.
    FieldError::show(name, nameLine, "Name is required");
    EXPECT_TRUE(shown(name, nameLine));
    // Backspace removing the "A" counts as an edit too.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(shown(name, nameLine));
}
