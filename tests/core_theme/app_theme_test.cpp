/*
 * Checks the application theme from its data down to the pixels. It covers the light and dark
 * ThemeData values, how a mode string resolves against the system palette, and what apply does to
 * the application palette, style sheet and windows. It also covers how themed widgets render when
 * focused, in error or partly checked. Many checks render a widget into an image and read single
 * pixels, or measure contrast ratios against the surfaces a colour sits on. Since apply changes
 * application-wide state, the fixture puts the light theme back before and after each test that
 * uses it.
 */
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QHBoxLayout>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/theme/app_theme.h"
#include "core/theme/theme_ink.h"
#include "core/ui/chip.h"
#include "core/ui/elided_label.h"
#include "core/ui/material_icon.h"
#include "core/theme/animation_settings.h"
#include "support/pixel_checks.h"

namespace {

// Sets only the window background and text roles, which is all the mode cases vary between a dark
// and a light system.
QPalette paletteWith(const QColor& window, const QColor& text)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    return p;
}

// Takes the colour by value so the caller's colour keeps its alpha; setAlphaF works on a 0 to 1
// scale, so 0.12 gives a tint 12% opaque.
QColor withAlphaF(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

QImage renderOf(QWidget* w)
{
    // Filling with transparent first means any pixel the widget does not paint stays transparent
    // instead of holding uninitialised image memory.
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image);
    return image;
}

} // namespace

// Statuses and categories are told by their hue: the accents do not change with the theme mode,
// and the brand blue among them is the scheme's primary.
TEST(AppTheme, AccentsAreTheSameInBothThemes)
{
    const ThemeData light = AppTheme::lightTheme();
    const ThemeData dark = AppTheme::darkTheme();
    // Pointers to members let one loop compare the same field of the light and dark accents; a
    // field left off this list is not checked.
    const QColor AccentColors::*accents[] = {
        &AccentColors::brand, &AccentColors::brandTint, &AccentColors::headingInk, &AccentColors::captionInk,
        &AccentColors::hairline, &AccentColors::danger, &AccentColors::settled, &AccentColors::caution,
        &AccentColors::noticeMark, &AccentColors::leaveStatus, &AccentColors::goodStatus, &AccentColors::pendingStatus,
        &AccentColors::holidayStatus, &AccentColors::performanceMark, &AccentColors::leavesAction, &AccentColors::cancelledStatus,
        &AccentColors::badStatus, &AccentColors::lossInk, &AccentColors::outgoing, &AccentColors::purchaseInk,
        &AccentColors::profitInk, &AccentColors::settledTint, &AccentColors::outgoingTint, &AccentColors::noticeTint,
        &AccentColors::pendingTint, &AccentColors::infoTint,
    };
    for (const auto accent : accents) {
        EXPECT_TRUE((light.accents.*accent).isValid());
        EXPECT_EQ(light.accents.*accent, dark.accents.*accent);
    }
    EXPECT_EQ(light.accents.brand, light.colors.primary);
    EXPECT_EQ(dark.accents.brand, dark.colors.primary);
    // The blue tint lies outside the accents and does change with the mode: pale in light, deep in
    // dark.
    EXPECT_EQ(light.blueTint, QColor("#E3F2FD"));
    EXPECT_EQ(dark.blueTint, QColor("#1E3A5F"));
}

TEST(AppTheme, OverridesReplaceTheGeneratedRoles)
{
    const ThemeData light = AppTheme::lightTheme();
    EXPECT_FALSE(light.dark);
    // These four roles are fixed overrides in the light theme; the dark theme below overrides
    // primary, surface and error but keeps a generated secondary.
    EXPECT_EQ(light.colors.primary, QColor("#1565C0"));
    EXPECT_EQ(light.colors.secondary, QColor("#0097A7"));
    EXPECT_EQ(light.colors.surface, QColor("#FFFFFF"));
    EXPECT_EQ(light.colors.error, QColor("#B00020"));
    // Roles without an override keep the generated tonal-spot values.
    EXPECT_EQ(light.colors.primaryContainer, QColor("#d6e3ff"));
    EXPECT_EQ(light.colors.onSurface, QColor("#191c20"));

    const ThemeData dark = AppTheme::darkTheme();
    EXPECT_TRUE(dark.dark);
    EXPECT_EQ(dark.colors.primary, QColor("#1565C0"));
    EXPECT_EQ(dark.colors.secondary, QColor("#bdc7dc"));
    EXPECT_EQ(dark.colors.surface, QColor("#1E1E2E"));
    EXPECT_EQ(dark.colors.error, QColor("#B00020"));
    EXPECT_EQ(dark.colors.onPrimaryContainer, QColor("#d6e3ff"));
    // The page background sits outside the colour scheme and differs per mode.
    EXPECT_EQ(dark.pageBackground, QColor("#121220"));
    EXPECT_EQ(light.pageBackground, QColor("#F0F4F8"));
}

