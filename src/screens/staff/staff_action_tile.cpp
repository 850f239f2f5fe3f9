#include "screens/staff/staff_action_tile.h"

#include "core/theme/app_theme.h"
#include "screens/main_shell/material_icon.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int boxSize = 40;
constexpr int glyphSize = 22;
constexpr int chevronSize = 20;
constexpr int padding = 16;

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
    : QAbstractButton(parent)
    , iconName(iconName)
    , color(color)
    , line(subtitle)
{
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setToolTip(subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize StaffActionTile::sizeHint() const
{
    const int text = QFontMetrics(titleFont()).height() + QFontMetrics(subtitleFont()).height() + 2;
    return { 300, std::max(boxSize, text) + 2 * 12 };
}

void StaffActionTile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void StaffActionTile::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus()) {
        QColor wash = theme.colors.onSurface;
        wash.setAlphaF(isDown() ? 0.10 : 0.05);
        painter.setPen(hasFocus() ? QPen(theme.focusRing, 2) : Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }

    const qreal ratio = devicePixelRatioF();
    const QRectF box(padding, (height() - boxSize) / 2.0, boxSize, boxSize);
    QColor tint = color;
    tint.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(box, 10, 10);
    painter.drawPixmap(QPointF(box.center().x() - glyphSize / 2.0, box.center().y() - glyphSize / 2.0),
                       MaterialIcon::pixmap(iconName, MaterialIcon::Variant::Outlined, glyphSize, color, ratio));
    painter.drawPixmap(width() - padding - chevronSize, (height() - chevronSize) / 2,
                       MaterialIcon::pixmap(QStringLiteral("chevron_right"), MaterialIcon::Variant::Outlined, chevronSize,
                                            theme.colors.onSurfaceVariant, ratio));

    const QFont title = titleFont();
    const QFont sub = subtitleFont();
    const QFontMetrics titleMetrics(title);
    const QFontMetrics subMetrics(sub);
    const int left = padding + boxSize + 16;
    const int textWidth = std::max(0, width() - left - chevronSize - 2 * padding);
    const int top = (height() - titleMetrics.height() - subMetrics.height() - 2) / 2;
    painter.setFont(title);
    painter.setPen(theme.colors.onSurface);
    painter.drawText(QRect(left, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(text(), Qt::ElideRight, textWidth));
    painter.setFont(sub);
    painter.setPen(theme.colors.onSurfaceVariant);
    painter.drawText(QRect(left, top + titleMetrics.height() + 2, textWidth, subMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, subMetrics.elidedText(line, Qt::ElideRight, textWidth));
}
