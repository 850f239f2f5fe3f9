/*
 * Paints each inventory row as a rounded card and reports how tall that row must be. sizeHint and
 * paint both look up the row's product in the model, and both use hasCode, so a row drawn with a
 * code strip was also sized for one. paint works top to bottom and left to right: card and
 * outline, photo, chevron, the name with its badge, the price, a line of stock, SKU and GST, then
 * the code strip. The painter state is saved on entry and restored at the end, so the fonts and
 * pens set here do not carry over to the view.
 */
#include "screens/inventory/product_tile_delegate.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/fitted_figure.h"
#include "core/utils/formatters.h"
#include "core/utils/shown_text.h"
#include "screens/inventory/inventory_filter.h"
#include "screens/inventory/inventory_list_model.h"
#include "screens/inventory/inventory_paint.h"
#include "rules/unreadable_product.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// padding is the card's inner margin on the left, top and right, and it is also counted at the
// bottom in rowHeight. photoSide is the edge of the square photo in pixels.
constexpr int padding = 12;
constexpr int photoSide = 52;
// The smallest size a row's price shrinks to where the row is narrow.
constexpr int smallestTilePricePixels = 10;

// A product has a code when its SKU or its barcode is non-empty. This one test picks both the
// taller row height and whether the code strip is painted.
bool hasCode(const Product& product)
{
    return !product.sku.isEmpty() || !product.barcode.isEmpty();
}

} // namespace

ProductTileDelegate::ProductTileDelegate(const InventoryListModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model(model)
{
}

int ProductTileDelegate::rowHeight(bool withCodeStrip)
{
    // The body stacks a 20 px name line, a 2 px gap, an 18 px price line, a 2 px gap and an 18 px
    // stock line between top and bottom padding: 12+20+2+18+2+18+12 = 84. With a code strip, the
    // strip and a 6 px gap are added. Without one, the row must still fit the 52 px photo plus
    // padding (76), so 84 wins. rowGap is added in both cases, and paint takes half of it off each
    // edge of the card.
    const int body = padding + 20 + 2 + 18 + 2 + 18 + padding;
    return (withCodeStrip ? body + InventoryPaint::codeStripHeight + 6 : std::max(body, photoSide + 2 * padding)) +
           rowGap;
}

QSize ProductTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The row takes the view's width; a width of its own would only add a horizontal scroll.
    Q_UNUSED(option);
    // Only the height varies from row to row, and it comes from the product at this index's row.
    return QSize(1, rowHeight(hasCode(model.productAt(index.row()))));
}

void ProductTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Product& product = model.productAt(index.row());
    const ThemeData& theme = AppTheme::active();
    // The device pixel ratio goes to every icon call so icons render at the screen's real density.
    const qreal ratio = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // Half of rowGap is taken off the top and bottom, so two neighbouring cards show one full
    // rowGap between them. The extra half pixel puts the 1 px outline on pixel centres.
    const QRectF card = QRectF(option.rect).adjusted(0.5, rowGap / 2.0 + 0.5, -0.5, -rowGap / 2.0 - 0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor fill = selected ? theme.colors.secondaryContainer : theme.cardFill;
    painter->fillPath(outline, fill);
    // The focus border shows only when the item has focus and its window is active. It is then 2
    // px in the primary colour instead of the 1 px card border.
    const bool focused = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Active);
    painter->setPen(QPen(focused ? theme.colors.primary : theme.cardBorder, focused ? 2 : 1));
    painter->drawPath(outline);

    const int left = int(card.left()) + padding;
    const int top = int(card.top()) + padding;
    InventoryPaint::paintPicture(*painter, QRectF(left, top, photoSide, photoSide), product.imagePath, 10);

    const int chevron = 24;
    // The text column runs from 12 px right of the photo to 8 px left of the 24 px chevron. The
    // chevron is centred vertically at the card's right edge.
    const int textLeft = left + photoSide + 12;
    const int textRight = int(card.right()) - padding - chevron - 8;
    painter->drawPixmap(QPointF(textRight + 8, card.center().y() - chevron / 2.0),
                        InventoryPaint::icon(QStringLiteral("chevron_right"), chevron, theme.secondaryText, ratio));

    // Name, then "Disabled" or the low-stock warning.
    QFont nameFont = theme.font(TextStyle::TitleSmall);
    nameFont.setWeight(QFont::DemiBold);
    const QFontMetrics nameMetrics(nameFont);
    QString badge;
    int badgeWidth = 0;
    const QFont badgeFont = theme.font(TextStyle::LabelSmall);
    // Room for the badge is reserved before the name is elided, so the name never runs under it.
    // The "Disabled" pill takes its text width plus 12 px of inner padding plus an 8 px gap. The
    // low-stock warning takes an 18 px icon plus the gap. Disabled is checked first, so a disabled
    // product that is also low on stock shows only the pill.
    if (!product.isActive) {
        badge = QStringLiteral("Disabled");
        badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 12 + 8;
    } else if (isLowStock(product)) {
        badgeWidth = 18 + 8;
    }
    // The room is clamped at 0 for a very narrow row, where the name elides to nothing.
    const int nameRoom = std::max(0, textRight - textLeft - badgeWidth);
    const QString name = nameMetrics.elidedText(shownLine(UnreadableProduct::nameText(product)), Qt::ElideRight, nameRoom);
    painter->setFont(nameFont);
    // An unreadable name takes the unreadable stock colour through readableInk. Otherwise the
    // colour depends on whether the product is active: onSurface when active, secondary text when
    // disabled.
    painter->setPen(!product.reads("name") ? AppTheme::readableInk(theme, stockStateColor(StockState::Unreadable))
                    : product.isActive     ? theme.colors.onSurface
                                           : theme.secondaryText);
    const QRect nameRect(textLeft, top, nameRoom, 20);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    // The badge starts 8 px after the elided name's actual width, not after nameRoom, so it sits
    // right beside a short name.
    const int afterName = textLeft + nameMetrics.horizontalAdvance(name) + 8;
    if (!badge.isEmpty()) {
        // The pill is badgeWidth less the 8 px gap, which leaves the text plus its 12 px of
        // padding, with the text centred.
        const QRectF pill(afterName, top + 2, badgeWidth - 8, 16);
        QPainterPath path;
        path.addRoundedRect(pill, 8, 8);
        painter->fillPath(path, theme.quietBadgeFill);
        painter->setFont(badgeFont);
        painter->setPen(theme.quietBadgeInk);
        painter->drawText(pill, Qt::AlignCenter, badge);
    } else if (badgeWidth > 0) {
        painter->drawPixmap(QPointF(afterName, top + 1),
                            InventoryPaint::icon(QStringLiteral("warning"), 18,
                                                 AppTheme::readableInk(theme, stockStateColor(StockState::Low), 3.0), ratio));
    }

    // Price.
    QFont priceFont = theme.font(TextStyle::BodyMedium);
    priceFont.setWeight(QFont::DemiBold);
    painter->setFont(priceFont);
    // The light chosen fill is a shade too dark for the blue itself.
    painter->setPen(product.reads("price") ? AppTheme::readableOn(theme.primaryInk, fill)
                                           : AppTheme::readableInk(theme, stockStateColor(StockState::Unreadable)));
    // The price line sits 22 px below the top (name 20 + gap 2). fitFigure gets the column width
    // and smallestTilePricePixels as the floor for the price font.
    drawFigure(*painter, QRectF(textLeft, top + 22, textRight - textLeft, 18), Qt::AlignLeft,
               fitFigure(priceFont, UnreadableProduct::priceText(product), textRight - textLeft, smallestTilePricePixels));

    // Stock state, SKU, GST.
    const StockState state = stockState(product);
    const QColor stateColor = stockStateColor(state);
    const QString iconName = stockStateIcon(state);
    // The stock line starts 42 px below the top: name 20, gap 2, price 18, gap 2.
    const int line = top + 42;
    painter->drawPixmap(QPointF(textLeft, line + 2), InventoryPaint::icon(iconName, 14, AppTheme::readableInk(theme, stateColor, 3.0), ratio));
    const QFont small = theme.font(TextStyle::BodySmall);
    painter->setFont(small);
    const QFontMetrics smallMetrics(small);
    // The text starts 18 px in, past the 14 px state icon and a 4 px gap.
    int x = textLeft + 18;
    // Each piece is written right after the previous one with a 12 px gap and is elided to
    // whatever room the column has left. Once x reaches textRight, any later piece is dropped. For
    // example, with 200 px of room and a stock text 150 px wide, x moves on by 162, and the SKU
    // gets the remaining 38 px less the 18 px offset.
    const auto write = [&](const QString& text, const QColor& color) {
        if (x >= textRight)
            return;
        painter->setPen(color);
        const QString shown = smallMetrics.elidedText(shownLine(text), Qt::ElideRight, textRight - x);
        painter->drawText(QRect(x, line, textRight - x, 18), Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += smallMetrics.horizontalAdvance(shown) + 12;
    };
    // The unit is appended only when the stock can be read. In-stock text uses secondary text;
    // every other state uses its own state colour.
    write(QStringLiteral("Stock: ") + UnreadableProduct::stockText(product)
              + (state == StockState::Unreadable ? QString() : QLatin1Char(' ') + product.unit),
          state == StockState::InStock ? theme.secondaryText : stateColor);
    if (!product.sku.isEmpty())
        write(QStringLiteral("SKU: ") + product.sku, theme.secondaryText);
    // GST appears only when it is above zero, so a zero or negative rate leaves the line shorter.
    if (product.gstPercent > 0)
        write(QStringLiteral("GST: ") + InventoryPaint::percentText(product.gstPercent) + '%', theme.secondaryText);

    if (hasCode(product)) {
        // The strip starts 6 px below the 18 px stock line, which matches the extra 6 px that
        // rowHeight adds.
        const QRect strip(textLeft, line + 18 + 6, textRight - textLeft, InventoryPaint::codeStripHeight);
        InventoryPaint::paintCodeStrip(*painter, strip, product, theme.secondaryText);
    }
    painter->restore();
}