TEST(AppTheme, TextStylesUseInterAndDarkBodyColour)
{
    const ThemeData light = AppTheme::lightTheme();
    const ThemeData dark = AppTheme::darkTheme();
    struct Case { TextStyle style; int size; int weight; bool darkBody; };
    // Sizes are pixel sizes and weights use Qt's 100 to 900 scale, so 500 is medium; darkBody
    // marks the styles that get the lighter body colour in the dark theme.
    const Case cases[] = {
        {TextStyle::DisplayLarge, 57, 400, true},
        {TextStyle::HeadlineMedium, 28, 400, false},
        {TextStyle::TitleMedium, 16, 500, false},
        {TextStyle::BodyMedium, 14, 400, true},
        {TextStyle::BodySmall, 12, 400, true},
        {TextStyle::LabelSmall, 11, 500, false},
    };
    for (const Case& c : cases) {
        const QFont f = dark.font(c.style);
        // families().value(0) is the first family, or an empty string if none is set, so a missing
        // family fails the comparison instead of crashing.
        EXPECT_EQ(f.families().value(0), "Inter");
        EXPECT_EQ(f.pixelSize(), c.size);
        EXPECT_EQ(f.weight(), c.weight);
        // In the light theme every style uses onSurface; only the dark theme splits display and
        // body styles off to #E2E8F0.
        EXPECT_EQ(light.textColor(c.style), light.colors.onSurface);
        EXPECT_EQ(dark.textColor(c.style), c.darkBody ? QColor("#E2E8F0") : dark.colors.onSurface);
    }
    // The family is installed on the build machines; falling back silently would hide that.
    EXPECT_EQ(QFontInfo(light.font(TextStyle::BodyMedium)).family(), "Inter");
}

