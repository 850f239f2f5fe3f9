#include <QImage>
#include <gtest/gtest.h>

#include "core/theme/app_theme.h"
#include "core/utils/kpi_selection.h"
#include "screens/home/summary_card.h"
#include "support/pixel_checks.h"

namespace {

// What a colour with alpha looks like painted over an opaque one.
QColor over(const QColor& top, const QColor& below)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

} // namespace

// The deep green, orange and red of the figures sank into the dark cards ("To Pay" at about 2:1).
TEST(SummaryCard, FiguresAndLabelsStayReadableOnTheDarkCards)
{
    const ThemeData dark = AppTheme::darkTheme();
    AppTheme::apply(dark, nullptr, 0);
    for (KpiType type : {KpiType::received, KpiType::toCollect, KpiType::toPay}) {
        SCOPED_TRACE(title(type).toStdString());
        const QColor strong = color(type);
        const QColor card = over(SummaryCard::fillColor(strong, Qt::white, true), dark.colors.surface);
        const QColor ink = SummaryCard::inkColor(strong, true);
        QColor label = ink;
        label.setAlphaF(0.8);
        EXPECT_GE(AppTheme::contrastRatio(ink, card), 4.5);
        EXPECT_GE(AppTheme::contrastRatio(over(label, card), card), 4.5);

        // The card paints its figure in that ink.
        SummaryCard widget(title(type), QStringLiteral("arrow_upward"), strong, Qt::white);
        widget.setAmount(123456);
        widget.resize(widget.sizeHint().expandedTo(QSize(160, 90)));
        QImage image(widget.size(), QImage::Format_ARGB32);
        image.fill(dark.colors.surface);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(holdsColour(image, ink));
        EXPECT_FALSE(holdsColour(image, strong));
    }
    AppTheme::apply(AppTheme::lightTheme(), nullptr, 0);
}

TEST(SummaryCard, LightCardsKeepTheStrongColourOnTheLightFill)
{
    const QColor strong = color(KpiType::received);
    EXPECT_EQ(SummaryCard::inkColor(strong, false), strong);
    EXPECT_EQ(SummaryCard::fillColor(strong, QColor(0xE8, 0xF5, 0xE9), false), QColor(0xE8, 0xF5, 0xE9));
}
