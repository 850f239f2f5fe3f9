#include "screens/home/summary_card.h"

#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/ui/material_icon.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int cardHeight = 80;
constexpr qreal cardCornerRadius = 16;
constexpr int cardPadding = 12;
constexpr int iconSize = 20;
constexpr int gap = 8;

} // namespace

SummaryCard::SummaryCard(const QString& label, const QString& icon, const QColor& strong, const QColor& light,
                         QWidget* parent)
    : QWidget(parent)
    , label_(label)
    , icon_(icon)
    , strong_(strong)
    , light_(light)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAmount(0);
}

void SummaryCard::setAmount(double amount)
{
    amountText_ = formatCurrencyCompact(amount);
    setAccessibleName(label_ + QLatin1Char(' ') + amountText_);
    setToolTip(formatCurrency(amount));
    update();
}

QSize SummaryCard::sizeHint() const
{
    return {160, cardHeight};
}

QSize SummaryCard::minimumSizeHint() const
{
    return {60, cardHeight};
}

QColor SummaryCard::inkColor(const QColor& strong, bool dark)
{
    return dark ? strong.lighter(180) : strong;
}

QColor SummaryCard::fillColor(const QColor& strong, const QColor& light, bool dark)
{
    if (!dark)
        return light;
    QColor fill = strong;
    fill.setAlphaF(0.18);
    return fill;
}

void SummaryCard::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor fill = fillColor(strong_, light_, theme.dark);
    const QColor ink = inkColor(strong_, theme.dark);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cardCornerRadius, cardCornerRadius);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(ink, 2));
        painter.drawPath(shape);
    }

    const qreal dpr = devicePixelRatioF();
    painter.drawPixmap(cardPadding, cardPadding,
                       MaterialIcon::pixmap(icon_, MaterialIcon::Variant::Outlined, iconSize, ink, dpr));
    QColor chevron = ink;
    chevron.setAlphaF(0.5);
    painter.drawPixmap(width() - cardPadding - iconSize + 4, cardPadding,
                       MaterialIcon::pixmap(QStringLiteral("chevron_right"), MaterialIcon::Variant::Outlined,
                                            iconSize, chevron, dpr));

    const int textWidth = std::max(0, width() - 2 * cardPadding);
    QFont amountFont = theme.font(TextStyle::TitleMedium);
    amountFont.setBold(true);
    painter.setFont(amountFont);
    painter.setPen(ink);
    const QFontMetrics amountMetrics(amountFont);
    const int amountTop = cardPadding + iconSize + 4;
    painter.drawText(QRect(cardPadding, amountTop, textWidth, amountMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     amountMetrics.elidedText(amountText_, Qt::ElideRight, textWidth));

    QFont labelFont = theme.font(TextStyle::LabelMedium);
    painter.setFont(labelFont);
    painter.setPen(ink);
    const QFontMetrics labelMetrics(labelFont);
    painter.drawText(QRect(cardPadding, amountTop + amountMetrics.height(), textWidth, labelMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, labelMetrics.elidedText(label_, Qt::ElideRight, textWidth));
}

void SummaryCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SummaryCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            emit activated();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SummaryCard::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        event->accept();
        emit activated();
        return;
    }
    QWidget::keyPressEvent(event);
}

SummaryCardsShimmer::SummaryCardsShimmer(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Loading figures"));
}

QSize SummaryCardsShimmer::sizeHint() const
{
    return {480, cardHeight};
}

void SummaryCardsShimmer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal blockWidth = (width() - 2.0 * gap) / 3.0;
    for (int i = 0; i < 3; ++i) {
        QPainterPath block;
        block.addRoundedRect(QRectF(i * (blockWidth + gap), 0, blockWidth, cardHeight), cardCornerRadius, cardCornerRadius);
        painter.fillPath(block, QColor(0xE3, 0xE8, 0xEF));
    }
}
