/*
 * Paints a navigation row with ChevronRow's drawing helpers: a 24 px icon at the left padding, the
 * title and subtitle after it, and the chevron.
 */
#include "screens/settings/navigation_row.h"

#include <QPainter>

#include "ui/theme/app_theme.h"

namespace {

constexpr int rowGlyphSize = 24;
constexpr int padding = 12;

} // namespace

NavigationRow::NavigationRow(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent)
    : ChevronRow(title, subtitle, parent)
    , iconName(iconName)
{
}

QSize NavigationRow::sizeHint() const
{
    const ThemeData& theme = AppTheme::active();
    // Two text lines with a 2 px gap, plus 12 px above and below; 320 is the preferred width.
    const int textHeight = QFontMetrics(theme.font(TextStyle::BodyLarge)).height()
        + QFontMetrics(theme.font(TextStyle::BodySmall)).height() + 2;
    return {320, textHeight + 2 * padding};
}

void NavigationRow::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintWash(painter, theme.colors.primary);

    // The icon is centred vertically whatever height the layout gives the row.
    const int iconTop = (height() - rowGlyphSize) / 2;
    painter.drawPixmap(padding, iconTop,
                       MaterialIcon::pixmap(iconName, MaterialIcon::Variant::Filled, rowGlyphSize, theme.colors.primary,
                                            devicePixelRatioF()));
    paintChevron(painter, padding, MaterialIcon::Variant::Filled);
    // The text starts after the padding, the icon and a 16 px gap: 12 + 24 + 16 = 52.
    paintLines(painter, padding + rowGlyphSize + 16, padding, theme.font(TextStyle::BodyLarge),
               theme.font(TextStyle::BodySmall));
}
