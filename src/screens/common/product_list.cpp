/*
 * Lists products for adding to a document. ProductListModel holds the products and the ids already
 * in the cart, and turns them into roles. The purchase flag switches subtitles and drops every
 * stock check. ProductListDelegate paints each row from those roles: thumbnail, title, fitted
 * price with the stock after it, then an Add pill or an in-cart check. ProductList stacks an empty
 * label over the view and catches clicks on the pill and Enter, Return or Space. Each of these
 * goes through choose, which asks choosable before emitting productChosen.
 */
#include "screens/common/product_list.h"
#include "core/utils/unreadable_text.h"

#include "core/theme/app_theme.h"
#include "core/utils/shown_text.h"
#include "rules/invoice_lookup.h"
#include "rules/unreadable_product.h"
#include "core/ui/invoice_style.h"
#include "core/ui/fitted_figure.h"
#include "core/ui/material_icon.h"
#include "core/ui/product_thumbnail.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <cmath>

namespace {

// The smallest size a row's price shrinks to in a narrow pane before it takes another line.
constexpr int smallestSubtitlePixels = 9;

} // namespace

// A full reset: both the rows and every in-cart flag can change at once.
void ProductListModel::setProducts(const QList<Product>& products, const QSet<QString>& inCart)
{
    beginResetModel();
    products_ = products;
    inCart_ = inCart;
    endResetModel();
}

// Used for the description text, for double-clicks, for pill clicks and for keys. In purchase
// mode, stock never blocks a product.
bool ProductListModel::choosable(int row) const
{
    if (row < 0 || row >= products_.size())
        return false;
    const Product& product = products_.at(row);
    // A product whose price or stock cannot be read goes on no document until it is mended.
    return !inCart_.contains(product.id) && UnreadableProduct::isSellable(product)
        && (purchase_ || !isOutOfStock(product));
}

void ProductListModel::setPurchaseMode(bool purchase)
{
    // Every row's subtitle and stock roles depend on this flag, so the whole model is reset.
    beginResetModel();
    purchase_ = purchase;
    endResetModel();
}

int ProductListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: no child has rows.
    return parent.isValid() ? 0 : int(products_.size());
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const
{
    // Also guards a valid index whose row lies past the current products.
    if (!index.isValid() || index.row() >= products_.size())
        return {};
    const Product& product = products_.at(index.row());
    const QString subtitle = purchase_ ? purchaseRowSubtitle(product) : productRowSubtitle(product);
    switch (role) {
    case Qt::DisplayRole:
        return UnreadableProduct::nameText(product);
    case Qt::AccessibleTextRole:
        return UnreadableProduct::nameText(product) + QStringLiteral(", ") + subtitle;
    case Qt::AccessibleDescriptionRole:
        // The row's "Add" is its action: Enter, a double-click or the painted button.
        if (inCart_.contains(product.id))
            return QStringLiteral("In cart");
        if (!UnreadableProduct::isSellable(product))
            return UnreadableText::value();
        // After the two checks above, choosable can fail only on stock, so the other text is "Out
        // of Stock".
        return choosable(index.row()) ? QStringLiteral("Add: press Enter") : QStringLiteral("Out of Stock");
    case SubtitleRole:
        return subtitle;
    case OutOfStockRole:
        // Always false in purchase mode, so the delegate neither dims these rows nor grays the
        // pill.
        return !purchase_ && isOutOfStock(product);
    case InCartRole:
        return inCart_.contains(product.id);
    case LowStockRole:
        return !purchase_ && isLowStock(product);
    case ImagePathRole:
        return product.displayImage();
    default:
        return {};
    }
}

// Shared by paint and the event filter, so a click counts exactly where the pill is drawn. In a
// row whose right edge is 399, the pill spans x 339 to 390, is 28 high, and sits one pixel below
// centre.
QRect ProductListDelegate::addButtonRect(const QRect& row)
{
    const int width = 52;
    const int height = 28;
    return QRect(row.right() - 8 - width, row.center().y() - height / 2 + 1, width, height);
}

QSize ProductListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No width of its own: the view gives every row the viewport's width. A width taken while
    // the scroll bar was hidden stayed once the bar showed, and the list scrolled sideways.
    return {0, rowHeight};
}

void ProductListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    // Opacity, pen and font changes stay inside this row, undone by restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    const bool outOfStock = index.data(ProductListModel::OutOfStockRole).toBool();
    const bool inCart = index.data(ProductListModel::InCartRole).toBool();

    // A faint wash of the accent blue (alpha 18 of 255) marks the focused or selected row.
    if (option.state & QStyle::State_HasFocus || option.state & QStyle::State_Selected)
        {
        QColor veil = InvoiceStyle::primaryBlue();
        veil.setAlpha(18);
        painter->fillRect(row, veil);
    }

    // Divider between rows.
    if (index.row() > 0) {
        painter->setPen(InvoiceStyle::borderGrey());
        painter->drawLine(row.left() + 12, row.top(), row.right() - 12, row.top());
    }

    // Dims everything drawn after this point, the thumbnail, text and pill included.
    if (outOfStock)
        painter->setOpacity(0.45);

    const QRect thumb(row.left() + 8, row.center().y() - 20 + 1, 40, 40);
    ProductThumb::paint(*painter, thumb, index.data(ProductListModel::ImagePathRole).toString(),
                        index.data(ProductListModel::LowStockRole).toBool());

    const QRect trailing = addButtonRect(row);
    // Spans from 10 pixels right of the thumbnail to 6 pixels left of the pill, hence the width
    // minus 16.
    const QRect text(thumb.right() + 10, row.top() + 6, trailing.left() - thumb.right() - 16, row.height() - 12);
    QFont titleFont = option.font;
    titleFont.setWeight(QFont::Medium);
    painter->setFont(titleFont);
    painter->setPen(option.palette.color(QPalette::Text));
    const QFontMetrics titleMetrics(titleFont);
    const QRect titleRect(text.left(), text.top(), text.width(), titleMetrics.height());
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(shownLine(index.data().toString()), Qt::ElideRight, text.width()));

    QFont small = option.font;
    small = scaledFont(small, 0.85);
    painter->setFont(small);
    const ThemeData& theme = AppTheme::active();
    painter->setPen(outOfStock ? theme.errorInk : theme.secondaryText);
    // One line under the title: the price that leads it whole (smaller in a narrow pane), the
    // stock after it cut with an ellipsis.
    const QFontMetrics smallMetrics(small);
    const QString subtitle = index.data(ProductListModel::SubtitleRole).toString();
    // A subtitle "price · stock" splits at the separator. With no separator, the whole subtitle is
    // treated as the price.
    const qsizetype priceEnd = subtitle.indexOf(QStringLiteral(" · "));
    // The price may shrink down to smallestSubtitlePixels and then wrap, rather than be cut.
    const FittedFigure price = fitFigure(small, priceEnd < 0 ? subtitle : subtitle.left(priceEnd), text.width(),
                                         smallestSubtitlePixels);
    const QRect subtitleRect(text.left(), titleRect.bottom() + 2, text.width(), smallMetrics.height());
    drawFigure(*painter, subtitleRect, Qt::AlignLeft, price);
    // The stock part is drawn only when the price fits one line. A wrapped price leaves it out.
    if (priceEnd >= 0 && price.lines.size() == 1) {
        // Rounded up so the stock text starts clear of the price's last pixel.
        const int priceWidth = int(std::ceil(price.width()));
        painter->drawText(subtitleRect.adjusted(priceWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(shownLine(subtitle.mid(priceEnd)), Qt::ElideRight, text.width() - priceWidth));
    }

    // A product in the cart shows a check instead of the Add pill. The check's colour is chosen to
    // keep a contrast of at least 3 against the background.
    if (inCart) {
        const int side = 24;
        const QPixmap check = MaterialIcon::pixmap(QStringLiteral("check_circle"), MaterialIcon::Variant::Filled, side,
                                                   AppTheme::readableInk(theme, InvoiceStyle::primaryBlue(), 3.0),
                                                   painter->device()->devicePixelRatioF());
        painter->drawPixmap(QRect(trailing.right() - side - 4, row.center().y() - side / 2, side, side), check);
    } else {
        QPainterPath pill;
        pill.addRoundedRect(QRectF(trailing), trailing.height() / 2.0, trailing.height() / 2.0);
        // Out of stock, the pill takes the muted fill and also sits under the row's 0.45 opacity.
        painter->fillPath(pill, outOfStock ? AppTheme::active().accents.emptyMark : InvoiceStyle::primaryBlue());
        QFont buttonFont = option.font;
        buttonFont.setWeight(QFont::DemiBold);
        painter->setFont(buttonFont);
        painter->setPen(AppTheme::active().accents.onAccent);
        painter->drawText(trailing, Qt::AlignCenter, QStringLiteral("Add"));
    }
    painter->restore();
}

ProductList::ProductList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("productList"));
    model_ = new ProductListModel(this);
    view_ = new QListView(this);
    view_->setObjectName(QStringLiteral("productListView"));
    view_->setAccessibleName(tr("Products"));
    view_->setModel(model_);
    view_->setItemDelegate(new ProductListDelegate(view_));
    // Safe to set because the delegate gives every row the same height.
    view_->setUniformItemSizes(true);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The viewport gets the mouse releases and the view gets the keys, so the filter watches both.
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    // A double-click passes through choose, so an unchoosable row emits nothing.
    connect(view_, &QListView::doubleClicked, this, &ProductList::choose);

    empty_ = new QLabel(tr("No products in this category"), this);
    empty_->setObjectName(QStringLiteral("productListEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    AppTheme::followSheet(empty_, [](const ThemeData& t) { return QStringLiteral("color: %1;").arg(t.secondaryText.name()); });

    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(empty_);
    stack_->addWidget(view_);
    // The empty text shows until setProducts gets a non-empty list.
    stack_->setCurrentWidget(empty_);
}

void ProductList::setProducts(const QList<Product>& products, const QSet<QString>& inCart)
{
    model_->setProducts(products, inCart);
    // The cast gives both branches of the conditional one type.
    stack_->setCurrentWidget(products.isEmpty() ? static_cast<QWidget*>(empty_) : view_);
}

void ProductList::setPurchaseMode(bool purchase)
{
    model_->setPurchaseMode(purchase);
}

void ProductList::setEmptyText(const QString& text)
{
    empty_->setText(text);
}

QString ProductList::emptyText() const
{
    return empty_->text();
}

void ProductList::choose(const QModelIndex& index)
{
    // No current row (an invalid index), or a row that is in the cart, unsellable or out of stock,
    // emits nothing.
    if (!index.isValid() || !model_->choosable(index.row()))
        return;
    const Product product = model_->productAt(index.row());
    emit productChosen(product);
}

bool ProductList::eventFilter(QObject* watched, QEvent* event)
{
    // A left release over the pill chooses and swallows the event. Releases anywhere else fall
    // through, so selection works as usual.
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = view_->indexAt(mouse->position().toPoint());
        if (index.isValid() && mouse->button() == Qt::LeftButton
            && ProductListDelegate::addButtonRect(view_->visualRect(index)).contains(mouse->position().toPoint())) {
            choose(index);
            return true;
        }
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys are swallowed even when choose declines, so the view never acts on them
        // itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            choose(view_->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
