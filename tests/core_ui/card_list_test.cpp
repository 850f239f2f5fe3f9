// The lists of cards: the focused card's ring.
#include "core/theme/app_theme.h"
#include "core/ui/card_list.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

// The focused card drew its border in the brand blue: 2.6:1 on the dark cards.
TEST(CardList, TheFocusedCardsRingReadsOnTheCardAndThePage)
{
    // For each theme, applied globally first, and for three of its accents, one focused card is
    // painted onto an image filled with the page background. The ring is then sampled at the top
    // edge.
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        for (const QColor& accent : {theme.colors.primary, theme.accents.settled, theme.accents.pendingStatus}) {
            SCOPED_TRACE((accent.name() + (theme.dark ? " dark" : " light")).toStdString());
            QImage image(300, 80, QImage::Format_ARGB32);
            image.fill(theme.pageBackground);
            QStyleOptionViewItem option;
            option.rect = image.rect();
            option.state = QStyle::State_Enabled | QStyle::State_HasFocus;
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            CardList::paintCard(&painter, option, 8, accent);
            painter.end();
            // Pixels at x 150 (mid-width) on rows 0 and 1 must match. That shows the ring is two
            // solid pixels rather than one pixel with an antialiased fringe.
            const QColor ring = image.pixelColor(150, 0);
            EXPECT_EQ(image.pixelColor(150, 1), ring) << "two whole pixels";
            // The ring needs a contrast of at least 3:1 against both the card fill and the page,
            // and must stay within 4 degrees of the accent's hue.
            EXPECT_GE(AppTheme::contrastRatio(ring, theme.cardFill), 3.0) << ring.name().toStdString();
            EXPECT_GE(AppTheme::contrastRatio(ring, theme.pageBackground), 3.0) << ring.name().toStdString();
            EXPECT_NEAR(ring.hslHue(), accent.hslHue(), 4) << "the accent's hue";
        }
    }
    // Restores the light theme so later tests in the same process start from it.
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

} // namespace
