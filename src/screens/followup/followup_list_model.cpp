/*
 * Turns a list of follow-ups into list rows and draws each as a card. The model answers custom
 * roles, putting unreadable placeholders in place of any column UnreadableRows marks, and works
 * out the overdue flag and bar colour from its clock on every data() call, so a repaint follows
 * the current time without a reset. The delegate reads only those roles, sizes each row by whether
 * a customer line is shown, and turns a left click on the end control of a pending row into
 * completeRequested. takeControlClick then lets the view's row-click handler skip that same click.
 */
#include "screens/followup/followup_list_model.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/theme/app_theme.h"
#include "core/ui/card_list.h"
#include "core/utils/shown_text.h"
#include "core/ui/tone_label.h"
#include "screens/followup/followup_tabs.h"
#include "core/ui/material_icon.h"

#include <QLocale>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <utility>
#include <QPainter>
#include <QPainterPath>

namespace {

// spacing is the gap below each card, padding the inner margin, buttonSize the square of the
// complete control.
constexpr int spacing = 8;
constexpr int padding = 12;
constexpr int buttonSize = 40;

const QColor& darkRed = AppTheme::active().accents.danger;
const QColor& doneGreen = AppTheme::active().accents.settled;
const QColor& cancelledGrey = AppTheme::active().accents.cancelledStatus;

// With a customer line: 12 + 22 + 18 + 4 + 18 + 12 = 86; without it 68. sizeHint adds the 8 of
// spacing, giving 94 or 76.
int rowHeight(bool withCustomer)
{
    return padding + 22 + (withCustomer ? 18 : 0) + 4 + 18 + padding;
}

QString followupText(const Followup& f, const char* column, const QString& text)
{
    // A column marked unreadable gives the unreadable text, whatever the field holds.
    return UnreadableRows::marks(f, QLatin1String(column)) ? UnreadableText::value() : text;
}

QString dateTextOf(const Followup& f)
{
    // An unreadable date shows a placeholder labelled "Date" rather than a formatted time.
    if (UnreadableRows::marks(f, QStringLiteral("follow_up_date")))
        return UnreadableText::field(QStringLiteral("Date"));
    return FollowupListModel::dateText(f.followUpDate);
}

// A time that could not be read is not overdue: it has no time to be past.
bool overdue(const Followup& f, const Clock& clock)
{
    return !UnreadableRows::marks(f, QStringLiteral("follow_up_date")) && f.isOverdue(clock);
}

} // namespace

FollowupListModel::FollowupListModel(Clock clock, QObject* parent)
    : QAbstractListModel(parent)
    , clock(std::move(clock))
{
}

QString FollowupListModel::dateText(const QDateTime& time)
{
    // Local time in 24-hour form with English month names, unlike the editor's AM/PM button; 14 h
    // 5 min shows as 14:05.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time.toLocalTime(), QStringLiteral("dd MMM yyyy, HH:mm"));
}

void FollowupListModel::setFollowups(QList<Followup> followups)
{
    // A full reset because the whole list is replaced; views drop their current index and
    // selection.
    beginResetModel();
    followups_ = std::move(followups);
    endResetModel();
}

int FollowupListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: no index has children.
    return parent.isValid() ? 0 : int(followups_.size());
}

