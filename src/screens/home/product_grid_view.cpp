#include "screens/home/product_grid_view.h"

#include "ui/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "core/utils/shown_text.h"
#include "core/utils/unreadable_text.h"
#include "screens/home/counter_style.h"
#include "screens/home/product_grid_model.h"
#include "ui/kit/fitted_figure.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/product_thumbnail.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

constexpr qreal cornerRadius = 10.0;
constexpr qreal stripHeight = 14.0;
// The smallest size a tile's price shrinks to before it takes a second line.
constexpr int smallestPricePixels = 9;

}

ProductGridCard::ProductGridCard(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize ProductGridCard::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return tileSize_;
}

void ProductGridCard::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeData& theme = AppTheme::active();
    const bool inCart = index.data(ProductGridModel::InCartRole).toBool();
    // Dimmed: out of stock, or not to be sold while its price or stock cannot be read.
    const bool dimmed = index.data(ProductGridModel::OutOfStockRole).toBool()
        || index.data(ProductGridModel::UnsellableRole).toBool();
    const QString note = index.data(ProductGridModel::NoteRole).toString();
    const QRectF tile(QRectF(option.rect.topLeft(), tileSize_).adjusted(0.5, 0.5, -0.5, -0.5));
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (dimmed)
        painter->setOpacity(0.45);

    QPainterPath outline;
    outline.addRoundedRect(tile, cornerRadius, cornerRadius);
    painter->fillPath(outline, theme.cardFill);

    // The text block: name, price and its note ("Out of Stock"). A tile in the cart keeps
    // its strip clear: where the block would reach it, the photo gives up the room.
    QFont nameFont = theme.font(TextStyle::LabelMedium);
    nameFont.setWeight(QFont::DemiBold);
    QFont priceFont = theme.font(TextStyle::LabelMedium);
    priceFont.setWeight(QFont::Bold);
    QFont noteFont = theme.font(TextStyle::LabelSmall);
    noteFont.setWeight(QFont::DemiBold);
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF noteMetrics(noteFont);
    const qreal textWidth = tile.width() - 12;
    const FittedFigure price = fitFigure(priceFont, index.data(ProductGridModel::PriceTextRole).toString(),
                                         textWidth, smallestPricePixels);
    // A price on one line keeps the full size's height, so the name stays put as it shrinks.
    const qreal priceHeight = price.lines.size() > 1 ? price.height() : QFontMetricsF(priceFont).height();
    // A note is never cut either: "Stock: Unreadable" shrinks, then takes a second line.
    const FittedFigure noteLines = fitFigure(noteFont, note, textWidth, smallestPricePixels);
    const qreal noteHeight = noteLines.lines.size() > 1 ? noteLines.height() : noteMetrics.height();
    const qreal blockHeight = nameMetrics.height() + 1 + priceHeight + (note.isEmpty() ? 0.0 : 1 + noteHeight);
    const qreal textBottom = inCart ? tile.bottom() - stripHeight - 1 : tile.bottom() - 2;
    qreal photoHeight = std::round(tile.height() * 3.0 / 5.0);
    if (tile.top() + photoHeight + 4 + blockHeight > textBottom)
        photoHeight = std::max(0.0, std::floor(textBottom - blockHeight - 4 - tile.top()));

    // Photo area: the upper three fifths, upper corners rounded (the outline clips it).
    const QRectF photoArea(tile.left(), tile.top(), tile.width(), photoHeight);
    const QSize photoSize = photoArea.size().toSize();
    QWidget* shownOn = dynamic_cast<QWidget*>(painter->device());
    QPixmap photo = productThumbnail(index.data(ProductGridModel::ImagePathRole).toString(), photoSize, dpr, shownOn,
                                     [shownOn] { shownOn->update(); });
    if (photo.isNull())
        photo = productPlaceholder(photoSize, dpr);
    painter->save();
    painter->setClipPath(outline);
    painter->drawPixmap(photoArea.topLeft(), photo);
    painter->restore();

    // Text area: name, price, stock note.
    const QRectF text = QRectF(tile.left() + 6, photoArea.bottom() + 4, textWidth, textBottom - photoArea.bottom() - 4);
    painter->setFont(nameFont);
    painter->setPen(theme.colors.onSurface);
    const QString name = nameMetrics.elidedText(shownLine(index.data(Qt::DisplayRole).toString()), Qt::ElideRight, text.width());
    QRectF line(text.left(), text.top(), text.width(), nameMetrics.height());
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, name);

    // A price that cannot be read says so as the note does, undimmed in the error ink.
    const bool priceUnreadable = index.data(ProductGridModel::PriceTextRole).toString() == UnreadableText::value();
    if (priceUnreadable) {
        painter->setOpacity(1.0);
        painter->setPen(AppTheme::readableInk(CounterStyle::danger));
    } else {
        painter->setPen(theme.primaryInk);
    }
    line = QRectF(text.left(), line.bottom() + 1, text.width(), priceHeight);
    drawFigure(*painter, line, Qt::AlignLeft, price);
    if (priceUnreadable && dimmed)
        painter->setOpacity(0.45);

    if (!note.isEmpty()) {
        // The tile is dimmed, its note is not: dimmed, the red all but vanished on the dark cards.
        painter->setOpacity(1.0);
        painter->setPen(AppTheme::readableInk(CounterStyle::danger));
        line = QRectF(text.left(), line.bottom() + 1, text.width(), noteHeight);
        drawFigure(*painter, line, Qt::AlignLeft, noteLines);
        painter->setOpacity(0.45);
    }

    if (inCart) {
        // A narrow strip along the bottom with a white check mark.
        const qreal strip = stripHeight;
        QPainterPath stripPath;
        stripPath.addRect(QRectF(tile.left(), tile.bottom() - strip, tile.width(), strip));
        painter->fillPath(stripPath.intersected(outline), CounterStyle::brand);
        QPen check(AppTheme::active().accents.onAccent, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(check);
        const QPointF c(tile.center().x(), tile.bottom() - strip / 2.0);
        const QPointF points[] = {c + QPointF(-4.0, 0.0), c + QPointF(-1.2, 2.8), c + QPointF(4.0, -2.6)};
        painter->drawPolyline(points, 3);
        painter->setPen(QPen(CounterStyle::brand, 2.0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    } else {
        painter->setPen(QPen(CounterStyle::hairline, 1.0));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(outline);
    }

    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Active)) {
        painter->setOpacity(1.0);
        painter->setPen(QPen(theme.colors.primary, 1.0, Qt::DashLine));
        painter->drawRoundedRect(tile.adjusted(2.5, 2.5, -2.5, -2.5), cornerRadius - 2, cornerRadius - 2);
    }
    painter->restore();
}

