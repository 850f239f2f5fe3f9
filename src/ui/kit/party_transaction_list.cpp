/*
 * Shows a party's transactions as cards through a model, a delegate and a view. The model extends
 * TransactionPageModel with display and accessibility roles and a set of expanded transaction ids;
 * the set is held through a shared_ptr, so models given the same set share expansion. The delegate
 * sizes and paints each card from the model's look: the type icon, title, amount, date, an
 * optional balance line, a View Items button and, when expanded, the item lines. The view turns
 * clicks and keys into cardTapped and itemsRequested, and lays rows out again after expansion
 * changes.
 */
#include "ui/kit/party_transaction_list.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/card_list.h"
#include "core/utils/formatters.h"
#include "core/utils/unreadable_text.h"
#include "ui/kit/material_icon.h"
#include "core/utils/shown_text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Pixel sizes: the gap between cards, the inner margin, the leading icon square, the header
// without the balance line, the balance line, one item line and the View Items button.
constexpr int rowSpacing = 8;
constexpr int rowPadding = 12;
constexpr int leading = 40;
constexpr int headerHeight = 64;
constexpr int balanceHeight = 16;
constexpr int lineHeight = 24;
constexpr int itemsButton = 32;

const QColor& grey = AppTheme::active().accents.captionInk;
const QColor& balanceDueInk = AppTheme::active().accents.outgoing;

QFont pixelFont(const QFont& base, int pixels, QFont::Weight weight)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// A row whose amounts could not be read has no balance to show.
bool showsBalance(const PartyTransactionLook& look, const AppTransaction& transaction)
{
    // A balance line shows only when the look has a balance function, the row's figures are
    // readable and the balance is above zero; a settled row shows none.
    return look.balance && transaction.entersFigures() && look.balance(transaction) > Money();
}

const QString unreadableAmount = QStringLiteral("Unreadable");

QString lineTotalText(const TransactionItem& item)
{
    // An item line shows its total, or "Unreadable" when the item's figures could not be read.
    return item.entersFigures() ? formatCurrency(item.total) : unreadableAmount;
}

} // namespace

PartyTransactionModel::PartyTransactionModel(PartyTransactionLook look, Fetch fetch,
                                             std::shared_ptr<QSet<QString>> expanded, QObject* parent)
    : TransactionPageModel(std::move(fetch), parent)
    , look_(std::move(look))
    , expanded_(expanded ? std::move(expanded) : std::make_shared<QSet<QString>>())
{
}

bool PartyTransactionModel::isExpanded(int row) const
{
    // A row out of range or without item lines never counts as expanded, even when the set holds
    // its id.
    return row >= 0 && row < rowCount() && !transactionAt(row).items.isEmpty()
        && expanded_->contains(transactionAt(row).id);
}

void PartyTransactionModel::toggleExpanded(int row)
{
    if (row < 0 || row >= rowCount() || transactionAt(row).items.isEmpty())
        return;
    const QString id = transactionAt(row).id;
    // remove returns false when the id was absent, and then it is inserted, so each call flips the
    // state. dataChanged only repaints the row; its new height needs the layout pass that
    // PartyTransactionList::toggleExpanded schedules.
    if (!expanded_->remove(id))
        expanded_->insert(id);
    emit dataChanged(index(row), index(row));
}

QString PartyTransactionModel::titleOf(const AppTransaction& transaction)
{
    // An invoice number takes precedence over the type's name; a type not listed in the switch
    // gives an empty title.
    if (!transaction.invoiceNumber.isEmpty())
        return transaction.invoiceNumber;
    switch (transaction.type) {
    case TransactionType::sale: return QStringLiteral("Sale");
    case TransactionType::purchase: return QStringLiteral("Purchase");
    case TransactionType::returnTx: return QStringLiteral("Return");
    case TransactionType::quotation: return QStringLiteral("Quotation");
    case TransactionType::payment: return QStringLiteral("Payment");
    }
    return {};
}

Money PartyTransactionModel::amountOf(const AppTransaction& transaction)
{
    // A payment shows the amount paid; every other type shows its total.
    return transaction.type == TransactionType::payment ? transaction.paidAmount : transaction.totalAmount;
}