QVariant FollowupListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end answer with an empty QVariant.
    if (!index.isValid() || index.row() >= followups_.size())
        return {};
    const Followup& f = followups_[index.row()];
    switch (role) {
    case FollowupIdRole: return f.id;
    case TitleRole: return followupText(f, "title", f.title);
    case CustomerRole: return followupText(f, "customer_name", f.customerName);
    case DateTextRole: return dateTextOf(f);
    case OverdueRole: return overdue(f, clock);
    // The bar colour also depends on the clock, so it is worked out on each call as well.
    case BarColourRole: return FollowupTabs::barColour(f, clock);
    // The status travels as an int; the delegate casts it back to FollowupStatus.
    case StatusRole: return int(f.status);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // The display and accessible text is one comma-joined line, e.g. title, customer, date,
        // "Overdue", "Done"; the customer part appears only when set or marked unreadable.
        QStringList parts{followupText(f, "title", f.title)};
        if (!f.customerName.isEmpty() || UnreadableRows::marks(f, QStringLiteral("customer_name")))
            parts << followupText(f, "customer_name", f.customerName);
        parts << dateTextOf(f);
        if (overdue(f, clock))
            parts << QStringLiteral("Overdue");
        if (f.status == FollowupStatus::completed)
            parts << QStringLiteral("Done");
        else if (f.status == FollowupStatus::cancelled)
            parts << QStringLiteral("Cancelled");
        return parts.join(QStringLiteral(", "));
    }
    default: return {};
    }
}

QSize FollowupCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An unreadable customer gives non-empty placeholder text, so its line is still reserved.
    return {option.rect.width(), rowHeight(!index.data(FollowupListModel::CustomerRole).toString().isEmpty()) + spacing};
}

QRect FollowupCardDelegate::completeButtonRect(const QRect& rowRect)
{
    // The card is the row minus spacing, and the control is centred in it. With a row 94 high at
    // top 0 and right edge 399: card 86, top (86 − 40) / 2 = 23, left 399 − 12 + 4 − 40 = 351.
    const int height = rowRect.height() - spacing;
    return {rowRect.right() - padding + 4 - buttonSize, rowRect.top() + (height - buttonSize) / 2, buttonSize, buttonSize};
}

