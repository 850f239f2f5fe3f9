// The rail's focus ring drew in the brand blue: 2.85:1 on the dark rail, 1.62:1 on its chosen page.
#include "ui/theme/app_theme.h"
#include "screens/main_shell/nav_rail_item.h"

#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// For both themes, and for an item that is and is not selected, renders a Tab-focused rail item
// over the rail's surface colour. It samples the middle column at row 1 (the ring) and at row 4
// (inside the ring). The ring must be the theme's focusRing colour and reach a 3:1 contrast
// against both the surface and the inside.
TEST(NavRailRing, ReadsOnTheRailAndOnTheChosenPageInBothThemes)
{
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        for (const bool chosen : {false, true}) {
            SCOPED_TRACE(std::string(theme.dark ? "dark" : "light") + (chosen ? " chosen" : " not chosen"));
            QWidget rail;
            auto* layout = new QVBoxLayout(&rail);
            auto* other = new NavRailItem("home", "home", 0, "Home", &rail);
            auto* item = new NavRailItem("receipt_long", "receipt_long", 1, "Invoices", &rail);
            layout->addWidget(other);
            layout->addWidget(item);
            item->setSelected(chosen);
            rail.show();
            rail.activateWindow();
            // Focus only takes effect in an active window, so the test waits for activation before
            // giving the item focus.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&rail));
            item->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return item->hasFocus(); }));
            QImage image(item->size(), QImage::Format_ARGB32);
            image.fill(theme.colors.surface); // the rail's panel behind the items
            item->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            const int x = image.width() / 2;
            const QColor ring = image.pixelColor(x, 1);
            const QColor inside = image.pixelColor(x, 4);
            EXPECT_EQ(ring, theme.focusRing);
            EXPECT_GE(AppTheme::contrastRatio(ring, theme.colors.surface), 3.0) << ring.name().toStdString();
            EXPECT_GE(AppTheme::contrastRatio(ring, inside), 3.0)
                << ring.name().toStdString() << " on " << inside.name().toStdString();
        }
    }
    // Puts the light theme back, so later tests do not inherit the dark one.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

} // namespace
