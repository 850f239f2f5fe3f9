#include "screens/settings/navigation_row.h"

#include <QKeyEvent>
#include <QPainter>

#include "core/theme/app_theme.h"
#include "screens/main_shell/material_icon.h"

namespace {

constexpr int glyphSize = 24;
constexpr int chevronSize = 20;
constexpr int padding = 12;

} // namespace

NavigationRow::NavigationRow(const QString& iconName, const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent)
    , iconName(iconName)
    , subtitle(subtitle)
{
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize NavigationRow::sizeHint() const
{
    const ThemeData& theme = AppTheme::active();
    const int textHeight = QFontMetrics(theme.font(TextStyle::BodyLarge)).height()
        + QFontMetrics(theme.font(TextStyle::BodySmall)).height() + 2;
    return {320, textHeight + 2 * padding};
}

void NavigationRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void NavigationRow::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus()) {
        QColor wash = theme.colors.onSurface;
        wash.setAlphaF(isDown() ? 0.10 : 0.05);
        painter.setPen(hasFocus() ? QPen(theme.colors.primary, 2) : Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }

    const qreal ratio = devicePixelRatioF();
    const int iconTop = (height() - glyphSize) / 2;
    painter.drawPixmap(padding, iconTop,
                       MaterialIcon::pixmap(iconName, MaterialIcon::Variant::Filled, glyphSize, theme.colors.primary, ratio));
    painter.drawPixmap(width() - padding - chevronSize, (height() - chevronSize) / 2,
                       MaterialIcon::pixmap(QStringLiteral("chevron_right"), MaterialIcon::Variant::Filled, chevronSize,
                                            theme.colors.onSurfaceVariant, ratio));

    const QFont titleFont = theme.font(TextStyle::BodyLarge);
    const QFont subtitleFont = theme.font(TextStyle::BodySmall);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const int left = padding + glyphSize + 16;
    const int textWidth = std::max(0, width() - left - chevronSize - 2 * padding);
    const int top = (height() - titleMetrics.height() - subtitleMetrics.height() - 2) / 2;
    painter.setFont(titleFont);
    painter.setPen(theme.colors.onSurface);
    painter.drawText(QRect(left, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(text(), Qt::ElideRight, textWidth));
    painter.setFont(subtitleFont);
    painter.setPen(theme.colors.onSurfaceVariant);
    painter.drawText(QRect(left, top + titleMetrics.height() + 2, textWidth, subtitleMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(subtitle, Qt::ElideRight, textWidth));
}
