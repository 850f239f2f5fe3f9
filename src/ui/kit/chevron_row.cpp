/*
 * Paints the parts of a clickable row with a title, a second line and a chevron at its right edge;
 * the paint helpers take the padding and fonts from the caller. Return and Enter click it, as
 * Space already does for any QAbstractButton.
 */
#include "ui/kit/chevron_row.h"

#include "ui/theme/app_theme.h"
#include "core/utils/shown_text.h"

#include <QKeyEvent>
#include <QPainter>

ChevronRow::ChevronRow(const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent)
    , line(subtitle)
{
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ChevronRow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ChevronRow::paintWash(QPainter& painter, const QColor& focusColour)
{
    // No wash at rest; a pressed row gets a stronger one (10% of onSurface) than a hovered or
    // focused one (5%), and focus adds a 2 px outline.
    if (!isDown() && !underMouse() && !hasFocus())
        return;
    QColor wash = AppTheme::active().colors.onSurface;
    wash.setAlphaF(isDown() ? 0.10 : 0.05);
    painter.setPen(hasFocus() ? QPen(focusColour, 2) : Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

void ChevronRow::paintChevron(QPainter& painter, int padding, MaterialIcon::Variant variant)
{
    // Right-aligned inside the padding and vertically centred, drawn at the widget's device pixel
    // ratio so it stays sharp.
    painter.drawPixmap(width() - padding - chevronSize, (height() - chevronSize) / 2,
                       MaterialIcon::pixmap(QStringLiteral("chevron_right"), variant, chevronSize,
                                            AppTheme::active().colors.onSurfaceVariant, devicePixelRatioF()));
}

void ChevronRow::paintLines(QPainter& painter, int left, int padding, const QFont& titleFont, const QFont& lineFont)
{
    const ThemeData& theme = AppTheme::active();
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics lineMetrics(lineFont);
    // Room left for text after the left offset, the chevron and padding on both sides, never
    // negative.
    const int textWidth = std::max(0, width() - left - chevronSize - 2 * padding);
    // Centres both lines and the 2 px gap between them: height 56 with lines of 20 and 16 gives
    // top 9.
    const int top = (height() - titleMetrics.height() - lineMetrics.height() - 2) / 2;
    painter.setFont(titleFont);
    painter.setPen(theme.colors.onSurface);
    painter.drawText(QRect(left, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(shownLine(text()), Qt::ElideRight, textWidth));
    painter.setFont(lineFont);
    painter.setPen(theme.colors.onSurfaceVariant);
    painter.drawText(QRect(left, top + titleMetrics.height() + 2, textWidth, lineMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, lineMetrics.elidedText(shownLine(line), Qt::ElideRight, textWidth));
}
