/*
 * Paints each row of the transaction lines list straight from TransactionLinesModel, reading the
 * line, its selection, its refunded amount and whether the model allows refunds. The total is
 * measured and drawn at the right first, and the name and the price-times-quantity detail share
 * the width left of it. A refundable model gets a check box on the left. A line with any refunded
 * amount gets an "RF-<n>" badge after its detail. On a refundable model, a line given back in full
 * has its texts and badge faded.
 */
#include "screens/transactions/transaction_line_delegate.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/check_box_paint.h"
#include "ui/kit/fitted_figure.h"
#include "core/utils/formatters.h"
#include "core/utils/shown_text.h"
#include "core/utils/unreadable_text.h"
#include "ui/kit/transaction_detail_page.h"
#include "screens/transactions/transaction_lines_model.h"

#include <QPainter>
#include <QStyle>
#include <cmath>

namespace {

constexpr int padding = 16;
constexpr int boxSize = 20;
constexpr int smallestDetailPixels = 9;
const QColor& refundBadgeInk = AppTheme::active().accents.outgoing;

// Blends top at its own alpha onto below and returns an opaque colour; for example, red 1.0 at
// alpha 0.3 over red 0 gives red 0.3.
QColor over(const QColor& top, const QColor& below)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

// A text of a row given back in full is drawn faded (the colour at alpha over the row), yet
// never below a readable contrast: at 30 % it read at under 2:1 in either theme.
QColor ink(QColor color, bool fade, double alpha, const QColor& background)
{
    // The alpha applies only to faded rows; other rows keep the colour as given.
    if (fade)
        color.setAlphaF(alpha);
    return AppTheme::readableOn(over(color, background), background);
}

} // namespace

// Plain formatting of both figures; the overload below instead marks any column the line could not
// read.
QString TransactionLineDelegate::priceTimesQuantity(Money price, double quantity)
{
    return formatCurrency(price) + QStringLiteral(" × ") + formatQuantity(quantity);
}

QString TransactionLineDelegate::priceTimesQuantity(const TransactionItem& line)
{
    return UnreadableText::amount(line.price, line.unreadableColumns, QStringLiteral("price")) + QStringLiteral(" × ")
        + UnreadableText::quantity(line.quantity, line.unreadableColumns, QStringLiteral("quantity"));
}

// Truncates toward zero, so 2.7 reads "RF-2"; the badge is painted only when the refunded amount
// is above zero.
QString TransactionLineDelegate::badgeText(double refunded)
{
    return QStringLiteral("RF-") + QString::number(qint64(std::trunc(refunded)));
}

QSize TransactionLineDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No width of its own: the view gives every line the viewport's width. A width taken while
    // the scroll bar was hidden stayed once the bar showed, and the list scrolled sideways.
    return {0, rowHeight};
}

void TransactionLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    // Rows from any other model are left unpainted.
    const auto* model = qobject_cast<const TransactionLinesModel*>(index.model());
    if (!model)
        return;
    const int row = index.row();
    const TransactionItem& line = model->lineAt(row);
    const ThemeData& theme = AppTheme::active();
    const bool fully = model->isFullyRefunded(row);
    // A model that is not refundable never fades its rows, even if a line counts as fully
    // refunded.
    const bool fade = model->isRefundable() && fully;
    const bool selected = model->isSelected(row);
    const double refunded = model->refundedAt(row);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    // The list's own fill, as the style sheet gives it.
    QColor background = theme.colors.surface;
    if (selected) {
        QColor tint = theme.colors.primary;
        tint.setAlphaF(0.06);
        painter->fillRect(rect, tint);
        // The background now holds the tinted colour, so the contrast checks in ink are made
        // against what is really under the text.
        background = over(tint, background);
    }

    int left = rect.left() + padding;
    if (model->isRefundable()) {
        const QRectF box(left, rect.top() + (rect.height() - boxSize) / 2.0, boxSize, boxSize);
        // A line given back in full gets 0.38 instead of 1.0, matching its faded texts.
        paintCheckBox(*painter, box, selected, fully ? 0.38 : 1.0, theme);
        left += boxSize + 12;
    } else {
        // Without a check box, the text starts 12 px in rather than at the padding.
        left = rect.left() + 12;
    }

    const int right = rect.right() - padding;
    QFont totalFont = theme.font(TextStyle::TitleSmall);
    totalFont.setBold(true);
    const QString total = UnreadableText::amount(line.total, line.unreadableColumns, QStringLiteral("total"));
    const int totalWidth = QFontMetrics(totalFont).horizontalAdvance(total);
    painter->setFont(totalFont);
    painter->setPen(ink(selected ? theme.primaryInk : theme.colors.onSurface, fade, 0.3, background));
    painter->drawText(QRect(right - totalWidth, rect.top(), totalWidth, rect.height()),
                      Qt::AlignRight | Qt::AlignVCenter, total);

    // For example, a refundable row spanning x 0 to 399 has left 48 and right 383; with a total 80
    // px wide, the text gets 383 − 80 − 12 − 48 = 243 px.
    const int textWidth = std::max(0, right - totalWidth - 12 - left);
    QFont nameFont = theme.font(TextStyle::TitleSmall);
    nameFont.setBold(true);
    const QFontMetrics nameMetrics(nameFont);
    const int top = rect.top() + 12;
    painter->setFont(nameFont);
    painter->setPen(ink(theme.colors.onSurface, fade, 0.4, background));
    painter->drawText(QRect(left, top, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(shownLine(line.productName), Qt::ElideRight, textWidth));

    const QFont smallFont = theme.font(TextStyle::BodySmall);
    // The price is a money figure: smaller where the row is narrow, never cut.
    const FittedFigure detail = fitFigure(smallFont, priceTimesQuantity(line), textWidth,
                                          smallestDetailPixels);
    painter->setPen(ink(theme.colors.onSurfaceVariant, fade, 0.3, background));
    // A little slack: the painter's metrics may round a pixel wider than these.
    const int detailWidth = std::min(textWidth, int(std::ceil(detail.width())) + 4);
    drawFigure(*painter, QRectF(left, top + 22, detailWidth, 18), Qt::AlignLeft, detail);
    if (refunded > 0) {
        QFont badgeFont = smallFont;
        // One pixel smaller than the detail, but at least 9.
        badgeFont.setPixelSize(std::max(9, smallFont.pixelSize() - 1));
        badgeFont.setBold(true);
        const QString badge = badgeText(refunded);
        // The badge sits 8 px after the detail and is 10 px wider than its text.
        const QRectF badgeRect(left + detailWidth + 8, top + 23, QFontMetrics(badgeFont).horizontalAdvance(badge) + 10, 16);
        QColor fill = refundBadgeInk;
        fill.setAlphaF(0.08);
        // The badge's ink is judged against its fill laid over the row, since that is what
        // surrounds the letters.
        painter->setPen(QPen(ink(refundBadgeInk, fade, 0.3, over(fill, background)), 1));
        painter->setBrush(fill);
        // The half-pixel inset puts the 1 px border on whole pixels, inside the badge rect.
        painter->drawRoundedRect(badgeRect.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter->setFont(badgeFont);
        painter->drawText(badgeRect, Qt::AlignCenter, badge);
    }

    painter->setPen(theme.divider);
    painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(theme.focusRing, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 6, 6);
    }
    // Balances the save above, so the fonts, pens and brushes set here do not carry into the next
    // row painted.
    painter->restore();
}
