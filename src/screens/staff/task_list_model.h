#pragma once

#include "data/models/staff_task.h"

#include <QAbstractListModel>
#include <QList>

// A member's tasks in sections: Pending, In Progress and Completed, each shown only when it has
// tasks, its heading with the count, then its tasks in the loaded order (newest first); a gap
// row follows the first two sections.
class TaskListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { header, task, gap };
    enum Role { KindRole = Qt::UserRole + 1, StatusRole, CountRole };

    explicit TaskListModel(QObject* parent = nullptr);

    void setTasks(const QList<StaffTask>& tasks);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Kind kindAt(int row) const { return rows.at(row).kind; }
    // The task of a task row.
    const StaffTask& taskAt(int row) const { return tasks.at(rows.at(row).task); }
    TaskStatus statusAt(int row) const { return rows.at(row).status; }
    int countAt(int row) const { return rows.at(row).count; }
    // The row of a task id; -1 when none.
    int rowOf(const QString& taskId) const;

private:
    struct Row {
        Kind kind;
        TaskStatus status;
        int task = -1; // index into tasks
        int count = 0; // a heading's number of tasks
    };
    QList<StaffTask> tasks;
    QList<Row> rows;
};
