/*
 * Feeds a list view one card per expense: the model holds a month's expenses and answers roles
 * with texts built by ExpenseTexts, and the tile delegate reads those roles back to paint each
 * card. The delegate's layout constants are shared by sizeHint, paint and menuButtonRect, so the
 * area the list tab tests for a menu-button click lines up with the drawn icon. Rows are only ever
 * replaced as a whole, through setExpenses.
 */
#include "screens/expenses/expense_list_model.h"

#include "ui/theme/app_theme.h"
#include "core/utils/shown_text.h"
#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "screens/expenses/expense_texts.h"
#include "ui/kit/tone_label.h"
#include "ui/kit/material_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Tile geometry in pixels: each row takes rowHeight for the card plus spacing below it as the gap
// to the next card, so one row is 80 pixels tall.
constexpr int rowHeight = 72;
constexpr int spacing = 8;
constexpr int padding = 14;
constexpr int badgeSize = 40;
constexpr int menuSize = 32;

const QColor& spentAmountInk = AppTheme::active().accents.expenseInk;

// An expense whose amount is marked unreadable shows the unreadable placeholder in place of a
// number; every other expense shows its amount with two decimals.
QString amountText(const Expense& e)
{
    return UnreadableRows::marks(e, QStringLiteral("amount")) ? UnreadableText::value() : ExpenseTexts::money(e.amount, 2);
}

} // namespace

void ExpenseListModel::setExpenses(QList<Expense> expenses)
{
    // A full reset drops the view's current index and scroll place; the list tab saves and
    // restores both around this call.
    beginResetModel();
    expenses_ = std::move(expenses);
    endResetModel();
}

int ExpenseListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(expenses_.size());
}

QVariant ExpenseListModel::data(const QModelIndex& index, int role) const
{
    // The row check keeps a stale index from reading past the end of the list.
    if (!index.isValid() || index.row() >= expenses_.size())
        return {};
    const Expense& e = expenses_[index.row()];
    switch (role) {
    case ExpenseIdRole: return e.id;
    case TitleRole: return ExpenseTexts::tileTitle(e);
    case SubtitleRole: return ExpenseTexts::tileSubtitle(e);
    case AmountTextRole: return amountText(e);
    case UnreadableRole: return UnreadableRows::isMarked(e);
    // Both roles give title, subtitle and amount joined by commas, so a screen reader hears the
    // whole card as one line.
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QStringList{ExpenseTexts::tileTitle(e), ExpenseTexts::tileSubtitle(e), amountText(e)}
            .join(QStringLiteral(", "));
    default: return {};
    }
}

QSize ExpenseTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The view gives every tile the viewport's width (the list's own width would count its
    // scroll bar and scroll the list sideways).
    return {0, rowHeight + spacing};
}

QRect ExpenseTileDelegate::menuButtonRect(const QRect& rowRect)
{
    // Right-aligned and vertically centred on the card: for a row whose right edge is at x=400,
    // the button starts at 400-14+6-32=360, 20 pixels below the row's top, and is 32 by 32.
    return {rowRect.right() - padding + 6 - menuSize, rowRect.top() + (rowHeight - menuSize) / 2, menuSize, menuSize};
}

void ExpenseTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeData& theme = AppTheme::active();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel border on whole pixels under antialiasing; the bottom
    // edge gives up spacing so the gap between cards stays unpainted.
    const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -spacing - 0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    painter->fillPath(shape, theme.cardFill);
    // Keyboard focus shows as a 2-pixel border in the primary colour instead of the usual 1-pixel
    // card border.
    const bool focused = option.state & QStyle::State_HasFocus;
    painter->setPen(QPen(focused ? theme.colors.primary : theme.cardBorder, focused ? 2 : 1));
    painter->drawPath(shape);

    const int left = option.rect.left() + padding;
    const int top = option.rect.top();

    // Badge.
    const QRect badge(left, top + (rowHeight - badgeSize) / 2, badgeSize, badgeSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(theme.colors.errorContainer);
    painter->drawEllipse(badge);
    const QPixmap receipt = MaterialIcon::pixmap(QStringLiteral("receipt"), MaterialIcon::Variant::Outlined, 22,
                                                 theme.colors.onErrorContainer, painter->device()->devicePixelRatioF());
    painter->drawPixmap(badge.center() - QPoint(10, 10), receipt);

    // Menu button and amount.
    const QRect menu = menuButtonRect(option.rect);
    const QPixmap more = MaterialIcon::pixmap(QStringLiteral("more_vert"), MaterialIcon::Variant::Outlined, 22,
                                              theme.colors.onSurfaceVariant, painter->device()->devicePixelRatioF());
    painter->drawPixmap(menu.center() - QPoint(10, 10), more);
    QFont amountFont = theme.font(TextStyle::BodyMedium);
    amountFont.setPixelSize(14);
    amountFont.setBold(true);
    // The amount is measured first because its width decides where the title and subtitle must
    // stop.
    const QString amount = index.data(ExpenseListModel::AmountTextRole).toString();
    const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount);
    const int amountRight = menu.left() - 4;
    painter->setFont(amountFont);
    // Rows with any unreadable value draw the amount in the error ink.
    painter->setPen(index.data(ExpenseListModel::UnreadableRole).toBool() ? theme.errorInk : ToneLabel::shown(spentAmountInk));
    painter->drawText(QRect(amountRight - amountWidth, top, amountWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                      amount);

    // Title over subtitle.
    const int textLeft = badge.right() + 14;
    // The texts fill what lies between the badge and the amount, less a 12-pixel gap; on a narrow
    // row this clamps to 0 so elidedText never gets a negative width.
    const int textWidth = std::max(0, amountRight - amountWidth - 12 - textLeft);
    QFont titleFont = theme.font(TextStyle::TitleSmall);
    titleFont.setWeight(QFont::DemiBold);
    painter->setFont(titleFont);
    painter->setPen(theme.colors.onSurface);
    // Title and subtitle are cut with an ellipsis at the right so they fit textWidth.
    painter->drawText(QRect(textLeft, top + 14, textWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(shownLine(index.data(ExpenseListModel::TitleRole).toString()),
                                                         Qt::ElideRight, textWidth));
    const QFont smallFont = theme.font(TextStyle::BodySmall);
    painter->setFont(smallFont);
    painter->setPen(theme.secondaryText);
    painter->drawText(QRect(textLeft, top + 38, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(smallFont).elidedText(shownLine(index.data(ExpenseListModel::SubtitleRole).toString()),
                                                         Qt::ElideRight, textWidth));
    // Restoring hands the painter back as the view gave it, for the next row.
    painter->restore();
}
