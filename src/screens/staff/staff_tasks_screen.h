#pragma once

#include "core/state/provider.h"
#include "data/models/staff.h"
#include "data/models/staff_task.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class LeftOutNote;
class AsyncView;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;
class StaffOffice;
class StaffProviders;
class ProviderScope;
class TaskDelegate;
class TaskFormDialog;
class TaskListModel;

// A member's tasks by status (Pending, In Progress, Completed), added and edited in the task
// dialog, moved between statuses by the checkbox or the menu, deleted after a question.
class StaffTasksScreen : public QWidget {
    Q_OBJECT
public:
    StaffTasksScreen(ProviderScope& scope, Staff staff, QWidget* parent = nullptr);
    ~StaffTasksScreen() override;

    // None: a new task.
    void showTaskDialog(const std::optional<StaffTask>& task);
    void updateStatus(const StaffTask& task, TaskStatus status);
    // Asks "Delete Task" first.
    void deleteTask(const StaffTask& task);
    // The menu of a task: the other statuses, "Edit", "Delete".
    QMenu* menuFor(const StaffTask& task);

    QListView* listView() const { return list; }
    TaskListModel* listModel() const { return model; }
    TaskFormDialog* taskDialog() const;

private:
    QWidget* buildEmptyState();
    void showTasks();
    void toggle(int row);

    ProviderScope& scope;
    StaffProviders& providers;
    StaffOffice& office;
    Staff staff;
    AsyncView* area = nullptr;
    LeftOutNote* leftOut = nullptr;
    QStackedWidget* faces = nullptr;
    QListView* list = nullptr;
    TaskListModel* model = nullptr;
    TaskDelegate* delegate = nullptr;
    QPushButton* addButton = nullptr;
    QPointer<TaskFormDialog> dialog;
    Observer tasksObserver;
};