TEST(AppTheme, ModeResolution)
{
    const QPalette systemDark = paletteWith(QColor("#202020"), QColor("#f0f0f0"));
    const QPalette systemLight = paletteWith(QColor("#efefef"), QColor("#101010"));
    struct Case { QString mode; bool systemIsDark; bool expectDark; };
    // Only exact lower-case light, dark and system force or follow a mode; an empty, differently
    // cased or unknown string falls back to the system palette, so Dark on a light system gives
    // light and LIGHT on a dark system gives dark.
    const Case cases[] = {
        {"light", true, false}, {"dark", false, true},
        {"system", true, true}, {"system", false, false},
        {"", true, true}, {"Dark", false, false}, {"LIGHT", true, true}, {"sepia", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppTheme::resolveDark(c.mode, c.systemIsDark ? systemDark : systemLight), c.expectDark)
            << c.mode.toStdString() << " system dark " << c.systemIsDark;
}

// apply changes the application palette and style sheet for every later test, so each test using
// this fixture starts and ends on the light theme.
class AppThemeApplied : public ::testing::Test {
protected:
    void SetUp() override { AppTheme::apply(AppTheme::lightTheme()); }
    void TearDown() override { AppTheme::apply(AppTheme::lightTheme()); }
};

// A focused field shows the focus border; one in error shows the red border, and focused keeps the
// focus border with the red line inside it, so that neither hides the other.
TEST_F(AppThemeApplied, FieldBorderFollowsFocusAndError)
{
    const ThemeData light = AppTheme::lightTheme();
    const ThemeData dark = AppTheme::darkTheme();
    struct Case { const char* name; bool dark; bool focused; bool error; QColor outer; QColor inner; QColor inside; };
    const QColor blue("#1565C0"), red("#B00020");
    // Each case reads three rows at the field's horizontal middle: the top edge at y 0, y 1 just
    // below, and y 3 further in; a plain field has a one-pixel border over the fill, focus paints
    // both top rows in the focus colour, and focus with an error shows red at y 3.
    const Case cases[] = {
        {"light plain", false, false, false, QColor("#E3E8EF"), QColor("#F8FAFC"), QColor("#F8FAFC")},
        {"light focused", false, true, false, blue, blue, QColor("#F8FAFC")},
        {"light error", false, false, true, red, QColor("#F8FAFC"), QColor("#F8FAFC")},
        {"light focused error", false, true, true, blue, blue, red},
        {"dark plain", true, false, false, QColor("#3A3A4E"), QColor("#262637"), QColor("#262637")},
        {"dark focused", true, true, false, dark.fieldFocusBorder, dark.fieldFocusBorder, QColor("#262637")},
        {"dark error", true, false, true, dark.errorInk, QColor("#262637"), QColor("#262637")},
        {"dark focused error", true, true, true, dark.fieldFocusBorder, dark.fieldFocusBorder, dark.errorInk},
    };
    EXPECT_EQ(light.fieldFocusBorder, blue) << "the light theme keeps the brand blue";
    for (const Case& c : cases) {
        // The window is built after apply in each case, so nothing carries over from the previous
        // case's field.
        AppTheme::apply(c.dark ? dark : light);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The other field takes focus in the unfocused cases, so the field under check can be
        // shown without it.
        auto* other = new QLineEdit(&window);
        auto* field = new QLineEdit(&window);
        layout->addWidget(other);
        layout->addWidget(field);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        // Focus only takes effect in an active window, so this wait must pass before setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        (c.focused ? field : other)->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.focused ? field->hasFocus() : other->hasFocus(); }));
        // The error state is set after focus settles, so the render shows both together.
        AppTheme::setError(field, c.error);
        const QImage image = renderOf(field);
        const int x = image.width() / 2;
        EXPECT_EQ(QColor(image.pixel(x, 0)).name(), c.outer.name()) << c.name;
        EXPECT_EQ(QColor(image.pixel(x, 1)).name(), c.inner.name()) << c.name;
        EXPECT_EQ(QColor(image.pixel(x, 3)).name(), c.inside.name()) << c.name;
    }
}

// The rings around focused controls, and the borders of focused fields and of fields in error,
// against what lies beside them: the surfaces and a chosen item (a chosen row, the rail's chosen
// page, a checked chip or a raised button in the brand blue).
TEST(AppTheme, FocusRingsReadAgainstTheirNeighboursInBothThemes)
{
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        struct Neighbour { const char* name; QColor colour; };
        const Neighbour surfaces[] = {
            {"page", theme.pageBackground}, {"card", theme.cardFill}, {"surface", theme.colors.surface},
            {"dialog", theme.dialogBackground}, {"rail", theme.navigationBackground}, {"field", theme.fieldFill},
        };
        const Neighbour chosen[] = {
            {"chosen row", theme.selectedRowFill}, {"chosen rail page", theme.colors.primaryContainer},
            {"chosen card", theme.colors.secondaryContainer}, {"checked chip", theme.colors.primary},
        };
        struct Ring { const char* name; QColor colour; bool besideChosen; };
        const Ring rings[] = {
            {"focus ring", theme.focusRing, true},
            {"focused field", theme.fieldFocusBorder, false},
            {"field in error", theme.errorInk, false},
        };
        // 3:1 is the threshold used here for non-text marks such as borders and rings, lower than
        // the 4.5 used for text further down.
        for (const Ring& ring : rings) {
            for (const Neighbour& n : surfaces)
                EXPECT_GE(AppTheme::contrastRatio(ring.colour, n.colour), 3.0)
                    << (theme.dark ? "dark " : "light ") << ring.name << " on " << n.name;
            // Only rings marked besideChosen must also meet the chosen fills; field borders are
            // checked against the surfaces alone.
            if (!ring.besideChosen)
                continue;
            for (const Neighbour& n : chosen)
                EXPECT_GE(AppTheme::contrastRatio(ring.colour, n.colour), 3.0)
                    << (theme.dark ? "dark " : "light ") << ring.name << " on " << n.name;
        }
    }
    // The hue checks let the lightness move for contrast but keep each colour within 3 degrees of
    // hue of its named source.
    EXPECT_NEAR(AppTheme::lightTheme().focusRing.hslHue(), QColor("#1A237E").hslHue(), 3) << "still the indigo";
    EXPECT_NEAR(AppTheme::darkTheme().fieldFocusBorder.hslHue(), QColor("#1565C0").hslHue(), 3) << "still the brand blue";
}