ProductGridView::ProductGridView(QWidget* parent)
    : QListView(parent)
    , card_(new ProductGridCard(this))
{
    setObjectName(QStringLiteral("productGrid"));
    setAccessibleName(QStringLiteral("Products"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    setItemDelegate(card_);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView#productGrid { background: transparent; }"));
    verticalScrollBar()->setSingleStep(24);
    setFocusPolicy(Qt::TabFocus);
}

QSize ProductGridView::tileSizeFor(int viewportWidth)
{
    // Each cell is a tile plus one gap; the columns are as many as keep tiles at most 110 wide.
    const int usable = std::max(1, viewportWidth - gap);
    const int columns = std::max(1, int(std::ceil(double(usable) / (maxTileWidth + gap))));
    const int width = std::max(40, usable / columns - gap);
    return {width, int(std::round(width / aspect))};
}

void ProductGridView::resizeEvent(QResizeEvent* event)
{
    updateTileSize();
    QListView::resizeEvent(event);
}

void ProductGridView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        && currentIndex().isValid()) {
        emit productPicked(currentIndex());
        event->accept();
        return;
    }
    // Typed text is a code for the counter's entry, not a search among the tiles.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->ignore();
        return;
    }
    QListView::keyPressEvent(event);
}

void ProductGridView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        tapped_ = indexAt(event->position().toPoint());
}

// The second press of a double-click arrives as this event: it is one more tap.
void ProductGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        tapped_ = indexAt(event->position().toPoint());
    event->accept();
}

void ProductGridView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool picked = tapped_.isValid() && index == tapped_;
    tapped_ = QPersistentModelIndex();
    if (picked)
        emit productPicked(index);
}

void ProductGridView::updateTileSize()
{
    const QSize tile = tileSizeFor(viewport()->width());
    if (tile == card_->tileSize())
        return;
    card_->setTileSize(tile);
    setSpacing(0);
    setGridSize(QSize(tile.width() + gap, tile.height() + gap));
}
