/*
 * Shows one member's tasks: a TaskListModel behind a QListView drawn by a TaskDelegate, inside a
 * stack whose page 0 is the empty state and page 1 the list, all wrapped in an AsyncView fed by
 * the member's entry in the staff tasks provider. Each change there runs showTasks, which refills
 * the model and keeps the scroll position. Delegate clicks and list-view keys both lead to toggle
 * or menuFor, whose actions reach updateStatus, showTaskDialog or deleteTask. Every write goes to
 * StaffOffice through settleWrite, and at most one task form is open at a time.
 */
#include "screens/staff/staff_tasks_screen.h"

#include "ui/kit/left_out_note.h"
#include "data/models/unreadable_rows.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/app_menu.h"
#include "ui/kit/async_view.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/top_bar.h"
#include "providers/provider_scope.h"
#include "providers/staff_office.h"
#include "providers/staff_providers.h"
#include "ui/kit/floating_add_button.h"
#include "ui/kit/material_icon.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_record_labels.h"
#include "screens/staff/staff_write.h"
#include "screens/staff/task_delegate.h"
#include "screens/staff/task_form_dialog.h"
#include "screens/staff/task_list_model.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Space ticks the current task, Return or the menu key opens its menu.
class TaskListView : public QListView {
public:
    TaskListView()
    {
        // Room at the bottom so the floating button never covers the last card's menu.
        setViewportMargins(0, 0, 0, FloatingAddButton::endRoom);
    }
    // Both callbacks are assigned by the screen after construction; keyPressEvent calls them
    // without checking, so they must be set before the view receives keys.
    std::function<void(int)> onToggle;
    std::function<void(int, QPoint)> onMenu;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QModelIndex current = currentIndex();
        // Only an enabled current row reacts; with no current row, or a disabled one, keys go to
        // the base class for normal navigation.
        if (current.isValid() && (current.flags() & Qt::ItemIsEnabled)) {
            if (event->key() == Qt::Key_Space) {
                onToggle(current.row());
                return;
            }
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Menu) {
                const QRect row = visualRect(current);
                // The menu opens at the centre of the card's menu area, mapped from viewport
                // coordinates to screen coordinates.
                onMenu(current.row(), viewport()->mapToGlobal(TaskDelegate::menuRect(row).center()));
                return;
            }
        }
        QListView::keyPressEvent(event);
    }
};

} // namespace

