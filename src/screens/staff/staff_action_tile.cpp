/*
 * Paints one profile action row on top of ChevronRow: a rounded square tinted at 12% of the
 * action's colour with the icon centred in it, then the chevron and the title and subtitle lines
 * drawn by the base-class helpers. sizeHint derives the row height from the same two fonts used
 * for painting.
 */
#include "screens/staff/staff_action_tile.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/material_icon.h"

#include <QPainter>

namespace {

constexpr int boxSize = 40;
constexpr int glyphSize = 22;
constexpr int padding = 16;

// Both fonts are rebuilt from the active theme on every call, so the size hint and the painting
// follow a theme switch.
QFont titleFont()
{
    QFont font = AppTheme::active().font(TextStyle::BodyLarge);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont subtitleFont()
{
    QFont font = AppTheme::active().font(TextStyle::BodySmall);
    font.setPixelSize(12);
    return font;
}

} // namespace

StaffActionTile::StaffActionTile(const QString& iconName, const QColor& color, const QString& title,
                                 const QString& subtitle, QWidget* parent)
    : ChevronRow(title, subtitle, parent)
    , iconName(iconName)
    , color(color)
{
    setToolTip(subtitle);
}

QSize StaffActionTile::sizeHint() const
{
    // Two text lines plus 2 px between them. The row is the taller of that and the 40 px box, plus
    // 12 px above and below.
    const int text = QFontMetrics(titleFont()).height() + QFontMetrics(subtitleFont()).height() + 2;
    return { 300, std::max(boxSize, text) + 2 * 12 };
}

void StaffActionTile::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintWash(painter, theme.focusRing);

    const qreal ratio = devicePixelRatioF();
    // The box sits 16 px from the left edge, centred vertically. The text starts 16 px after the
    // box, at x = 72.
    const QRectF box(padding, (height() - boxSize) / 2.0, boxSize, boxSize);
    QColor tint = color;
    tint.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(box, 10, 10);
    painter.drawPixmap(QPointF(box.center().x() - glyphSize / 2.0, box.center().y() - glyphSize / 2.0),
                       MaterialIcon::pixmap(iconName, MaterialIcon::Variant::Outlined, glyphSize,
                                            AppTheme::readableInk(theme, color, tint, 3.0), ratio));
    paintChevron(painter, padding, MaterialIcon::Variant::Outlined);
    paintLines(painter, padding + boxSize + 16, padding, titleFont(), subtitleFont());
}
