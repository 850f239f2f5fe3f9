/*
 * Sizes and paints the three row kinds TaskListModel reports (header, gap, task), reading each row
 * through kindAt, statusAt, countAt and taskAt. sizeHint and paint derive a task card's height
 * from the same constants and the same clampedLines call, so the drawn content fits the reported
 * height. checkboxRect and menuRect are shared by paint and editorEvent, so the click areas sit
 * where the checkbox and dots are drawn. A mouse release on either area becomes toggleRequested or
 * menuRequested, carrying the row number.
 */
#include "screens/staff/task_delegate.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "core/utils/shown_text.h"
#include "screens/staff/clamped_text.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_record_labels.h"
#include "screens/staff/task_list_model.h"

#include <QAbstractItemView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Horizontal inset of the card inside its row, applied on both sides.
constexpr int sideMargin = 16;
constexpr int cardGap = 4; // above and below each card
constexpr int pad = 12;
constexpr int box = 22;
// Text starts 12 + 22 + 14 = 48 px from the card's left edge, just past the checkbox.
constexpr int textLeft = pad + box + 14;
constexpr int menuWidth = 36;
constexpr int badgeHeight = 20;
constexpr int taskHeaderHeight = 40;
constexpr int gapHeight = 12;

QFont taskTitleFont()
{
    QFont font = AppTheme::active().font(TextStyle::BodyLarge);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont smallFont()
{
    return AppTheme::active().font(TextStyle::BodySmall);
}

QFont badgeFont()
{
    QFont font = AppTheme::active().font(TextStyle::LabelSmall);
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

QRect cardOf(const QRect& row)
{
    return row.adjusted(sideMargin, cardGap, -sideMargin, -cardGap);
}

// The width left for title and description. For a 400 px row: 400 − 32 − 48 − 36 − 12 = 272. The
// floor of 40 keeps the width positive for clampedLines and elidedText in very narrow views.
int textWidth(int rowWidth)
{
    return std::max(40, rowWidth - 2 * sideMargin - textLeft - menuWidth - pad);
}

// Uses the viewport width when the option belongs to an item view, so rows span the visible area.
// Otherwise it falls back to the option's own rectangle.
int viewWidth(const QStyleOptionViewItem& option)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

} // namespace

TaskDelegate::TaskDelegate(const TaskListModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model(model)
{
}

QRect TaskDelegate::checkboxRect(const QRect& row)
{
    // For a row at (0, 0) that is 400 wide, the card starts at (16, 4), so the checkbox box is
    // (28, 16, 22, 22).
    const QRect card = cardOf(row);
    return { card.left() + pad, card.top() + pad, box, box };
}

QRect TaskDelegate::menuRect(const QRect& row)
{
    const QRect card = cardOf(row);
    // QRect::right() is left + width − 1. For a 400 px row the card spans x 16..383, so the dots
    // box is (343, 10, 36, 36).
    return { card.right() - menuWidth - 4, card.top() + 6, menuWidth, menuWidth };
}

QSize TaskDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = viewWidth(option);
    switch (model.kindAt(index.row())) {
    case TaskListModel::Kind::header: return { width, taskHeaderHeight };
    case TaskListModel::Kind::gap: return { width, gapHeight };
    case TaskListModel::Kind::task: break;
    }
    const StaffTask& task = model.taskAt(index.row());
    // The fixed part is 8 + 24 + 6 + 20 = 58 px plus the title font height. Description lines add
    // 4 px plus one line spacing per line, up to two. These are the same y steps paint takes.
    int height = 2 * cardGap + 2 * pad + QFontMetrics(taskTitleFont()).height() + 6 + badgeHeight;
    // sizeHint measures with the viewport width, while paint uses the row's own width. The two
    // line breaks agree when the row spans the viewport.
    const QStringList lines = clampedLines(task.description, smallFont(), textWidth(width), 2);
    if (!lines.isEmpty())
        height += 4 + int(lines.size()) * QFontMetrics(smallFont()).lineSpacing();
    return { width, height };
}

void TaskDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeData& theme = AppTheme::active();
    const int row = index.row();
    // Every one of the three return paths below restores this saved state.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect;
    // A gap row only reserves its 12 px of height; nothing is drawn.
    if (model.kindAt(row) == TaskListModel::Kind::gap) {
        painter->restore();
        return;
    }
    if (model.kindAt(row) == TaskListModel::Kind::header) {
        const TaskStatus status = model.statusAt(row);
        const QColor color = StaffRecordLabels::color(status);
        const int middle = rect.center().y();
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        // A 4×18 bar in the status colour, centred vertically, 16 px from the row's left edge.
        painter->drawRoundedRect(QRectF(rect.left() + sideMargin, middle - 9, 4, 18), 2, 2);
        QFont title = theme.font(TextStyle::TitleSmall);
        title.setBold(true);
        painter->setFont(title);
        painter->setPen(theme.colors.onSurface);
        const QString text = StaffRecordLabels::label(status);
        const int titleLeft = rect.left() + sideMargin + 12;
        // The title's measured advance places the count badge 8 px after the title text.
        const int titleWidth = QFontMetrics(title).horizontalAdvance(text);
        painter->drawText(QRect(titleLeft, rect.top(), titleWidth + 2, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        const QString count = QString::number(model.countAt(row));
        painter->setFont(badgeFont());
        // The badge is as wide as the count text plus 16 (8 px each side) and 20 high. Its corner
        // radius of 10 turns it into a pill.
        const QRectF badge(titleLeft + titleWidth + 8, middle - badgeHeight / 2.0,
                           QFontMetrics(badgeFont()).horizontalAdvance(count) + 16, badgeHeight);
        painter->setPen(Qt::NoPen);
        // The pill is filled with the status colour faded to 0.15, and the count is drawn in the
        // full colour.
        painter->setBrush(StaffLook::faded(color, 0.15));
        painter->drawRoundedRect(badge, badgeHeight / 2.0, badgeHeight / 2.0);
        painter->setPen(color);
        painter->drawText(badge, Qt::AlignCenter, count);
        painter->restore();
        return;
    }

    const StaffTask& task = model.taskAt(row);
    const bool done = task.status == TaskStatus::completed;
    const QRect card = cardOf(rect);
    // A focused card gets a 2 px focus ring; any other card gets a 1 px card border.
    const bool focused = option.state & QStyle::State_HasFocus;
    painter->setPen(QPen(focused ? theme.focusRing : theme.cardBorder, focused ? 2 : 1));
    painter->setBrush(theme.cardFill);
    // The half-pixel inset keeps the border stroke inside the card rectangle.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

    // The round checkbox.
    const QRectF check = checkboxRect(rect);
    const QColor green = StaffRecordLabels::color(TaskStatus::completed);
    painter->setPen(QPen(done ? green : theme.colors.onSurfaceVariant, 2));
    painter->setBrush(done ? QBrush(green) : QBrush(Qt::NoBrush));
    // Insetting by 1 keeps the 2 px circle stroke inside the 22 px box.
    painter->drawEllipse(check.adjusted(1, 1, -1, -1));
    // The 16 px check icon sits 3 px in from the box corner, so it is centred in the 22 px circle.
    if (done)
        painter->drawPixmap(check.topLeft() + QPointF(3, 3),
                            MaterialIcon::pixmap(QStringLiteral("check"), MaterialIcon::Variant::Outlined, box - 6, AppTheme::active().accents.onAccent,
                                                 painter->device()->devicePixelRatioF()));

    const int left = card.left() + textLeft;
    const int width = textWidth(rect.width());
    int y = card.top() + pad;
    QFont title = taskTitleFont();
    title.setStrikeOut(done);
    const QFontMetrics titleMetrics(title);
    painter->setFont(title);
    painter->setPen(done ? AppTheme::active().accents.doneInk : theme.colors.onSurface);
    // A marked title shows UnreadableText::value(); otherwise it shows shownLine(task.title).
    // Either way the text is elided on the right to fit the width.
    painter->drawText(QRect(left, y, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(UnreadableRows::marks(task, QStringLiteral("title")) ? UnreadableText::value() : shownLine(task.title),
                                              Qt::ElideRight, width));
    y += titleMetrics.height();
    // This uses the same call and the two-line limit as sizeHint, so the line count matches the
    // reserved height.
    const QStringList lines = clampedLines(task.description, smallFont(), width, 2);
    if (!lines.isEmpty()) {
        y += 4;
        painter->setFont(smallFont());
        painter->setPen(theme.colors.onSurfaceVariant);
        const int spacing = QFontMetrics(smallFont()).lineSpacing();
        for (const QString& line : lines) {
            painter->drawText(QRect(left, y, width, spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += spacing;
        }
    }
    // This 6 px gap before the priority badge matches the + 6 in sizeHint.
    y += 6;
    const QColor priority = StaffRecordLabels::color(task.priority);
    const QString priorityText = StaffRecordLabels::label(task.priority);
    painter->setFont(badgeFont());
    const QRectF badge(left, y, QFontMetrics(badgeFont()).horizontalAdvance(priorityText) + 16, badgeHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(StaffLook::faded(priority, 0.15));
    painter->drawRoundedRect(badge, badgeHeight / 2.0, badgeHeight / 2.0);
    // The badge ink comes from AppTheme::readableInk, given the priority colour and the faded fill
    // it sits on.
    painter->setPen(AppTheme::readableInk(priority, StaffLook::faded(priority, 0.15)));
    painter->drawText(badge, Qt::AlignCenter, priorityText);
    // With no due date, the calendar icon and date text are both left out.
    if (task.dueDate) {
        // The 14 px icon starts 12 px after the badge and is centred on the badge's midline (the −
        // 7).
        const int iconLeft = int(badge.right()) + 12;
        painter->drawPixmap(iconLeft, int(badge.center().y()) - 7,
                            MaterialIcon::pixmap(QStringLiteral("calendar_today"), MaterialIcon::Variant::Outlined, 14,
                                                 AppTheme::active().accents.doneInk, painter->device()->devicePixelRatioF()));
        painter->setFont(smallFont());
        painter->setPen(theme.secondaryText);
        // The fixed English (United States) locale with "d MMM" gives a day number and a short
        // English month, whatever the system locale. The text starts 18 px after the icon's left
        // edge, in a 120 px box.
        painter->drawText(QRectF(iconLeft + 18, badge.top(), 120, badgeHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          QLocale(QLocale::English, QLocale::UnitedStates).toString(*task.dueDate, QStringLiteral("d MMM")));
    }
    const QRect menu = menuRect(rect);
    // The 24 px dots icon is offset 6 px inside the 36 px menu box, which centres it.
    painter->drawPixmap(menu.left() + 6, menu.top() + 6,
                        MaterialIcon::pixmap(QStringLiteral("more_vert"), MaterialIcon::Variant::Outlined, 24,
                                             theme.colors.onSurfaceVariant, painter->device()->devicePixelRatioF()));
    painter->restore();
}

bool TaskDelegate::editorEvent(QEvent* event, QAbstractItemModel* itemModel, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // Only releases on task rows are handled here. Presses, moves, and every header or gap row go
    // to the base class unchanged.
    if (event->type() == QEvent::MouseButtonRelease && model.kindAt(index.row()) == TaskListModel::Kind::task) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // The hit area is the 22 px box grown by 6 px on each side, making it 34×34.
        if (checkboxRect(option.rect).adjusted(-6, -6, 6, 6).contains(at)) {
            emit toggleRequested(index.row());
            // Returning true marks the event as handled, so the base class does not process the
            // same release.
            return true;
        }
        if (menuRect(option.rect).contains(at)) {
            emit menuRequested(index.row(), mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, itemModel, option, index);
}
