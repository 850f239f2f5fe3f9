#include "screens/amc/amc_list_model.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/card_list.h"
#include "core/utils/formatters.h"
#include "core/utils/shown_text.h"
#include "screens/amc/amc_tabs.h"
#include "ui/kit/tone_label.h"
#include "ui/kit/material_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int rowHeight = 82;
constexpr int spacing = 8;
constexpr int padding = 12;
constexpr int boxSize = 44;

QColor veil(QColor colour)
{
    colour.setAlpha(25);
    return colour;
}

QString contractText(const AmcContract& c, const char* column, const QString& text)
{
    return UnreadableRows::marks(c, QLatin1String(column)) ? UnreadableText::value() : text;
}

QString amountText(const AmcContract& c)
{
    if (UnreadableRows::marks(c, QStringLiteral("amount")))
        return UnreadableText::field(QStringLiteral("Amount"));
    return c.amount > Money() ? formatCurrency(c.amount) : QString();
}

} // namespace

AmcListModel::AmcListModel(Clock clock, QObject* parent)
    : QAbstractListModel(parent)
    , clock(std::move(clock))
{
}

void AmcListModel::setContracts(QList<AmcContract> contracts)
{
    beginResetModel();
    contracts_ = std::move(contracts);
    endResetModel();
}

void AmcListModel::refreshBadges()
{
    if (!contracts_.isEmpty())
        emit dataChanged(index(0), index(int(contracts_.size()) - 1), {BadgeTextRole, BadgeColourRole, Qt::DisplayRole});
}

int AmcListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(contracts_.size());
}

QVariant AmcListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= contracts_.size())
        return {};
    const AmcContract& c = contracts_[index.row()];
    switch (role) {
    case ContractIdRole: return c.id;
    case CustomerRole: return contractText(c, "customer_name", c.customerName);
    case ProductRole: return contractText(c, "product_name", c.productName);
    case BadgeTextRole: return AmcTabs::badgeOf(c, clock).text;
    case BadgeColourRole: return AmcTabs::badgeOf(c, clock).colour;
    case AmountTextRole: return amountText(c);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        QStringList parts{contractText(c, "customer_name", c.customerName), contractText(c, "product_name", c.productName),
                          AmcTabs::badgeOf(c, clock).text};
        if (!amountText(c).isEmpty())
            parts << amountText(c);
        return parts.join(QStringLiteral(", "));
    }
    default: return {};
    }
}

QSize AmcCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight + spacing};
}

void AmcCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeData& theme = AppTheme::active();
    const qreal ratio = painter->device()->devicePixelRatioF();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    CardList::paintCard(painter, option, spacing, theme.colors.primary);

    const QColor status = ToneLabel::shown(index.data(AmcListModel::BadgeColourRole).value<QColor>());
    const int left = option.rect.left() + padding;
    const int top = option.rect.top();

    const QRect box(left, top + (rowHeight - boxSize) / 2, boxSize, boxSize);
    QPainterPath boxShape;
    boxShape.addRoundedRect(box, 8, 8);
    painter->fillPath(boxShape, veil(status));
    painter->drawPixmap(box.center() - QPoint(11, 11),
                        MaterialIcon::pixmap(QStringLiteral("description"), MaterialIcon::Variant::Outlined, 22,
                                             status, ratio));

    const QRect chevron(option.rect.right() - padding - 24, top + (rowHeight - 24) / 2, 24, 24);
    const QColor secondaryInk = theme.secondaryText;
    painter->drawPixmap(chevron.topLeft(), MaterialIcon::pixmap(QStringLiteral("chevron_right"),
                                                                MaterialIcon::Variant::Outlined, 24, secondaryInk, ratio));

    const int textLeft = box.right() + 1 + 12;
    const int textWidth = std::max(0, chevron.left() - 8 - textLeft);
    QFont nameFont = theme.font(TextStyle::BodyLarge);
    nameFont.setWeight(QFont::DemiBold);
    painter->setFont(nameFont);
    painter->setPen(theme.colors.onSurface);
    painter->drawText(QRect(textLeft, top + padding, textWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(shownLine(index.data(AmcListModel::CustomerRole).toString()),
                                                        Qt::ElideRight, textWidth));
    QFont small = theme.font(TextStyle::BodySmall);
    small.setPixelSize(12);
    painter->setFont(small);
    painter->setPen(secondaryInk);
    painter->drawText(QRect(textLeft, top + padding + 20, textWidth, 16), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(small).elidedText(shownLine(index.data(AmcListModel::ProductRole).toString()),
                                                     Qt::ElideRight, textWidth));

    QFont badgeFont = small;
    badgeFont.setPixelSize(11);
    const QString badgeText = index.data(AmcListModel::BadgeTextRole).toString();
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badgeText) + 12;
    const QRect badge(textLeft, top + padding + 40, std::min(badgeWidth, textWidth), 18);
    QPainterPath badgeShape;
    badgeShape.addRoundedRect(badge, 4, 4);
    painter->fillPath(badgeShape, veil(status));
    painter->setFont(badgeFont);
    painter->setPen(status);
    painter->drawText(badge.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, badgeText);

    const QString amount = index.data(AmcListModel::AmountTextRole).toString();
    if (!amount.isEmpty()) {
        QFont amountFont = small;
        amountFont.setWeight(QFont::DemiBold);
        painter->setFont(amountFont);
        painter->setPen(theme.colors.onSurface);
        const int amountLeft = badge.right() + 1 + 8;
        painter->drawText(QRect(amountLeft, badge.top(), std::max(0, textLeft + textWidth - amountLeft), 18),
                          Qt::AlignLeft | Qt::AlignVCenter, amount);
    }
    painter->restore();
}
