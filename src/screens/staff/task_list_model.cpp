/*
 * Turns a member's task list into a flat table of display rows. For each status, in the order of
 * StaffRecordLabels::taskStatuses, it adds a header row holding the count, one row per matching
 * task and, for any status other than completed, a gap row. Task rows store an index into the
 * copied list, not the task itself. data, flags, rowOf and the header's accessors all read this
 * table, so setTasks rebuilds it inside a model reset before views ask again.
 */
#include "screens/staff/task_list_model.h"

#include "screens/staff/staff_record_labels.h"

TaskListModel::TaskListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void TaskListModel::setTasks(const QList<StaffTask>& list)
{
    beginResetModel();
    tasks = list;
    rows.clear();
    // The whole list is scanned once per status, so tasks keep their loaded order inside a
    // section. For example, tasks [pending, completed, pending], with Pending listed before
    // Completed, give header(Pending, 2), task 0, task 2, gap, header(Completed, 1), task 1.
    for (TaskStatus status : StaffRecordLabels::taskStatuses) {
        QList<int> members;
        for (int i = 0; i < tasks.size(); ++i)
            if (tasks[i].status == status)
                members.append(i);
        // A status with no tasks adds no rows at all, so it gets neither a header nor a gap.
        if (members.isEmpty())
            continue;
        rows.append({ Kind::header, status, -1, int(members.size()) });
        for (int i : members)
            rows.append({ Kind::task, status, i, 0 });
        if (status != TaskStatus::completed)
            rows.append({ Kind::gap, status, -1, 0 });
    }
    endResetModel();
}

int TaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    // The bound on rows.size() turns an index left over from before a reset into an empty value.
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    const Row& row = rows.at(index.row());
    switch (role) {
    case KindRole: return int(row.kind);
    case StatusRole: return int(row.status);
    case CountRole: return row.count;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (row.kind == Kind::header)
            return StaffRecordLabels::label(row.status) + QStringLiteral(", ") + QString::number(row.count);
        if (row.kind == Kind::task) {
            const StaffTask& task = tasks.at(row.task);
            return task.title + QStringLiteral(", ") + StaffRecordLabels::label(task.priority) + QStringLiteral(", ")
                   + StaffRecordLabels::label(task.status);
        }
        // Gap rows have no text for either role.
        return {};
    default: return {};
    }
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex& index) const
{
    // Headers and gaps are neither enabled nor selectable, so only task rows can be clicked or
    // selected.
    if (!index.isValid() || index.row() >= rows.size() || rows.at(index.row()).kind != Kind::task)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int TaskListModel::rowOf(const QString& taskId) const
{
    // This is a linear scan that returns the first task row with that id.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].kind == Kind::task && tasks.at(rows[i].task).id == taskId)
            return i;
    return -1;
}