QString PartyTransactionModel::amountTextOf(const AppTransaction& transaction)
{
    // A row that enters no figure (an amount or its kind unreadable) shows no amount to count on.
    return transaction.entersFigures() ? formatCurrency(amountOf(transaction)) : unreadableAmount;
}

QVariant PartyTransactionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AppTransaction& t = transactionAt(index.row());
    switch (role) {
    case Qt::DisplayRole: return titleOf(t);
    case Qt::AccessibleTextRole: {
        // Spoken as the title, amount and date, then the balance when the card shows one, joined
        // by commas, the same facts the card paints.
        QStringList parts{titleOf(t), amountTextOf(t), formatDateForDisplay(t.createdAt)};
        if (showsBalance(look_, t))
            parts << QStringLiteral("Balance: ") + formatCurrency(look_.balance(t));
        return parts.join(QStringLiteral(", "));
    }
    case Qt::AccessibleDescriptionRole:
        if (t.items.isEmpty())
            return {};
        // Tells a screen reader user which keys fold or show the lines and open View Items; rows
        // without lines get no description.
        return (isExpanded(index.row()) ? QStringLiteral("Expanded. Enter folds the lines")
                                        : QStringLiteral("Enter shows the lines"))
            + QStringLiteral("; Ctrl+Enter: View Items");
    case IdRole: return t.id;
    case HasLinesRole: return !t.items.isEmpty();
    case ExpandedRole: return isExpanded(index.row());
    default: return {};
    }
}

QRect PartyTransactionDelegate::itemsButtonRect(const QRect& row)
{
    // A square button whose right edge is 4 pixels inside the padding, centred in the 64-pixel
    // base header. Example: a row from x 0 to 399 with its top at 100 gives left 399-12-32+4 =
    // 359, top 100+16 = 116, size 32. paint and mouseReleaseEvent both use this, so they agree on
    // where it is.
    return QRect(row.right() - rowPadding - itemsButton + 4, row.top() + (headerHeight - itemsButton) / 2, itemsButton,
                 itemsButton);
}

QSize PartyTransactionDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The delegate reads only a PartyTransactionModel; with any other model it sizes as empty and
    // paints nothing.
    const auto* model = qobject_cast<const PartyTransactionModel*>(index.model());
    if (!model)
        return {};
    const AppTransaction& t = model->transactionAt(index.row());
    // Example: an expanded row with a balance and three lines: 64+16 = 80, plus 1+4+3*24+6 = 83,
    // so 163, plus 8 of spacing gives 171. The 1 is the divider; 4 and 6 are the gaps around the
    // lines.
    int height = headerHeight + (showsBalance(model->look(), t) ? balanceHeight : 0);
    if (model->isExpanded(index.row()))
        height += 1 + 4 + int(t.items.size()) * lineHeight + 6;
    // The view gives every card its own width (the list is never wider than its viewport).
    return {0, height + rowSpacing};
}

void PartyTransactionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const auto* model = qobject_cast<const PartyTransactionModel*>(index.model());
    if (!model)
        return;
    const AppTransaction& t = model->transactionAt(index.row());
    const PartyTransactionLook& look = model->look();
    const ThemeData& theme = AppTheme::active();
    // The look's color and icon functions are optional; without them the card uses the caption
    // grey and the "sync_alt" icon.
    const QColor color = look.color ? look.color(t.type) : grey;
    const qreal dpr = painter->device()->devicePixelRatioF();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = CardList::paintCard(painter, option, rowSpacing, theme.colors.primary);
    const bool balance = showsBalance(look, t);
    const int header = headerHeight + (balance ? balanceHeight : 0);

    // Leading: the type's icon on a tint of its colour.
    const QRectF square(card.left() + rowPadding, card.top() + (header - leading) / 2.0, leading, leading);
    QPainterPath squarePath;
    squarePath.addRoundedRect(square, 10, 10);
    QColor tint = color;
    // The square is the type colour at 10% alpha, and readableInk picks the icon colour against
    // that tint at a ratio of 3.0.
    tint.setAlphaF(0.10);
    painter->fillPath(squarePath, tint);
    const int icon = 20;
    painter->drawPixmap(QRect(int(square.center().x()) - icon / 2, int(square.center().y()) - icon / 2, icon, icon),
                        MaterialIcon::pixmap(look.icon ? look.icon(t.type) : QStringLiteral("sync_alt"),
                                             MaterialIcon::Variant::Outlined, icon,
                                             AppTheme::readableInk(theme, color, tint, 3.0), dpr));

    // Trailing: "View Items" on cards with lines.
    qreal right = card.right() - rowPadding;
    if (!t.items.isEmpty()) {
        const QRect button = PartyTransactionDelegate::itemsButtonRect(option.rect);
        painter->drawPixmap(button.adjusted(6, 6, -6, -6),
                            MaterialIcon::pixmap(QStringLiteral("receipt_long"), MaterialIcon::Variant::Outlined, 20,
                                                 theme.secondaryText, dpr));
        // With a button the amount ends 4 pixels left of it; without one it ends at the padding.
        right = button.left() - 4;
    }

    const QFont titleFont = pixelFont(option.font, 14, QFont::DemiBold);
    const QFont amountFont = pixelFont(option.font, 14, QFont::Bold);
    const QFont dateFont = pixelFont(option.font, 12, QFont::Normal);
    const QFont balanceFont = pixelFont(option.font, 11, QFont::Normal);
    const qreal left = square.right() + 12;
    const QString amount = PartyTransactionModel::amountTextOf(t);
    const QFontMetricsF amountMetrics(amountFont);
    const qreal amountWidth = amountMetrics.horizontalAdvance(amount);
    // A 20-pixel title row, a 16-pixel date row and the balance row when shown, centred in the
    // header. Example: a 64-pixel header without a balance holds 36 pixels of text, so the text
    // starts 14 below the card's top.
    const qreal textHeight = 20 + 16 + (balance ? balanceHeight : 0);
    qreal y = card.top() + (header - textHeight) / 2.0;

    painter->setFont(amountFont);
    painter->setPen(AppTheme::readableInk(color));
    // The amount is measured and drawn first, right-aligned; the title gets what is left, less an
    // 8-pixel gap, and is elided to fit.
    painter->drawText(QRectF(right - amountWidth, y, amountWidth, 20), Qt::AlignRight | Qt::AlignVCenter, amount);
    painter->setFont(titleFont);
    painter->setPen(theme.textColor(TextStyle::BodyLarge));
    const qreal titleWidth = right - amountWidth - 8 - left;
    painter->drawText(QRectF(left, y, titleWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(titleFont).elidedText(shownLine(PartyTransactionModel::titleOf(t)), Qt::ElideRight, titleWidth));
    y += 20;
    painter->setFont(dateFont);
    painter->setPen(theme.secondaryText);
    painter->drawText(QRectF(left, y, right - left, 16), Qt::AlignLeft | Qt::AlignVCenter,
                      formatDateForDisplay(t.createdAt));
    y += 16;
    if (balance) {
        painter->setFont(balanceFont);
        painter->setPen(AppTheme::readableInk(theme, balanceDueInk));
        painter->drawText(QRectF(left, y, right - left, balanceHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Balance: ") + formatCurrency(look.balance(t)));
    }

    if (model->isExpanded(index.row())) {
        // The item lines start under the header: a divider at its bottom, then 5 pixels down, the
        // same 1+4 that sizeHint adds.
        qreal lineY = card.top() + header;
        painter->setPen(theme.divider);
        painter->drawLine(QPointF(card.left() + rowPadding, lineY), QPointF(card.right() - rowPadding, lineY));
        lineY += 5;
        const QFont nameFont = pixelFont(option.font, 13, QFont::Normal);
        const QFont quantityFont = pixelFont(option.font, 12, QFont::Normal);
        const QFont totalFont = pixelFont(option.font, 13, QFont::DemiBold);
        const qreal lineLeft = card.left() + rowPadding;
        const qreal lineRight = card.right() - rowPadding;
        for (const TransactionItem& item : t.items) {
            const QString total = lineTotalText(item);
            const QString quantity = QStringLiteral("× ") + UnreadableText::quantity(item.quantity, item.unreadableColumns, QStringLiteral("quantity"));
            const qreal totalWidth = QFontMetricsF(totalFont).horizontalAdvance(total);
            const qreal quantityWidth = QFontMetricsF(quantityFont).horizontalAdvance(quantity);
            painter->setFont(totalFont);
            painter->setPen(theme.textColor(TextStyle::BodyLarge));
            painter->drawText(QRectF(lineRight - totalWidth, lineY, totalWidth, lineHeight),
                              Qt::AlignRight | Qt::AlignVCenter, total);
            // Each line is laid out from the right: the total, a 16-pixel gap, the quantity, and
            // the product name in what remains less 8 pixels, elided to fit.
            const qreal quantityLeft = lineRight - totalWidth - 16 - quantityWidth;
            painter->setFont(quantityFont);
            painter->setPen(theme.secondaryText);
            painter->drawText(QRectF(quantityLeft, lineY, quantityWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              quantity);
            painter->setFont(nameFont);
            painter->setPen(theme.textColor(TextStyle::BodyMedium));
            const qreal nameWidth = quantityLeft - 8 - lineLeft;
            painter->drawText(QRectF(lineLeft, lineY, nameWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              QFontMetricsF(nameFont).elidedText(shownLine(item.productName), Qt::ElideRight, nameWidth));
            lineY += lineHeight;
        }
    }
    painter->restore();
}

PartyTransactionList::PartyTransactionList(PartyTransactionModel* model, QWidget* parent)
    : QListView(parent)
    , model_(model)
{
    setObjectName(QStringLiteral("transactionList"));
    setAccessibleName(QStringLiteral("Transactions"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Adjust lays items out again on resize, so cards follow the viewport's width; Batched lays
    // them out 200 at a time.
    setResizeMode(QListView::Adjust);
    setLayoutMode(QListView::Batched);
    setBatchSize(200);
    viewport()->setAutoFillBackground(false);
    // With the list and its viewport transparent, the page's background shows between the cards.
    setStyleSheet(QStringLiteral("QListView#transactionList { background: transparent; }"));
    // The delegate is parented to the view, so it lives as long as the list.
    setItemDelegate(new PartyTransactionDelegate(this));
    setModel(model);
}

void PartyTransactionList::setTransactionModel(PartyTransactionModel* model)
{
    // Setting the same model again is skipped, so the current selection model is not replaced.
    if (model == model_)
        return;
    // The old selection model is taken before setModel replaces it.
    QItemSelectionModel* previous = selectionModel();
    model_ = model;
    setModel(model);
    delete previous; // setModel makes a selection model of its own and leaves the old one
}

void PartyTransactionList::toggleExpanded(int row)
{
    model_->toggleExpanded(row);
    // The model's toggle only emits dataChanged, which does not resize the row; the delayed layout
    // asks sizeHint again so the card grows or shrinks.
    scheduleDelayedItemsLayout();
}

void PartyTransactionList::mouseReleaseEvent(QMouseEvent* event)
{
    // The index comes from the release point, taken before the base class handles the release.
    const QModelIndex index = indexAt(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    // A left release on the View Items button of a card with lines asks for the items; a left
    // release anywhere else on a card counts as a tap.
    const bool onItems = index.data(PartyTransactionModel::HasLinesRole).toBool()
        && PartyTransactionDelegate::itemsButtonRect(visualRect(index)).contains(event->position().toPoint());
    if (onItems)
        emit itemsRequested(index.row());
    else
        emit cardTapped(index.row());
}

void PartyTransactionList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const QModelIndex index = currentIndex();
    // Return, Enter and Space on the current card act like a tap. With Ctrl held they ask for the
    // items only when the card has lines, and otherwise do nothing. These keys are used up either
    // way; every other key goes to QListView for navigation.
    if (index.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        if (event->modifiers() & Qt::ControlModifier) {
            if (index.data(PartyTransactionModel::HasLinesRole).toBool())
                emit itemsRequested(index.row());
        } else {
            emit cardTapped(index.row());
        }
        return;
    }
    QListView::keyPressEvent(event);
}
