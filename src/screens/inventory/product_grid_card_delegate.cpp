/*
 * Paints the cards of the inventory grid for a list view over InventoryListModel. Each card is a
 * rounded rectangle with the product photo clipped to its top, then the name, the price fitted to
 * the width, an optional GST line, and the stock icon and quantity anchored to the bottom. Fields
 * the product cannot read are drawn in the ink of the unreadable stock state. A card's size is the
 * view's grid cell when one is set.
 */
#include "screens/inventory/product_grid_card_delegate.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/fitted_figure.h"
#include "core/utils/formatters.h"
#include "core/utils/shown_text.h"
#include "screens/inventory/inventory_filter.h"
#include "screens/inventory/inventory_list_model.h"
#include "screens/inventory/inventory_paint.h"
#include "rules/unreadable_product.h"

#include <QAbstractItemView>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// The smallest size a card's price shrinks to before it takes a second line.
constexpr int smallestPricePixels = 10;

} // namespace

ProductGridCardDelegate::ProductGridCardDelegate(const InventoryListModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model(model)
{
}

QSize ProductGridCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Without a valid grid size the card is 200 wide and int(200 / 0.78) = 256 high.
    if (const auto* view = qobject_cast<const QListView*>(option.widget); view && view->gridSize().isValid())
        return view->gridSize();
    return QSize(200, int(200 / widthToHeight));
}

void ProductGridCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Product& product = model.productAt(index.row());
    const ThemeData& theme = AppTheme::active();
    const qreal ratio = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // Each side is inset by half the gap plus half a pixel, so neighbouring cards keep an 8 px
    // gap; for example, a 200 px cell gives a 191 px card.
    const QRectF card = QRectF(option.rect).adjusted(gap / 2.0 + 0.5, gap / 2.0 + 0.5, -gap / 2.0 - 0.5, -gap / 2.0 - 0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor fill = selected ? theme.colors.secondaryContainer : theme.cardFill;
    painter->fillPath(outline, fill);

    // The photo fills the top at 1.1 : 1, under the card's rounded top corners.
    const QRectF photo(card.left(), card.top(), card.width(), card.width() / 1.1);
    // The clip is saved and restored around the photo so that it does not cut the border and text
    // drawn afterwards.
    painter->save();
    painter->setClipPath(outline);
    InventoryPaint::paintPicture(*painter, photo, product.imagePath, 0);
    painter->restore();

    // The thicker primary border shows only when the item has focus and its window is active.
    const bool focused = (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Active);
    painter->setPen(QPen(focused ? theme.colors.primary : theme.cardBorder, focused ? 2 : 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(outline);

    const int left = int(card.left()) + 10;
    const int width = int(card.width()) - 20;
    int y = int(photo.bottom()) + 8;
    QFont nameFont = theme.font(TextStyle::TitleSmall);
    nameFont.setWeight(QFont::DemiBold);
    painter->setFont(nameFont);
    const QColor unreadableInk = AppTheme::readableInk(theme, stockStateColor(StockState::Unreadable));
    painter->setPen(product.reads("name") ? theme.colors.onSurface : unreadableInk);
    painter->drawText(QRect(left, y, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(shownLine(UnreadableProduct::nameText(product)), Qt::ElideRight, width));
    y += 22;
    QFont priceFont = theme.font(TextStyle::BodyMedium);
    priceFont.setWeight(QFont::Bold);
    painter->setFont(priceFont);
    // The light chosen fill is a shade too dark for the blue itself.
    painter->setPen(product.reads("price") ? AppTheme::readableOn(theme.primaryInk, fill) : unreadableInk);
    const FittedFigure price = fitFigure(priceFont, UnreadableProduct::priceText(product), width, smallestPricePixels);
    // A one-line price takes an 18 px row, while a wrapped price takes its full measured height
    // and pushes the GST line down.
    const int priceHeight = price.lines.size() > 1 ? int(std::ceil(price.height())) : 18;
    drawFigure(*painter, QRectF(left, y, width, priceHeight), Qt::AlignLeft, price);
    y += priceHeight + 2;
    const QFont small = theme.font(TextStyle::BodySmall);
    painter->setFont(small);
    // The GST line appears only for a positive rate, with no space reserved otherwise.
    if (product.gstPercent > 0) {
        painter->setPen(theme.secondaryText);
        painter->drawText(QRect(left, y, width, 16), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("GST ") + InventoryPaint::percentText(product.gstPercent) + '%');
    }

    const StockState state = stockState(product);
    const QString iconName = stockStateIcon(state);
    // The stock row sits 8 px above the card's bottom and 16 px high whatever is above it; the 14
    // px icon leaves an 18 px indent for the text.
    const int bottom = int(card.bottom()) - 8 - 16;
    painter->drawPixmap(QPointF(left, bottom + 1), InventoryPaint::icon(iconName, 14, AppTheme::readableInk(theme, stockStateColor(state), 3.0), ratio));
    // Only out-of-stock and unreadable quantities are coloured; every other state uses the
    // secondary text colour.
    const bool stockAlarm = state == StockState::OutOfStock || state == StockState::Unreadable;
    painter->setPen(stockAlarm ? AppTheme::readableInk(theme, stockStateColor(state)) : theme.secondaryText);
    painter->drawText(QRect(left + 18, bottom, width - 18, 16), Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("Qty: ") + UnreadableProduct::stockText(product));
    painter->restore();
}