bool FollowupCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    // Only pending rows draw the control; a click on a done or cancelled row goes to the base
    // class.
    if (event->type() == QEvent::MouseButtonRelease
        && FollowupStatus(index.data(FollowupListModel::StatusRole).toInt()) == FollowupStatus::pending) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && completeButtonRect(option.rect).contains(mouse->position().toPoint())) {
            // Set so that the row-chosen handler can tell this click went to the control.
            controlClick = true;
            emit completeRequested(index);
            // true tells the view the delegate handled the release.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool FollowupCardDelegate::takeControlClick()
{
    // Reads and clears in one step, so only one row click is skipped per control click.
    return std::exchange(controlClick, false);
}

bool FollowupCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    // The tooltip shows only over the control of a pending row; elsewhere the base class answers.
    if (event->type() == QEvent::ToolTip
        && FollowupStatus(index.data(FollowupListModel::StatusRole).toInt()) == FollowupStatus::pending
        && completeButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), QStringLiteral("Mark complete"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void FollowupCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeData& theme = AppTheme::active();
    // The pixel ratio makes icons render sharp on high-density screens.
    const qreal ratio = painter->device()->devicePixelRatioF();
    // save/restore keep the pen, font and hints set below from leaking into other rows.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    CardList::paintCard(painter, option, spacing, theme.colors.primary);

    const auto status = FollowupStatus(index.data(FollowupListModel::StatusRole).toInt());
    const bool overdue = index.data(FollowupListModel::OverdueRole).toBool();
    const QString customer = index.data(FollowupListModel::CustomerRole).toString();
    const int height = rowHeight(!customer.isEmpty());
    const int left = option.rect.left() + padding;
    const int top = option.rect.top();
    const QColor grey = theme.secondaryText;

    // A 6 × 48 bar centred in the card: with height 86 its top is 19 below the row's top.
    const QRectF bar(left, top + (height - 48) / 2.0, 6, 48);
    QPainterPath barShape;
    barShape.addRoundedRect(bar, 3, 3);
    painter->fillPath(barShape, index.data(FollowupListModel::BarColourRole).value<QColor>());

    // The end of the row.
    const QRect end = completeButtonRect(option.rect);
    QFont small = theme.font(TextStyle::BodySmall);
    small.setPixelSize(12);
    // Text stops 8 px before the control; for done or cancelled rows the word's left edge takes
    // its place below.
    int textRight = end.left() - 8;
    if (status == FollowupStatus::pending) {
        painter->drawPixmap(end.center() - QPoint(12, 12),
                            MaterialIcon::pixmap(QStringLiteral("check_circle"), MaterialIcon::Variant::Outlined, 24,
                                                 ToneLabel::shown(doneGreen), ratio));
    } else {
        const bool done = status == FollowupStatus::completed;
        const QString word = done ? QStringLiteral("Done") : QStringLiteral("Cancelled");
        painter->setFont(small);
        painter->setPen(done ? ToneLabel::shown(doneGreen) : cancelledGrey);
        const int width = QFontMetrics(small).horizontalAdvance(word);
        // The word is right-aligned 8 px inside the padding, across the card's full height.
        const QRect wordRect(option.rect.right() - padding - 8 - width, top, width, height);
        painter->drawText(wordRect, Qt::AlignRight | Qt::AlignVCenter, word);
        textRight = wordRect.left() - 8;
    }

    const int textLeft = int(bar.right()) + 12;
    // Clamped at zero so a very narrow row never gets a negative width.
    const int textWidth = std::max(0, textRight - textLeft);
    int y = top + padding;
    QFont titleFont = theme.font(TextStyle::BodyLarge);
    titleFont.setWeight(QFont::DemiBold);
    // Only completed titles are struck out; every row that is not pending is grey.
    titleFont.setStrikeOut(status == FollowupStatus::completed);
    painter->setFont(titleFont);
    painter->setPen(status == FollowupStatus::pending ? theme.colors.onSurface : grey);
    painter->drawText(QRect(textLeft, y, textWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(shownLine(index.data(FollowupListModel::TitleRole).toString()),
                                                         Qt::ElideRight, textWidth));
    // y steps by the same heights rowHeight adds up: 22 for the title, 18 for an optional
    // customer, 4 of gap, then the date line.
    y += 22;
    painter->setFont(small);
    if (!customer.isEmpty()) {
        painter->setPen(grey);
        painter->drawText(QRect(textLeft, y, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(small).elidedText(shownLine(customer), Qt::ElideRight, textWidth));
        y += 18;
    }
    y += 4;
    // An overdue date turns icon and text red and its font bold.
    const QColor dateColour = overdue ? ToneLabel::shown(darkRed) : grey;
    painter->drawPixmap(textLeft, y + 2, MaterialIcon::pixmap(QStringLiteral("schedule"), MaterialIcon::Variant::Outlined,
                                                              13, dateColour, ratio));
    QFont dateFont = small;
    if (overdue)
        dateFont.setWeight(QFont::DemiBold);
    painter->setFont(dateFont);
    painter->setPen(dateColour);
    const QString date = index.data(FollowupListModel::DateTextRole).toString();
    // 13 px of icon plus a 4 px gap.
    const int dateLeft = textLeft + 17;
    const int dateWidth = QFontMetrics(dateFont).horizontalAdvance(date);
    painter->drawText(QRect(dateLeft, y, std::max(0, textRight - dateLeft), 18), Qt::AlignLeft | Qt::AlignVCenter, date);
    if (overdue) {
        QFont tagFont = small;
        tagFont.setPixelSize(10);
        const QString tag = QStringLiteral("Overdue");
        const QRect tagRect(dateLeft + dateWidth + 6, y + 2, QFontMetrics(tagFont).horizontalAdvance(tag) + 10, 14);
        // The tag is drawn only if it fits wholly before textRight; otherwise it is left out and
        // only the red date shows.
        if (tagRect.right() < textRight) {
            QColor veil = darkRed;
            // Alpha 25 of 255 gives a faint red fill behind the red word.
            veil.setAlpha(25);
            QPainterPath tagShape;
            tagShape.addRoundedRect(tagRect, 4, 4);
            painter->fillPath(tagShape, veil);
            painter->setFont(tagFont);
            painter->setPen(ToneLabel::shown(darkRed));
            painter->drawText(tagRect, Qt::AlignCenter, tag);
        }
    }
    painter->restore();
}