TEST_F(AppThemeApplied, ApplySetsPaletteAndActiveTheme)
{
    AppTheme::apply(AppTheme::darkTheme());
    EXPECT_TRUE(AppTheme::active().dark);
    // #121220 is the dark pageBackground, so apply copies the theme's page colour into the
    // palette's window role.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#121220"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Text), QColor("#E2E8F0"));
    // #262637 is the dark field fill that the field border cases expect inside a field.
    EXPECT_TRUE(qApp->styleSheet().contains("#262637"));
    // No literal {primary} token may be left in the sheet after apply.
    EXPECT_FALSE(qApp->styleSheet().contains('{' + QString("primary") + '}'));
    AppTheme::apply(AppTheme::lightTheme());
    EXPECT_FALSE(AppTheme::active().dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#F0F4F8"));
}

TEST_F(AppThemeApplied, SecondaryTextLabelsFollowTheTheme)
{
    QWidget page;
    auto* caption = new QLabel("16 Dec 2026", &page);
    caption->setProperty("role", "secondaryText");
    // A label's own size rule leaves the colour to the role.
    auto* small = new QLabel("Category:", &page);
    small->setProperty("role", "secondaryText");
    small->setStyleSheet("font-size: 12px;");
    // Dark comes first so that each apply in the loop is a real change from the fixture's light
    // theme.
    for (const ThemeData& theme : {AppTheme::darkTheme(), AppTheme::lightTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        for (QLabel* label : {caption, small}) {
            // ensurePolished makes the style sheet's role rule reach the palette before it is
            // read.
            label->ensurePolished();
            EXPECT_EQ(label->palette().color(QPalette::WindowText), theme.secondaryText)
                << label->text().toStdString() << (theme.dark ? " dark" : " light");
        }
    }
}

TEST_F(AppThemeApplied, TransitionFadesOverTheWindowThenGoes)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Looked up by name on every call, since the cover disappears when the fade ends and a kept
    // pointer would not show that.
    const auto cover = [&] { return window.findChild<QLabel*>("themeTransitionCover"); };

    AppTheme::apply(AppTheme::darkTheme(), &window);
    EXPECT_EQ(cover(), nullptr) << "with animations off the change is immediate";

    // Raising the duration scale to 1 makes this one apply animate; it is set back to 0 straight
    // after so later applies are immediate again.
    AnimationSettings::setDurationScale(1.0);
    AppTheme::apply(AppTheme::lightTheme(), &window);
    AnimationSettings::setDurationScale(0.0);
    ASSERT_NE(cover(), nullptr);
    // The cover spans the whole window, hiding the restyle underneath while it fades.
    EXPECT_EQ(cover()->geometry(), window.rect());
    EXPECT_TRUE(QTest::qWaitFor([&] { return cover() == static_cast<QLabel*>(nullptr); }, 2000));
}

TEST_F(AppThemeApplied, FocusedButtonsShowTheRing)
{
    struct Case { const char* name; bool dark; const char* variant; };
    const Case cases[] = {
        {"light raised", false, ""}, {"light outlined", false, "outlined"}, {"light text", false, "text"},
        {"dark raised", true, ""}, {"dark outlined", true, "outlined"},
    };
    for (const Case& c : cases) {
        const ThemeData theme = c.dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
        AppTheme::apply(theme);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        auto* button = new QPushButton("Save", &window);
        button->setProperty("variant", c.variant);
        layout->addWidget(other);
        layout->addWidget(button);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus starts on the other field so the before image shows the button without its ring.
        other->setFocus();
        const QImage before = renderOf(button);
        button->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return button->hasFocus(); }));
        const QImage after = renderOf(button);
        const int x = after.width() / 2;
        // Rows 0 and 1 both in the ring colour show a ring at least two pixels deep along the top
        // edge.
        EXPECT_EQ(QColor(after.pixel(x, 0)).name(), theme.focusRing.name()) << c.name;
        EXPECT_EQ(QColor(after.pixel(x, 1)).name(), theme.focusRing.name()) << c.name;
        EXPECT_NE(QColor(before.pixel(x, 0)).name(), theme.focusRing.name()) << c.name;
        // Equal sizes show the ring is drawn inside the button's existing bounds rather than
        // growing it.
        EXPECT_EQ(before.size(), after.size()) << c.name << ": the ring does not resize the button";
    }
}