StaffTasksScreen::StaffTasksScreen(ProviderScope& scope, Staff member, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , providers(scope.extension<StaffProviders>())
    , office(scope.extension<StaffOffice>())
    , staff(std::move(member))
{
    setObjectName(QStringLiteral("staffTasksScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(staff.name + QStringLiteral(" — Tasks"), this);
    auto* add = StaffLook::barButton(QStringLiteral("addTaskButton"), QStringLiteral("add"), QStringLiteral("Add Task"));
    add->setToolTip(QString()); // this bar's plus goes without a tooltip
    connect(add, &QToolButton::clicked, this, [this] { showTaskDialog(std::nullopt); });
    bar->addAction(add);
    layout->addWidget(bar);
    leftOut = new LeftOutNote(this);
    layout->addWidget(leftOut);

    faces = new QStackedWidget;
    faces->addWidget(buildEmptyState());
    model = new TaskListModel(this);
    // Created without a parent; adding it to the stack below gives it one.
    auto* view = new TaskListView;
    list = view;
    list->setObjectName(QStringLiteral("taskList"));
    list->setAccessibleName(QStringLiteral("Tasks"));
    list->setModel(model);
    // The delegate reads the model directly and is parented to the list, so it is destroyed with
    // it.
    delegate = new TaskDelegate(*model, list);
    list->setItemDelegate(delegate);
    list->setFrameShape(QFrame::NoFrame);
    list->setResizeMode(QListView::Adjust);
    // Card heights differ, so each row is measured on its own.
    list->setUniformItemSizes(false);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With no selection, the current index alone drives the keyboard actions.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setMouseTracking(true);
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->onToggle = [this](int row) { toggle(row); };
    // Uses the same path as the delegate's menuRequested below, so keyboard and mouse build the
    // same menu.
    view->onMenu = [this](int row, QPoint at) { menuFor(model->taskAt(row))->popup(at); };
    connect(delegate, &TaskDelegate::toggleRequested, this, &StaffTasksScreen::toggle);
    connect(delegate, &TaskDelegate::menuRequested, this,
            [this](int row, const QPoint& at) { menuFor(model->taskAt(row))->popup(at); });
    faces->addWidget(list);
    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("tasksArea"));
    layout->addWidget(area, 1);

    addButton = FloatingAddButton::make(QStringLiteral("addTaskFab"), QStringLiteral("Add Task"), this);
    connect(addButton, &QPushButton::clicked, this, [this] { showTaskDialog(std::nullopt); });
    auto* newShortcut = new QShortcut(QKeySequence::New, this);
    newShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(newShortcut, &QShortcut::activated, this, [this] { showTaskDialog(std::nullopt); });

    // Observes only this member's entry, keyed by staff.id; the direct call after this fills the
    // page from the state held now.
    tasksObserver = providers.staffTasksProvider().at(staff.id).observe(this, [this] { showTasks(); });
    showTasks();
}

StaffTasksScreen::~StaffTasksScreen() = default;

QWidget* StaffTasksScreen::buildEmptyState()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tasksEmpty"));
    auto* column = new QVBoxLayout(page);
    column->setSpacing(12);
    column->addStretch(1);
    auto* icon = new QLabel(page);
    MaterialIcon::show(icon, QStringLiteral("task"), MaterialIcon::Variant::Outlined, 64, &ThemeData::secondaryText);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = new QLabel(QStringLiteral("No tasks yet"), page);
    text->setObjectName(QStringLiteral("tasksEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    AppTheme::followSheet(text, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; }").arg(t.secondaryText.name()); });
    column->addWidget(text);
    auto* button = new QPushButton(QStringLiteral("Add Task"), page);
    button->setObjectName(QStringLiteral("addFirstTaskButton"));
    button->setIcon(MaterialIcon::icon(QStringLiteral("add"), MaterialIcon::Variant::Outlined, 20, AppTheme::active().accents.onAccent));
    connect(button, &QPushButton::clicked, this, [this] { showTaskDialog(std::nullopt); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

void StaffTasksScreen::showTasks()
{
    const auto& state = providers.staffTasksProvider().at(staff.id).state();
    if (!area->follow(state))
        return;
    // The scroll value is read before the model is refilled and written back afterwards. For
    // example, a list scrolled to 240 px stays at 240 after one task changes.
    const int scroll = list->verticalScrollBar() ? list->verticalScrollBar()->value() : 0;
    const UnreadableRows::Shown<StaffTask> readable = UnreadableRows::split(*state.value);
    leftOut->setCount(readable.leftOut);
    model->setTasks(readable.rows);
    list->verticalScrollBar()->setValue(scroll);
    // Index 0, the empty state, is shown whenever no readable task is left, even if unreadable
    // rows were counted.
    faces->setCurrentIndex(readable.rows.isEmpty() ? 0 : 1);
}

TaskFormDialog* StaffTasksScreen::taskDialog() const
{
    return dialog;
}

void StaffTasksScreen::showTaskDialog(const std::optional<StaffTask>& task)
{
    // Only one form can be open at a time: while one is open, further requests are ignored.
    if (dialog)
        return;
    const QString staffId = staff.id;
    // The task passed in decides at save time between editing and adding; the captured copy is the
    // task as it was when the form opened.
    auto write = [this, task](const TaskEntry& entry, WriteDone done) {
        settleWrite(this, task ? office.editTask(*task, entry) : office.addTask(entry), QStringLiteral("Save"),
                    std::move(done));
    };
    auto* form = new TaskFormDialog(staffId, task, scope.clock(), write, this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    dialog = form;
    // The form deletes itself on close, and clearing the pointer on finished lets the next request
    // open a new one.
    connect(form, &QDialog::finished, this, [this] { dialog.clear(); });
    form->open();
}

void StaffTasksScreen::toggle(int row)
{
    // Ignores rows outside the model and rows whose kind is not a task, so a stale or non-task
    // index does nothing.
    if (row < 0 || row >= model->rowCount() || model->kindAt(row) != TaskListModel::Kind::task)
        return;
    const StaffTask& task = model->taskAt(row);
    // A completed task goes back to pending; any other status, including in progress, becomes
    // completed.
    updateStatus(task, task.status == TaskStatus::completed ? TaskStatus::pending : TaskStatus::completed);
}

void StaffTasksScreen::updateStatus(const StaffTask& task, TaskStatus status)
{
    settleWrite(this, office.setTaskStatus(task.id, status), QStringLiteral("Status change"));
}

void StaffTasksScreen::deleteTask(const StaffTask& task)
{
    // Only the id is captured for the confirm callback, not a reference into the model.
    const QString id = task.id;
    ConfirmDialog::ask(this, QStringLiteral("Delete Task"), QStringLiteral("Delete \"") + task.title + QStringLiteral("\"?"),
                       QStringLiteral("Delete"), StaffLook::destructive(), [this, id](bool yes) {
                           if (yes)
                               settleWrite(this, office.removeTask(id), QStringLiteral("Delete"));
                       });
}

QMenu* StaffTasksScreen::menuFor(const StaffTask& task)
{
    auto* menu = new AppMenu(this);
    menu->setObjectName(QStringLiteral("taskMenu"));
    // The menu deletes itself once closed; callers only pop it up and never keep it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // These names line up with taskStatuses by index, so both arrays must keep the same order and
    // length.
    const char* names[] = { "markPendingAction", "markInProgressAction", "markCompletedAction" };
    for (size_t i = 0; i < StaffRecordLabels::taskStatuses.size(); ++i) {
        const TaskStatus status = StaffRecordLabels::taskStatuses[i];
        // The task's current status is left out, leaving two mark entries; for example, a pending
        // task gets Mark In Progress and Mark Completed.
        if (status == task.status)
            continue;
        QAction* mark = menu->addAction(StaffRecordLabels::markLabel(status));
        mark->setObjectName(QLatin1String(names[i]));
        // The task is captured by value, so the action acts on the task as it was when the menu
        // was built.
        connect(mark, &QAction::triggered, this, [this, task, status] { updateStatus(task, status); });
    }
    QAction* edit = menu->addAction(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("editTaskAction"));
    connect(edit, &QAction::triggered, this, [this, task] { showTaskDialog(task); });
    QAction* remove = menu->addDestructiveAction(
        QStringLiteral("Delete"),
        MaterialIcon::icon(QStringLiteral("delete"), MaterialIcon::Variant::Outlined, 18, AppMenu::destructiveInk()));
    remove->setObjectName(QStringLiteral("deleteTaskAction"));
    connect(remove, &QAction::triggered, this, [this, task] { deleteTask(task); });
    return menu;
}
