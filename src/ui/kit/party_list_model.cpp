/*
 * A flat list model of party rows and the delegate that paints each row as a card. setRows swaps
 * the whole list in one reset. data gives the name for display, a spoken summary, and the id,
 * phone, email and initial through custom roles. The delegate reads only through those roles;
 * sizeHint and paint both call detailLines, so the height set aside for a card and the lines drawn
 * in it stay in step.
 */
#include "ui/kit/party_list_model.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/card_list.h"
#include "ui/kit/material_icon.h"
#include "core/utils/shown_text.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Pixel sizes: spacing is passed to CardList::paintCard for the gap between cards, padding is the
// card's inner margin, avatarSize is the circle's diameter.
constexpr int spacing = 8;
constexpr int padding = 14;
constexpr int avatarSize = 40;

} // namespace

void PartyListModel::setRows(QList<PartyRow> rows)
{
    // A full reset rather than row inserts: attached views drop their selection and ask for every
    // row again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int PartyListModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has children; a valid parent has none, as a flat list requires.
    return parent.isValid() ? 0 : int(rows_.size());
}

QString PartyListModel::initialOf(const QString& name)
{
    // Example: "acme" gives "A"; an empty name gives "?".
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QVariant PartyListModel::data(const QModelIndex& index, int role) const
{
    // A row past the end gives an empty variant instead of reading out of range, for example a
    // stale index after setRows shrank the list.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const PartyRow& row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return row.name;
    // Screen readers hear the name, then the phone and the email when set, joined by commas; for
    // example "Acme, 98765" when the email is empty.
    case Qt::AccessibleTextRole: {
        QStringList parts{row.name};
        for (const QString& detail : {row.phone, row.email}) {
            if (!detail.isEmpty())
                parts << detail;
        }
        return parts.join(QStringLiteral(", "));
    }
    case IdRole: return row.id;
    case PhoneRole: return row.phone;
    case EmailRole: return row.email;
    case InitialRole: return initialOf(row.name);
    default: return {};
    }
}

PartyTileDelegate::PartyTileDelegate(Style style, QObject* parent)
    : QStyledItemDelegate(parent)
    , style_(std::move(style))
{
}

QStringList PartyTileDelegate::detailLines(const QModelIndex& index) const
{
    // Phone first, then email, each only when non-empty, so a card has zero, one or two detail
    // lines.
    QStringList details;
    for (int role : {PartyListModel::PhoneRole, PartyListModel::EmailRole}) {
        const QString text = index.data(role).toString();
        if (!text.isEmpty())
            details << text;
    }
    return details;
}

QSize PartyTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFontMetrics metrics(option.font);
    const int details = int(detailLines(index).size());
    // One line of the item font plus, for each detail line, a line of the font scaled to 0.85 and
    // 2 pixels. Example: a 20-pixel font, a 17-pixel small font and two details give 20+2*19 = 58,
    // then max(40, 58)+2*14+8 = 94. A width of 0 leaves the width to the view.
    const int textHeight = metrics.height() + details * (QFontMetrics(scaledFont(option.font, 0.85)).height() + 2);
    return {0, std::max(avatarSize, textHeight) + 2 * padding + spacing};
}

void PartyTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = AppTheme::active();
    // paintCard draws the card background and returns the card's rectangle, which every position
    // below is measured from.
    const QRectF card = CardList::paintCard(painter, option, spacing, theme.colors.primary);

    // The avatar is centred vertically on the card, padding in from its left edge.
    const QRectF avatar(card.left() + padding, card.center().y() - avatarSize / 2.0, avatarSize, avatarSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(style_.avatarFill);
    painter->drawEllipse(avatar);
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(style_.avatarText);
    painter->drawText(avatar, Qt::AlignCenter, index.data(PartyListModel::InitialRole).toString());

    const int chevron = style_.chevronSize;
    // The chevron sits padding in from the card's right edge, centred vertically. Its pixmap is
    // made at the device pixel ratio so it stays sharp on high-density screens.
    const QRectF chevronRect(card.right() - padding - chevron, card.center().y() - chevron / 2.0, chevron, chevron);
    painter->drawPixmap(chevronRect.toRect(),
                        MaterialIcon::pixmap(QStringLiteral("chevron_right"), MaterialIcon::Variant::Outlined, chevron,
                                             theme.secondaryText, painter->device()->devicePixelRatioF()));

    // The text runs from 12 pixels right of the avatar to 8 pixels left of the chevron.
    const qreal left = avatar.right() + 12;
    const qreal width = chevronRect.left() - 8 - left;
    QFont title = option.font;
    title.setWeight(QFont::DemiBold);
    const QFontMetrics titleMetrics(title);
    const QFont small = scaledFont(option.font, 0.85);
    const QFontMetrics smallMetrics(small);
    const QStringList details = detailLines(index);
    // The same sum as sizeHint, used here to centre the text block: a 20-pixel title and one
    // 17-pixel line give 39, so the block starts 19.5 pixels above the card's centre.
    const qreal height = titleMetrics.height() + details.size() * (smallMetrics.height() + 2);
    qreal y = card.center().y() - height / 2.0;
    painter->setFont(title);
    painter->setPen(theme.textColor(TextStyle::BodyLarge));
    painter->drawText(QRectF(left, y, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(shownLine(index.data().toString()), Qt::ElideRight, int(width)));
    y += titleMetrics.height() + 2;
    painter->setFont(small);
    painter->setPen(theme.secondaryText);
    for (const QString& line : details) {
        painter->drawText(QRectF(left, y, width, smallMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(shownLine(line), Qt::ElideRight, int(width)));
        y += smallMetrics.height() + 2;
    }
    // restore puts back the pen, brush, font and render hint changed here, so later items start
    // from the view's own painter state.
    painter->restore();
}