// A select-all box over a partial selection shows that state: filled, with a mark of its own,
// neither the empty box nor the ticked one.
TEST_F(AppThemeApplied, PartlyCheckedBoxesDrawTheirMixedState)
{
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        AppTheme::apply(theme);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new QCheckBox("Select all", &window);
        // Tristate lets the box take Qt::PartiallyChecked as a state.
        box->setTristate(true);
        layout->addWidget(box);
        window.resize(240, 80);
        window.show();
        QStyleOptionButton option;
        option.initFrom(box);
        // The indicator rectangle comes from the style, so the crops compare only the box and not
        // the label text.
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        ASSERT_FALSE(indicator.isEmpty());
        // Each call re-renders the whole box in the given state and crops it to the indicator.
        const auto drawn = [&](Qt::CheckState state) {
            box->setCheckState(state);
            return renderOf(box).copy(indicator);
        };
        const QImage empty = drawn(Qt::Unchecked);
        const QImage ticked = drawn(Qt::Checked);
        const QImage mixed = drawn(Qt::PartiallyChecked);
        // Primary in the mixed crop but not in the empty one, plus a crop unlike the ticked one,
        // is what tells the three states apart.
        EXPECT_TRUE(holdsColour(mixed, theme.colors.primary, 6));
        EXPECT_FALSE(holdsColour(empty, theme.colors.primary, 6));
        EXPECT_NE(mixed, ticked);
        // The mark is white on the fill, as the tick is.
        EXPECT_TRUE(holdsColour(mixed, Qt::white, 6));
    }
}

TEST_F(AppThemeApplied, FocusedChipsKeepRoomForTheirLabelAndShowTheRing)
{
    // Four runs: each theme with the chip unchecked and checked, since the ring must show over
    // both fills.
    for (const bool dark : {false, true})
        for (const bool checked : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(dark ? "dark" : "light", checked ? "checked" : "unchecked").toStdString());
            const ThemeData theme = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
            AppTheme::apply(theme);
            QWidget window;
            auto* layout = new QHBoxLayout(&window);
            auto* other = new QLineEdit(&window);
            auto* chip = new Chip("All", &window);
            chip->setChecked(checked);
            layout->addWidget(other);
            layout->addWidget(chip);
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            chip->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return chip->hasFocus(); }));
            QStyleOptionButton option;
            option.initFrom(chip);
            option.text = chip->text();
            // SE_PushButtonContents is the room the style leaves for the label inside the chip; it
            // must still fit the text's full width and line height.
            const QRect room = chip->style()->subElementRect(QStyle::SE_PushButtonContents, &option, chip);
            EXPECT_GE(room.width(), chip->fontMetrics().horizontalAdvance(chip->text()));
            EXPECT_GE(room.height(), chip->fontMetrics().height());
            const QImage image = renderOf(chip);
            EXPECT_EQ(QColor(image.pixel(image.width() / 2, 0)).name(), theme.focusRing.name());
        }
}

