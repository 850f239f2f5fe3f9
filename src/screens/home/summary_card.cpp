#include "screens/home/summary_card.h"

#include "ui/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "ui/kit/material_icon.h"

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
// The smallest size the amount shrinks to; the card is never narrower than the figure at it.
constexpr int smallestAmountPixels = 11;

QFont fullAmountFont()
{
    QFont font = AppTheme::active().font(TextStyle::TitleMedium);
    font.setBold(true);
    return font;
}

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
    // Gives amountText_, the accessible name and the tooltip a formatted zero until the first real
    // amount arrives.
    setAmount(Money());
}

void SummaryCard::setAmount(Money amount)
{
    amountText_ = formatCurrencyCompact(amount);
    setAccessibleName(label_ + QLatin1Char(' ') + amountText_);
    setToolTip(formatCurrency(amount));
    // minimumSizeHint depends on the text's width, so the layout must ask again.
    updateGeometry();
    update();
}

QSize SummaryCard::sizeHint() const
{
    return {160, cardHeight};
}

QSize SummaryCard::minimumSizeHint() const
{
    QFont smallest = fullAmountFont();
    smallest.setPixelSize(smallestAmountPixels);
    // The floor is the figure's width at 11 pixels plus both paddings, never less than 60, so the
    // figure is shrunk but never cut.
    return {std::max(60, QFontMetrics(smallest).horizontalAdvance(amountText_) + 2 * cardPadding), cardHeight};
}

int SummaryCard::amountWidth() const
{
    // Clamped to 0 for cards narrower than the two 12-pixel paddings.
    return std::max(0, width() - 2 * cardPadding);
}

QFont SummaryCard::amountFont() const
{
    return fittedFont(fullAmountFont(), amountText_, amountWidth(), smallestAmountPixels);
}

QColor SummaryCard::inkColor(const QColor& strong, bool dark)
{
    // Lighter by 180 brightens the strong colour so it reads on the dark, translucent fill.
    return dark ? strong.lighter(180) : strong;
}

QColor SummaryCard::fillColor(const QColor& strong, const QColor& light, bool dark)
{
    if (!dark)
        return light;
    QColor fill = strong;
    // In the dark theme the fill is translucent, so the page shows through it.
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
    // Inset by one pixel so the 2-pixel focus outline is not clipped at the widget's edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cardCornerRadius, cardCornerRadius);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(ink, 2));
        painter.drawPath(shape);
    }

    const qreal dpr = devicePixelRatioF();
    painter.drawPixmap(cardPadding, cardPadding,
                       MaterialIcon::pixmap(icon_, MaterialIcon::Variant::Outlined, iconSize, ink, dpr));
    // Quieter than the icon (halfway to the card's colour), still reading at 3:1 on it.
    const QColor page = theme.pageBackground;
    // The colour actually seen is the fill over the page; alpha 1 in the light theme makes card
    // equal fill.
    const double cover = fill.alphaF();
    const auto mixed = [](double a, double b, double share) { return a * share + b * (1 - share); };
    // Per channel, e.g. red with fill 1.0, page 0.1, alpha 0.18 gives 0.18 + 0.082 = 0.262.
    const QColor card = QColor::fromRgbF(mixed(fill.redF(), page.redF(), cover), mixed(fill.greenF(), page.greenF(), cover),
                                         mixed(fill.blueF(), page.blueF(), cover));
    // Starts from the midpoint of ink and seen card colour and passes it to readableOn with the
    // seen colour and 3.0, not the translucent fill.
    const QColor chevron = AppTheme::readableOn(QColor::fromRgbF(mixed(ink.redF(), card.redF(), 0.5),
                                                                 mixed(ink.greenF(), card.greenF(), 0.5),
                                                                 mixed(ink.blueF(), card.blueF(), 0.5)),
                                                card, 3.0);
    // Moved 4 pixels into the right padding: x = width - 12 - 20 + 4 = width - 28.
    painter.drawPixmap(width() - cardPadding - iconSize + 4, cardPadding,
                       MaterialIcon::pixmap(QStringLiteral("chevron_right"), MaterialIcon::Variant::Outlined,
                                            iconSize, chevron, dpr));

    const int textWidth = amountWidth();
    // The figure's line keeps the full size's height, so the label stays put as the figure shrinks.
    const int amountHeight = QFontMetrics(fullAmountFont()).height();
    painter.setFont(amountFont());
    painter.setPen(ink);
    // 12 padding + 20 icon + 4 gap puts the figure's line at y = 36.
    const int amountTop = cardPadding + iconSize + 4;
    painter.drawText(QRect(cardPadding, amountTop, textWidth, amountHeight), Qt::AlignLeft | Qt::AlignVCenter, amountText_);

    QFont labelFont = theme.font(TextStyle::LabelMedium);
    painter.setFont(labelFont);
    painter.setPen(ink);
    const QFontMetrics labelMetrics(labelFont);
    // The label sits right under the figure's full-size line and is elided to the same width.
    painter.drawText(QRect(cardPadding, amountTop + amountHeight, textWidth, labelMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, labelMetrics.elidedText(label_, Qt::ElideRight, textWidth));
}

void SummaryCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Remembered so that only a release following a press on this card can activate it.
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
        // A release outside the card cancels the click without emitting.
        if (rect().contains(event->position().toPoint()))
            emit activated();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SummaryCard::keyPressEvent(QKeyEvent* event)
{
    // Key_Enter is the keypad key, Key_Return the main one.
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
    // Three equal blocks share the width minus two gaps, e.g. 480 wide gives (480 - 16) / 3 ≈
    // 154.7 each.
    const qreal blockWidth = (width() - 2.0 * gap) / 3.0;
    for (int i = 0; i < 3; ++i) {
        QPainterPath block;
        block.addRoundedRect(QRectF(i * (blockWidth + gap), 0, blockWidth, cardHeight), cardCornerRadius, cardCornerRadius);
        painter.fillPath(block, AppTheme::active().accents.hairline);
    }
}
