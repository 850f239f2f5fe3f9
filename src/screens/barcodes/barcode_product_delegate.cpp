/*
 * Paints each product row as a rounded card inside the row rectangle, with a fixed row height from
 * `sizeHint`, so choosing a row never changes its size. `paint` reads the selected flag, name and
 * code from the model's roles. It narrows the text area by the QR box and, for a chosen row, by
 * `copiesWidth`. `copiesRightInset` repeats the same right-hand arithmetic so the screen's copies
 * editor lands in the gap the painting leaves.
 */
#include "screens/barcodes/barcode_product_delegate.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/check_box_paint.h"
#include "core/utils/barcode_symbol.h"
#include "core/utils/shown_text.h"
#include "screens/barcodes/barcode_product_model.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int outer = 4;   // between rows
constexpr int across = 16; // page padding at the sides
constexpr int qrSide = 52;

} // namespace

// Example: a row with a code gives 16 + 12 + 52 + 12 = 92 px; a row without one gives 28 px. These
// are the card side padding, the inner padding, the QR box and the gap that `paint` uses.
int BarcodeProductDelegate::copiesRightInset(bool hasCode)
{
    return across + 12 + (hasCode ? qrSide + 12 : 0);
}

QSize BarcodeProductDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height is the constant 76 whatever the content or selection; only the width follows the
    // view.
    return {option.rect.width(), rowHeight};
}

void BarcodeProductDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeData& theme = AppTheme::active();
    const bool selected = index.data(BarcodeProductModel::SelectedRole).toBool();
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString code = index.data(BarcodeProductModel::CodeValueRole).toString();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The card is inset 16 px at the sides and 4 px top and bottom, so a 76 px row gives a 68 px
    // card.
    const QRectF card = QRectF(option.rect).adjusted(across, outer, -across, -outer);
    QPainterPath shape;
    // The half-pixel inset puts the 1 px antialiased outline on pixel centres, so it is not
    // blurred across two pixels.
    shape.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter->fillPath(shape, selected ? theme.colors.primaryContainer : theme.cardFill);
    painter->setPen(QPen(option.state & QStyle::State_HasFocus ? theme.focusRing : theme.cardBorder,
                         option.state & QStyle::State_HasFocus ? 2 : 1));
    painter->drawPath(shape);

    const QColor text = selected ? theme.colors.onPrimaryContainer : theme.colors.onSurface;
    const int top = int(card.top()) + 12;
    paintCheckBox(*painter, QRectF(card.left() + 14, top + 4, 20, 20), selected, 1.0, theme);

    // Text starts 56 px from the row's left edge, not the card's. The card begins at 16 px, which
    // leaves 40 px for the check box drawn at card left + 14.
    const int left = option.rect.left() + textLeft;
    int right = int(card.right()) - 12;
    // Example: in a 600 px row, the card's right edge is 584 and `right` starts at 572. The QR box
    // spans 520 to 572 and `right` drops to 508. A chosen row then loses 250 more, to 258, and the
    // text is 258 - 56 = 202 px wide.
    if (!code.isEmpty()) {
        const QRectF qrBox(right - qrSide, card.top() + 12, qrSide, qrSide);
        painter->fillRect(qrBox, AppTheme::active().accents.paper);
        // The symbol is drawn 3 px inside the paper-coloured box, so a light margin frames it.
        BarcodeSymbol::encode(BarcodeSymbol::Kind::QrCode, code)->paint(*painter, qrBox.adjusted(3, 3, -3, -3));
        right = int(qrBox.left()) - 12;
    }
    if (selected)
        right -= copiesWidth;
    // A narrow row can push `right` left of `left`; the width is clamped at 0 instead of going
    // negative.
    const int width = std::max(0, right - left);
    QFont nameFont = theme.font(TextStyle::TitleSmall);
    nameFont.setWeight(QFont::DemiBold);
    painter->setFont(nameFont);
    painter->setPen(text);
    painter->drawText(QRect(left, top, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(shownLine(name), Qt::ElideRight, width));
    if (!code.isEmpty()) {
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(14);
        painter->setFont(mono);
        painter->setPen(theme.colors.onSurfaceVariant);
        // The code line sits 24 px below the name line and uses a 14 px fixed-pitch system font,
        // elided on the right like the name.
        painter->drawText(QRect(left, top + 24, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(mono).elidedText(shownLine(code), Qt::ElideRight, width));
    }
    // This matches the `save` at the start, so the pen, font and antialiasing set here do not leak
    // into later painting.
    painter->restore();
}