TEST_F(AppThemeApplied, DropDownListsShowEveryEntry)
{
    for (const bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new QComboBox(&window);
        // Five entries, so the last one has row index 4.
        box->addItems({"Cash", "Card", "UPI", "Net Banking", "Credit"});
        layout->addWidget(box);
        window.resize(300, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
        // One more event pass lets the popup finish laying out before rows are measured.
        QCoreApplication::processEvents();
        // Point (10, 2) lies at the very top of the list, so row 0 there means the first entry
        // starts at the top with no blank row above it.
        EXPECT_EQ(view->indexAt(QPoint(10, 2)).row(), 0) << "no empty first row";
        const QRect last = view->visualRect(view->model()->index(4, 0));
        // The last entry's bottom inside the viewport and no scroll bar mean all five fit without
        // scrolling.
        EXPECT_LE(last.bottom(), view->viewport()->height()) << "the last entry is not behind a scroll arrow";
        EXPECT_FALSE(view->verticalScrollBar()->isVisible());
        box->hidePopup();
    }
}

TEST_F(AppThemeApplied, LegibleDarkAmountsChosenRowsAndSecondaryTexts)
{
    const ThemeData light = AppTheme::lightTheme();
    const ThemeData dark = AppTheme::darkTheme();
    EXPECT_EQ(light.emphasisAmount, QColor("#1A237E")) << "the light theme keeps the fixed indigo";
    EXPECT_EQ(light.selectedRowFill, QColor("#D6E4FF"));
    EXPECT_EQ(light.primaryInk, light.colors.primary) << "the light theme writes in the brand blue itself";
    // Each pair is text over the fill it sits on, and must reach the 4.5:1 text threshold.
    struct Case { const char* name; QColor text; QColor background; };
    // The blue-tinted card case composites 12% of the dark primary over the card fill, the colour
    // such a card actually shows.
    const Case cases[] = {
        {"dark amount on a card", dark.emphasisAmount, dark.cardFill},
        {"dark amount on the page", dark.emphasisAmount, dark.pageBackground},
        {"dark chosen row", dark.selectedRowText, dark.selectedRowFill},
        {"light chosen row", light.selectedRowText, light.selectedRowFill},
        {"light secondary text on the page", light.secondaryText, light.pageBackground},
        {"light secondary text on a card", light.secondaryText, light.cardFill},
        {"dark secondary text on the page", dark.secondaryText, dark.pageBackground},
        {"dark secondary text on a card", dark.secondaryText, dark.cardFill},
        {"dark secondary text in a dialog", dark.secondaryText, dark.dialogBackground},
        {"light blue text on the page", light.primaryInk, light.pageBackground},
        {"light blue text on a card", light.primaryInk, light.cardFill},
        {"dark blue text on the page", dark.primaryInk, dark.pageBackground},
        {"dark blue text on a card", dark.primaryInk, dark.cardFill},
        {"dark blue text on a list", dark.primaryInk, dark.colors.surface},
        {"dark blue text in a dialog", dark.primaryInk, dark.dialogBackground},
        {"dark blue text on a chosen row", dark.primaryInk, dark.selectedRowFill},
        {"dark blue text on a chosen card", dark.primaryInk, dark.colors.secondaryContainer},
        {"dark blue text on a blue-tinted card", dark.primaryInk, over(withAlphaF(dark.colors.primary, 0.12), dark.cardFill)},
        {"light message bar action", light.messageBarAction, light.messageBarBackground},
        {"dark message bar action", dark.messageBarAction, dark.messageBarBackground},
    };
    for (const Case& c : cases)
        EXPECT_GE(AppTheme::contrastRatio(c.text, c.background), 4.5) << c.name;
    // The two ends of the scale: black on white gives the maximum of 21, and a colour on itself
    // gives 1.
    EXPECT_NEAR(AppTheme::contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(AppTheme::contrastRatio(Qt::white, Qt::white), 1.0, 0.001);
}

// A message bar over a card or the page is seen by its fill alone (it has no border): the fill
// stands 3:1 from both, and its text and action read on it.
TEST(AppTheme, MessageBarStandsOutOfTheCardsAndThePage)
{
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        const char* mode = theme.dark ? "dark" : "light";
        const struct {
            const char* name;
            QColor a, b;
            double ratio;
        } cases[] = {
            {"fill on a card", theme.messageBarBackground, theme.cardFill, 3.0},
            {"fill on the page", theme.messageBarBackground, theme.pageBackground, 3.0},
            {"text", theme.messageBarText, theme.messageBarBackground, 4.5},
            {"action", theme.messageBarAction, theme.messageBarBackground, 4.5},
        };
        // A failure names the mode and which of the four pairs fell short.
        for (const auto& c : cases)
            EXPECT_GE(AppTheme::contrastRatio(c.a, c.b), c.ratio) << mode << " message bar " << c.name;
    }
}

TEST(AppTheme, ReadableInkKeepsItsHueAndOnlyMovesWhenItMust)
{
    struct Case { const char* name; QColor ink; QColor background; };
    const Case cases[] = {
        {"purple on a dark card", QColor("#7B1FA2"), QColor("#262637")},
        {"orange on white", QColor("#E65100"), Qt::white},
        {"teal on white", QColor("#0097A7"), Qt::white},
        {"indigo on the dark page", QColor("#1A237E"), QColor("#121220")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each ink must start below 4.5 on its background, otherwise readableOn would have nothing
        // to move and the upper bound check would say nothing.
        ASSERT_LT(AppTheme::contrastRatio(c.ink, c.background), 4.5);
        const QColor readable = AppTheme::readableOn(c.ink, c.background);
        EXPECT_GE(AppTheme::contrastRatio(readable, c.background), 4.5);
        // The upper bound of 5 means readableOn stops near the threshold rather than jumping to
        // black or white, and the hue check keeps it the same colour family.
        EXPECT_LT(AppTheme::contrastRatio(readable, c.background), 5.0) << "no further than needed";
        EXPECT_NEAR(readable.hslHue(), c.ink.hslHue(), 3);
    }
    // Already readable at 4.5 on white, the indigo comes back unchanged.
    EXPECT_EQ(AppTheme::readableOn(QColor("#1A237E"), Qt::white), QColor("#1A237E"));
}

TEST_F(AppThemeApplied, AccentTextReadsOnThePageAndTheCardsOfEitherTheme)
{
    const QColor accents[] = {QColor("#1565C0"), QColor("#1976D2"), QColor("#C62828"), QColor("#B00020"),
                              QColor("#2E7D32"), QColor("#F57C00")};
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        // The one-argument readableInk is checked against the applied theme's surfaces, so the
        // theme is applied before each pass.
        AppTheme::apply(theme, nullptr, 0);
        for (const QColor& accent : accents) {
            SCOPED_TRACE((accent.name() + (theme.dark ? " dark" : " light")).toStdString());
            const QColor ink = AppTheme::readableInk(accent);
            EXPECT_GE(AppTheme::contrastRatio(ink, theme.cardFill), 4.5);
            EXPECT_GE(AppTheme::contrastRatio(ink, theme.pageBackground), 4.5);
            // On a chip tinted with the accent itself.
            for (const double alpha : {0.12, 0.3, 1.0}) {
                // For alpha 0.12 and 0.3 the chip is tinted with the accent itself; at 1.0 it is
                // an opaque #D6E4FF fill, the light chosen-row colour.
                const QColor tint = withAlphaF(alpha < 1 ? accent : QColor("#D6E4FF"), alpha);
                const QColor chipInk = AppTheme::readableInk(accent, tint);
                // over composites the translucent tint on the surface below, giving the colour the
                // chip text actually sits on.
                EXPECT_GE(AppTheme::contrastRatio(chipInk, over(tint, theme.cardFill)), 4.5) << alpha;
                EXPECT_GE(AppTheme::contrastRatio(chipInk, over(tint, theme.pageBackground)), 4.5) << alpha;
            }
        }
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
    // #C62828 already reads on the light surfaces, so readableInk returns it untouched.
    EXPECT_EQ(AppTheme::readableInk(QColor("#C62828")), QColor("#C62828")) << "a readable accent stays as it is";
}

TEST_F(AppThemeApplied, TextAndOutlinedButtonsWriteInABlueThatReads)
{
    // hueContrast is given the brand blue's hue and the page colour, with the whole button as its
    // area, and must reach 4.5.
    const int blueHue = QColor("#1565C0").hslHue();
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        for (const char* variant : {"text", "outlined"}) {
            SCOPED_TRACE(std::string(variant) + (theme.dark ? " dark" : " light"));
            QPushButton button(QStringLiteral("Add Item"));
            button.setProperty("variant", variant);
            button.resize(160, 48);
            QImage image(button.size(), QImage::Format_ARGB32);
            // Filling with the page colour first makes the button's transparent parts show the
            // page, as they would on screen.
            image.fill(theme.pageBackground);
            button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            EXPECT_GE(hueContrast(image, image.rect(), blueHue, theme.pageBackground), 4.5);
        }
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

// The unchecked ring drew in the style's own dark outline, nearly invisible on the dark cards.
TEST_F(AppThemeApplied, RadioRingsReadOnTheCardsOfEitherTheme)
{
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        for (bool checked : {false, true}) {
            SCOPED_TRACE(std::string(theme.dark ? "dark" : "light") + (checked ? " checked" : " unchecked"));
            QRadioButton radio(QStringLiteral("Dark"));
            radio.setChecked(checked);
            radio.resize(radio.sizeHint());
            radio.ensurePolished();
            QStyleOptionButton option;
            option.initFrom(&radio);
            const QRect ring = radio.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &radio);
            QImage image(radio.size(), QImage::Format_ARGB32);
            // The card fill goes in before rendering, so the indicator's unpainted pixels compare
            // as card against card, a ratio of 1.
            image.fill(theme.cardFill);
            radio.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            // When the screenshots environment variable names a folder, each render is saved four
            // times enlarged for inspection; otherwise nothing is written.
            if (const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS"); !folder.isEmpty())
                image.scaled(image.size() * 4).save(QString("%1/radio_%2_%3.png")
                                                        .arg(folder, theme.dark ? "dark" : "light", checked ? "on" : "off"));
            // Starting at 1, the lowest possible ratio, best ends as the highest contrast of any
            // indicator pixel; one pixel at 3:1 is enough to show the ring.
            double best = 1;
            for (int y = ring.top(); y <= ring.bottom(); ++y) {
                for (int x = ring.left(); x <= ring.right(); ++x)
                    best = std::max(best, AppTheme::contrastRatio(image.pixelColor(x, y), theme.cardFill));
            }
            EXPECT_GE(best, 3.0);
        }
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

TEST_F(AppThemeApplied, ScaledFontsFollowThePixelSize)
{
    struct Case { double factor; int expected; };
    // BodyMedium is 14 px and the scaled size is rounded: 14 × 1.2 = 16.8 gives 17, 14 × 0.85 =
    // 11.9 gives 12, and 1.0 keeps 14.
    for (const Case c : {Case{1.2, 17}, Case{0.85, 12}, Case{1.0, 14}}) {
        const QFont scaled = scaledFont(AppTheme::lightTheme().font(TextStyle::BodyMedium), c.factor);
        EXPECT_EQ(scaled.pixelSize(), c.expected) << c.factor;
    }
}

// Switched to while running, the dark theme left every colour a widget was given when it was built
// (its own style sheet, a hand-painted text, an icon) in the light theme's shade.
TEST_F(AppThemeApplied, WhatFollowsTheThemeIsRestyledOnEverySwitchUntilItGoes)
{
    auto label = std::make_unique<QLabel>(QStringLiteral("₹1,200.00"));
    // followSheet takes a function of the theme, so the label's sheet is rebuilt from each applied
    // theme rather than fixed at construction.
    AppTheme::followSheet(label.get(),
                          [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.emphasisAmount.name()); });
    ElidedLabel name(QStringLiteral("Sharma Stores"));
    // The ink is a member pointer into ThemeData, read from whichever theme is active when the
    // label paints.
    name.setInk(&ThemeData::topBarForeground);
    name.resize(200, 24);
    const QIcon icon = MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 24,
                                          &ThemeData::topBarForeground);
    const QIcon warning = MaterialIcon::icon(QStringLiteral("warning"), MaterialIcon::Variant::Outlined, 24,
                                             ThemeInk::readable(QColor("#C62828"), 3.0));
    int runs = 0;
    auto counted = std::make_unique<QObject>();
    // follow runs its function once at registration and again after each apply, until its context
    // object is destroyed.
    AppTheme::follow(counted.get(), [&runs] { ++runs; });
    EXPECT_EQ(runs, 1) << "a follower styles at once";

    // Dark, light, dark: every step changes mode, so each apply is a real switch; with the first
    // call that makes runs 4 after the loop.
    for (const ThemeData& theme : {AppTheme::darkTheme(), AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        AppTheme::apply(theme, nullptr, 0);
        label->ensurePolished();
        EXPECT_EQ(label->palette().color(QPalette::WindowText), theme.emphasisAmount);
        // Filling with the top bar background first stands the painted name on the colour it is
        // meant for.
        QImage painted(name.size(), QImage::Format_ARGB32);
        painted.fill(theme.topBarBackground);
        name.render(&painted);
        EXPECT_TRUE(holdsColour(painted, theme.topBarForeground));
        EXPECT_TRUE(holdsColour(icon.pixmap(24, 24).toImage(), theme.topBarForeground));
        const QImage mark = warning.pixmap(24, 24).toImage();
        // The icon holds the same colour that the theme-aware readableInk returns for #C62828 at
        // 3:1.
        EXPECT_TRUE(holdsColour(mark, AppTheme::readableInk(theme, QColor("#C62828"), 3.0)));
        EXPECT_GE(AppTheme::contrastRatio(AppTheme::readableInk(theme, QColor("#C62828"), 3.0), theme.cardFill), 3.0);
    }
    EXPECT_EQ(runs, 4);
    // Destroying counted ends its follower, so the apply below must not raise the count.
    counted.reset();
    label.reset();
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
    EXPECT_EQ(runs, 4) << "a follower ends with its context";
}

// Field errors kept the light theme's red: #B00020 reads at 2:1 on the dark cards.
TEST_F(AppThemeApplied, FieldErrorsReadOnEverySurfaceOfEitherTheme)
{
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        QLabel error(QStringLiteral("Enter a valid amount"));
        error.setProperty("role", "fieldError");
        error.ensurePolished();
        // The label's colour comes from the fieldError role in the applied sheet, read from the
        // palette after polishing.
        const QColor ink = error.palette().color(QPalette::WindowText);
        for (const QColor& surface : {theme.cardFill, theme.pageBackground, theme.dialogBackground, theme.sheetBackground})
            EXPECT_GE(AppTheme::contrastRatio(ink, surface), 4.5)
                << (theme.dark ? "dark " : "light ") << ink.name().toStdString() << " on " << surface.name().toStdString();
        // A hue within 6 degrees of #B00020 keeps the ink recognisably the error red after any
        // change made for contrast.
        EXPECT_LT(std::abs(ink.hslHue() - QColor("#B00020").hslHue()), 6) << "still the error red";
    }
}
