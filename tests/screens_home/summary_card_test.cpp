/*
 * Checks that each summary card's ink reaches 4.5:1 against its card fill in both themes and is
 * really painted on the figure and the label. It checks that light cards keep the strong colour on
 * the light fill, and that the amount font shrinks only when the full bold TitleMedium would
 * overflow the amount width. Themes are applied process-wide, so the theme test re-applies the
 * light theme when done.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "ui/theme/app_theme.h"
#include "rules/kpi_selection.h"
#include "screens/home/summary_card.h"
#include "support/pixel_checks.h"

// The deep green, orange and red of the figures sank into the dark cards ("To Pay" at about 2:1),
// and the orange "To Collect" and the softened labels were faint on the light cards.
TEST(SummaryCard, FiguresAndLabelsStayReadableOnTheCardsInBothThemes)
{
    // The fills are indexed by int(type), which relies on received, toCollect and toPay converting
    // to 0, 1 and 2.
    const QColor lightFills[] = {QColor(0xE8, 0xF5, 0xE9), QColor(0xFF, 0xF3, 0xE0), QColor(0xFF, 0xEB, 0xEE)};
    for (const ThemeData& theme : {AppTheme::lightTheme(), AppTheme::darkTheme()}) {
        AppTheme::apply(theme, nullptr, 0);
        for (KpiType type : {KpiType::received, KpiType::toCollect, KpiType::toPay}) {
            SCOPED_TRACE((title(type) + (theme.dark ? " dark" : " light")).toStdString());
            const QColor strong = color(type);
            const QColor light = lightFills[int(type)];
            // The card fill is composited over the surface with over(), so the ratio is taken
            // against the colour that actually shows.
            const QColor card = over(SummaryCard::fillColor(strong, light, theme.dark), theme.colors.surface);
            const QColor ink = SummaryCard::inkColor(strong, theme.dark);
            EXPECT_GE(AppTheme::contrastRatio(ink, card), 4.5);

            // The card paints its figure and, below it, its label in that ink.
            SummaryCard widget(title(type), QStringLiteral("arrow_upward"), strong, light);
            widget.setAmount(Money::fromRupees(123456));
            widget.resize(160, widget.sizeHint().height());
            QImage image(widget.size(), QImage::Format_ARGB32);
            image.fill(theme.colors.surface);
            widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            EXPECT_TRUE(holdsColour(image, ink));
            // The label region is the bottom quarter of the render. For an 80 px card it starts at
            // y 60.
            const int labelTop = image.height() * 3 / 4;
            EXPECT_TRUE(holdsColour(image.copy(0, labelTop, image.width(), image.height() - labelTop), ink));
            if (theme.dark) {
                // On dark cards the strong colour itself must not appear anywhere in the render;
                // only the derived ink may.
                EXPECT_FALSE(holdsColour(image, strong));
            }
        }
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

TEST(SummaryCard, LightCardsKeepTheStrongColourOnTheLightFill)
{
    const QColor strong = color(KpiType::received);
    EXPECT_EQ(SummaryCard::inkColor(strong, false), strong);
    EXPECT_EQ(SummaryCard::fillColor(strong, QColor(0xE8, 0xF5, 0xE9), false), QColor(0xE8, 0xF5, 0xE9));
}

// "To Collect ₹796.05L" was cut to "₹796.0…" on a narrow card, which reads as ₹796.
TEST(SummaryCard, FigureShrinksToItsCardAndIsNeverCut)
{
    const QFont full = [] {
        QFont font = AppTheme::active().font(TextStyle::TitleMedium);
        font.setBold(true);
        return font;
    }();
    for (int width : {80, 96, 110, 160, 240}) {
        SCOPED_TRACE(width);
        SummaryCard card(title(KpiType::toCollect), QStringLiteral("arrow_upward"), color(KpiType::toCollect),
                         QColor(0xFF, 0xF3, 0xE0));
        card.setAmount(Money::fromRupees(79605000));
        ASSERT_EQ(card.amountText(), "₹796.05L");
        // The card is never narrower than its minimum size hint, so the 80 px case may end up
        // wider than 80.
        card.resize(std::max(width, card.minimumSizeHint().width()), card.sizeHint().height());
        const QFont drawn = card.amountFont();
        EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(card.amountText()), card.amountWidth());
        EXPECT_LE(drawn.pixelSize(), full.pixelSize());
        // Only when the full font fits the amount width must the drawn font keep the full pixel
        // size.
        if (QFontMetrics(full).horizontalAdvance(card.amountText()) <= card.amountWidth()) {
            EXPECT_EQ(drawn.pixelSize(), full.pixelSize()) << "shrinks only when it must";
        }
    }
}
