#pragma once

#include <QStyledItemDelegate>

class TaskListModel;

// Paints the rows of the task list: a heading (a bar in the status colour, the title and a count
// badge), a gap, or a task card (round checkbox, title struck through when completed, up to two
// lines of description, the priority badge, the due day and the menu dots). A press on the
// checkbox or the dots asks for the toggle or the menu.
class TaskDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TaskDelegate(const TaskListModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where, inside a task row's rectangle, the checkbox and the menu dots are.
    static QRect checkboxRect(const QRect& row);
    static QRect menuRect(const QRect& row);

signals:
    void toggleRequested(int row);
    void menuRequested(int row, const QPoint& globalPosition);

private:
    const TaskListModel& model;
};
