/*
 * Paints each row of the KPI transaction list as a card: an icon square, title and date, the
 * amount the KPI counts (with the sale total under it for sales), and one line per item for sales
 * that have items. rowHeight computes that layout's height from the transaction alone and sizeHint
 * returns it, so painting and sizing must change together. Both read the transaction from
 * KpiTransactionModel by row. With any other model, sizeHint falls back to the base delegate and
 * paint draws nothing.
 */
#include "screens/home/kpi_row_delegate.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/card_list.h"
#include "core/utils/formatters.h"
#include "core/utils/unreadable_text.h"
#include "core/utils/shown_text.h"
#include "data/models/app_transaction.h"
#include "screens/home/kpi_transaction_model.h"
#include "screens/home/summary_card.h"
#include "ui/kit/material_icon.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// The gap below each card, counted once in the row height and passed to CardList::paintCard.
constexpr int spacing = 12;
constexpr int padding = 14;
constexpr int iconBox = 36;
constexpr int itemLineHeight = 18;
constexpr int itemsGap = 8;

// Only sales with at least one item get item lines, in the height and in the painting alike.
bool showsItems(const AppTransaction& t)
{
    return t.type == TransactionType::sale && !t.items.isEmpty();
}

QString rowTitle(const AppTransaction& t)
{
    if (t.type == TransactionType::payment)
        return QStringLiteral("Payment");
    // Other types show the invoice number, or the type's label when there is none.
    return t.invoiceNumber.isEmpty() ? label(t.type) : t.invoiceNumber;
}

QString iconName(const AppTransaction& t)
{
    switch (t.type) {
    case TransactionType::payment: return QStringLiteral("credit_card");
    case TransactionType::purchase: return QStringLiteral("shopping_bag");
    // Sales and any other type without its own case get the receipt icon.
    default: return QStringLiteral("receipt");
    }
}

} // namespace

KpiRowDelegate::KpiRowDelegate(KpiType type, QObject* parent)
    : QStyledItemDelegate(parent)
    , type_(type)
{
}

int KpiRowDelegate::rowHeight(const AppTransaction& t)
{
    // For example, a sale with 3 items is 14 + 36 + 14 = 64, plus 8 + 3 × 18 = 62, plus 12
    // spacing, for 138 px; a payment is 64 + 12 = 76 px.
    int height = padding + iconBox + padding;
    if (showsItems(t))
        height += itemsGap + int(t.items.size()) * itemLineHeight;
    return height + spacing;
}

QSize KpiRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const KpiTransactionModel*>(index.model());
    if (!model)
        return QStyledItemDelegate::sizeHint(option, index);
    // No width of its own: the view gives every card the viewport's width. The list's width
    // here still counts the vertical scroll bar when the rows first arrive, and a card that wide
    // scrolled the list sideways once the bar showed.
    return {0, rowHeight(model->transactionAt(index.row()))};
}

void KpiRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const KpiTransactionModel*>(index.model());
    if (!model)
        return;
    const AppTransaction& t = model->transactionAt(index.row());
    const ThemeData& theme = AppTheme::active();
    const QColor strong = color(type_);
    const QColor ink = SummaryCard::inkColor(strong, theme.dark);
    const QColor secondaryInk = theme.secondaryText;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    CardList::paintCard(painter, option, spacing, strong);

    const int left = option.rect.left() + padding;
    const int top = option.rect.top() + padding;
    const int right = option.rect.right() - padding;

    QColor tint = strong;
    // The square is the KPI colour at 10 % alpha, and the 20 px icon drawn 8 px in sits centred in
    // the 36 px box (8 + 20 + 8).
    tint.setAlphaF(0.10);
    QPainterPath square;
    square.addRoundedRect(QRectF(left, top, iconBox, iconBox), 8, 8);
    painter->fillPath(square, tint);
    painter->drawPixmap(left + 8, top + 8,
                        MaterialIcon::pixmap(iconName(t), MaterialIcon::Variant::Outlined, 20, ink,
                                             painter->device()->devicePixelRatioF()));

    // Right column: the amount, and "of <total>" under a sale's.
    QFont amountFont = theme.font(TextStyle::TitleSmall);
    amountFont.setBold(true);
    const QString amount = formatCurrency(kpiRowAmount(type_, t));
    const QFontMetrics amountMetrics(amountFont);
    const QFont smallFont = theme.font(TextStyle::BodySmall);
    const QFontMetrics smallMetrics(smallFont);
    // The "of" line appears only for sales whose total is above zero.
    const QString ofTotal = t.type == TransactionType::sale && t.totalAmount > Money()
        ? QStringLiteral("of ") + formatCurrency(t.totalAmount)
        : QString();
    // The right column is as wide as the wider of its two texts, so both align on the same right
    // edge.
    const int rightWidth = std::max(amountMetrics.horizontalAdvance(amount), smallMetrics.horizontalAdvance(ofTotal));
    painter->setFont(amountFont);
    painter->setPen(ink);
    painter->drawText(QRect(right - rightWidth, top, rightWidth, 20), Qt::AlignRight | Qt::AlignVCenter, amount);
    if (!ofTotal.isEmpty()) {
        painter->setFont(smallFont);
        painter->setPen(secondaryInk);
        painter->drawText(QRect(right - rightWidth, top + 20, rightWidth, 16), Qt::AlignRight | Qt::AlignVCenter, ofTotal);
    }

    // Middle: title over date.
    const int textLeft = left + iconBox + 12;
    // Title and date get the width left between the icon and the right column, less a 12 px gap,
    // never below zero.
    const int textWidth = std::max(0, right - rightWidth - 12 - textLeft);
    QFont titleFont = theme.font(TextStyle::TitleSmall);
    titleFont.setWeight(QFont::DemiBold);
    painter->setFont(titleFont);
    painter->setPen(theme.colors.onSurface);
    painter->drawText(QRect(textLeft, top, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(shownLine(rowTitle(t)), Qt::ElideRight, textWidth));
    painter->setFont(smallFont);
    painter->setPen(secondaryInk);
    painter->drawText(QRect(textLeft, top + 20, textWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
                      formatDate(t.createdAt));

    if (showsItems(t)) {
        int y = top + iconBox + itemsGap;
        const int itemLeft = textLeft;
        for (const TransactionItem& item : t.items) {
            // The line total and the quantity go through UnreadableText with the item's
            // unreadableColumns and the column's name instead of being formatted directly.
            const QString lineTotal = UnreadableText::amount(item.total, item.unreadableColumns, QStringLiteral("total"));
            const int totalWidth = smallMetrics.horizontalAdvance(lineTotal);
            // Each name is cut to leave room for its own line total, so a shorter total leaves a
            // wider name.
            const int nameWidth = std::max(0, right - totalWidth - 12 - itemLeft);
            painter->drawText(QRect(itemLeft, y, nameWidth, itemLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              smallMetrics.elidedText(shownLine(item.productName) + QStringLiteral(" × ")
                                                          + UnreadableText::quantity(item.quantity, item.unreadableColumns, QStringLiteral("quantity")),
                                                      Qt::ElideRight, nameWidth));
            painter->drawText(QRect(right - totalWidth, y, totalWidth, itemLineHeight), Qt::AlignRight | Qt::AlignVCenter,
                              lineTotal);
            // Item lines step down 18 px, the same itemLineHeight that rowHeight counts.
            y += itemLineHeight;
        }
    }
    // Restores the font, pen and antialiasing the painter had before this row.
    painter->restore();
}
