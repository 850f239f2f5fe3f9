#pragma once

#include "core/utils/clock.h"
#include "data/models/followup.h"

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

// The follow-ups of one tab as rows, in the order given; overdue marks read from the clock when
// drawn.
class FollowupListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        FollowupIdRole = Qt::UserRole + 1, TitleRole, CustomerRole, DateTextRole, OverdueRole, BarColourRole,
        StatusRole
    };

    FollowupListModel(Clock clock, QObject* parent = nullptr);

    void setFollowups(QList<Followup> followups);
    const Followup& followupAt(int row) const { return followups_[row]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "dd MMM yyyy, HH:mm".
    static QString dateText(const QDateTime& time);

private:
    Clock clock;
    QList<Followup> followups_;
};

// One follow-up as a card: the priority bar, title, customer and date line (red with "Overdue"
// once late), and at the end the "Mark complete" control, "Done" or "Cancelled".
class FollowupCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the "Mark complete" control of a row drawn in rowRect lies.
    static QRect completeButtonRect(const QRect& rowRect);
    // True once after a click that went to the control, so that the click does not also open the row
    // (the view reports every click on a row).
    bool takeControlClick();

signals:
    void completeRequested(const QModelIndex& index);

private:
    bool controlClick = false;
};
