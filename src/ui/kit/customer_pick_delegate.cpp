/*
 * Paints and sizes the rows of the customer picker from the model's roles. KindRole chooses the
 * layout, SubtitleRole chooses one line or two, and ChosenRole and InitialRole drive the fill,
 * check mark and badge. Heights come from fixed constants. paint takes the walk-in row's separator
 * band off the bottom first, then lays the badge, text and check into what remains, centred
 * vertically.
 */
#include "ui/kit/customer_pick_delegate.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/material_icon.h"
#include "core/utils/shown_text.h"
#include "ui/kit/customer_pick_model.h"

#include <QPainter>

namespace {

// The band below the walk-in row that holds its divider. sizeHint adds it and paint removes it, so
// the line always falls inside that row.
constexpr int pickSeparatorHeight = 9;
constexpr int pickRowHeight = 48;
constexpr int pickTwoLineHeight = 58;
constexpr int pickBadgeSize = 32;

// The icon is inset 4px on every side of the badge, so a 32px badge holds a 24px icon. It is
// rendered at the device pixel ratio so it stays sharp.
void drawLeadIcon(QPainter* painter, const QRect& badge, const QString& name, const QColor& color)
{
    painter->drawPixmap(badge.adjusted(4, 4, -4, -4),
                        MaterialIcon::pixmap(name, MaterialIcon::Variant::Outlined, badge.width() - 8, color,
                                             painter->device()->devicePixelRatioF()));
}

} // namespace

QSize CustomerPickDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // No width of its own: the view gives every row the viewport's width. A width taken while the
    // scroll bar was hidden stayed once the bar showed, and the list scrolled sideways.
    const int kind = index.data(CustomerPickModel::KindRole).toInt();
    // The line beneath the walk-in row is part of that row, not a row of its own.
    if (kind == CustomerPickModel::WalkInRow)
        return {0, pickRowHeight + pickSeparatorHeight};
    // Only customer rows with a non-empty second line grow to 58px. Walk-in, add and empty-text
    // rows stay at 48px, or 57 for walk-in with its band.
    if (kind == CustomerPickModel::CustomerRow && !index.data(CustomerPickModel::SubtitleRole).toString().isEmpty())
        return {0, pickTwoLineHeight};
    return {0, pickRowHeight};
}

void CustomerPickDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeData& theme = AppTheme::active();
    const int kind = index.data(CustomerPickModel::KindRole).toInt();
    QRect rect = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The empty-text row gets no fill, focus ring or badge: only the message, centred across the
    // whole row.
    if (kind == CustomerPickModel::EmptyRow) {
        painter->setFont(theme.font(TextStyle::BodyMedium));
        painter->setPen(theme.secondaryText);
        painter->drawText(rect, Qt::AlignCenter, index.data().toString());
        painter->restore();
        return;
    }
    if (kind == CustomerPickModel::WalkInRow) {
        // The divider sits in the middle of the 9px band (bottom minus 4 by integer division). The
        // rect is then shrunk by the band, so the fill, badge and text centre on the 48px part
        // above.
        const int lineY = rect.bottom() - pickSeparatorHeight / 2;
        painter->setPen(QPen(theme.divider, 1));
        painter->drawLine(rect.left() + 8, lineY, rect.right() - 8, lineY);
        rect.setBottom(rect.bottom() - pickSeparatorHeight);
    }

    const bool chosen = index.data(CustomerPickModel::ChosenRole).toBool();
    const bool focused = option.state & QStyle::State_HasFocus;
    // The fill is inset from the row edges, so highlights of neighbouring rows do not touch.
    const QRectF shape = QRectF(rect).adjusted(4.5, 2.5, -4.5, -2.5);
    // The chosen fill takes precedence over the hover and focus fill. The focus ring is drawn
    // after it, on top of whichever fill is there.
    if (chosen || focused || (option.state & QStyle::State_MouseOver)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(chosen ? theme.selectedRowFill : theme.colors.surfaceContainerHigh);
        painter->drawRoundedRect(shape, 8, 8);
    }
    if (focused) {
        painter->setPen(QPen(theme.focusRing, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(shape, 8, 8);
    }

    const QRect badge(rect.left() + 12, rect.center().y() - pickBadgeSize / 2, pickBadgeSize, pickBadgeSize);
    const QVariant initial = index.data(CustomerPickModel::InitialRole);
    // The add row gets the person-add icon. The walk-in row, and any customer with no initial (the
    // badge turned off in config), gets a plain person icon. Every other customer gets a filled
    // circle with its initial.
    if (kind == CustomerPickModel::AddRow) {
        drawLeadIcon(painter, badge, QStringLiteral("person_add"), theme.primaryInk);
    } else if (kind == CustomerPickModel::WalkInRow || !initial.isValid()) {
        drawLeadIcon(painter, badge, QStringLiteral("person"), theme.colors.onSurfaceVariant);
    } else {
        painter->setPen(Qt::NoPen);
        // On the chosen row's fill the badge keeps its edge by a darker tone.
        painter->setBrush(chosen ? theme.colors.primaryContainer.darker(theme.dark ? 130 : 106)
                                 : theme.colors.primaryContainer);
        painter->drawEllipse(badge);
        QFont initialFont = theme.font(TextStyle::TitleSmall);
        initialFont.setBold(true);
        painter->setFont(initialFont);
        painter->setPen(theme.primaryInk);
        painter->drawText(badge, Qt::AlignCenter, initial.toString());
    }

    const int check = 20;
    const int textLeft = badge.right() + 12;
    // The text area leaves 12 margin + 20 check + 4 gap at the right even when no check is drawn,
    // so names elide at the same width in every row.
    const QRect textRect(textLeft, rect.top(), rect.right() - textLeft - (12 + check + 4), rect.height());
    const QString subtitle = index.data(CustomerPickModel::SubtitleRole).toString();
    QFont nameFont = theme.font(TextStyle::BodyLarge);
    nameFont.setBold(chosen);
    const QFontMetrics nameMetrics(nameFont);
    painter->setFont(nameFont);
    painter->setPen(kind == CustomerPickModel::AddRow ? theme.primaryInk
                                                     : (chosen ? theme.selectedRowText : theme.colors.onSurface));
    // nameMetrics is built from the font after bold is set, so a chosen row elides by its bold
    // width and the name is not clipped.
    const QString name = nameMetrics.elidedText(shownLine(index.data().toString()), Qt::ElideRight, textRect.width());
    if (subtitle.isEmpty()) {
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    } else {
        const QFont subFont = theme.font(TextStyle::BodySmall);
        const QFontMetrics subMetrics(subFont);
        // Name and second line are centred as one block with 2px between them. With line heights
        // of 20 and 16, the block is 38 and starts 19 above the row's centre.
        const int block = nameMetrics.height() + 2 + subMetrics.height();
        const int top = rect.center().y() - block / 2;
        painter->drawText(QRect(textRect.left(), top, textRect.width(), nameMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, name);
        painter->setFont(subFont);
        // On the chosen fill the second line uses the selected text colour instead of the
        // secondary grey.
        painter->setPen(chosen ? theme.selectedRowText : theme.secondaryText);
        painter->drawText(QRect(textRect.left(), top + nameMetrics.height() + 2, textRect.width(), subMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          subMetrics.elidedText(shownLine(subtitle), Qt::ElideRight, textRect.width()));
    }
    if (chosen) {
        // The check mark sits 12px in from the row's right edge, inside the space the text area
        // left free.
        painter->drawPixmap(rect.right() - 12 - check, rect.center().y() - check / 2,
                            MaterialIcon::pixmap(QStringLiteral("check"), MaterialIcon::Variant::Outlined, check,
                                                 theme.primaryInk, painter->device()->devicePixelRatioF()));
    }
    painter->restore();
}
