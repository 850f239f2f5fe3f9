// A member's tasks: the sections and their counts, the checkbox and the menu, the task dialog
// and deleting, against the stored rows.
#include "staff_fixture.h"

#include "ui/kit/async_view.h"
#include "ui/kit/calendar_date_dialog.h"
#include "ui/kit/chip.h"
#include "ui/kit/top_bar.h"
#include "data/repositories/staff_task_repository.h"
#include "screens/staff/staff_tasks_screen.h"
#include "screens/staff/task_delegate.h"
#include "screens/staff/task_form_dialog.h"
#include "screens/staff/task_list_model.h"
#include "support/control_checks.h"
#include "support/floating_button_checks.h"
#include "support/scope_internals.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The tests store tasks directly for one member, open the page, and read it back through the list
// model as plain strings. They act through the delegate's checkbox, the per-task menu and the task
// dialog.
class StaffTasksTest : public StaffFixture {
protected:
    void SetUp() override { member = addStaff("Asha"); }

    // Completed tasks get a completion time one hour before the clock. The stored task is
    // returned, so tests can compare its id later.
    StaffTask store(const QString& title, TaskStatus status = TaskStatus::pending)
    {
        StaffTask task;
        task.staffId = member.id;
        task.title = title;
        task.status = status;
        if (status == TaskStatus::completed)
            task.completedAt = clock.now().addSecs(-3600);
        StaffTaskRepository& repository = internals(staff()).staffTaskRepository();
        clock.advance(60'000); // newest first needs distinct creation times
        // Returns what insertOn gives back from inside the synchronous run.
        return database.helper().runSync([&](QSqlDatabase& db) { return repository.insertOn(db, task); });
    }

    StaffTasksScreen* open()
    {
        screen = new StaffTasksScreen(*scope, member);
        push(screen);
        // Content is reached even with no tasks, since the empty text is shown inside that state.
        EXPECT_TRUE(waitUntil([&] { return screen->findChild<AsyncView*>("tasksArea")->state() == AsyncView::State::Content; }));
        // Lets queued events run after the load, so the model and view are up to date before
        // checks.
        QCoreApplication::processEvents();
        return screen;
    }

    // The list as text: "# Pending 2", then the titles, a gap as "-".
    QStringList shown()
    {
        QStringList rows;
        TaskListModel* model = screen->listModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            switch (model->kindAt(row)) {
            case TaskListModel::Kind::header:
                // Only the part before the first comma of the header text is kept, followed by the
                // model's count for that header.
                rows << QString("# %1 %2").arg(model->index(row).data().toString().section(',', 0, 0)).arg(model->countAt(row));
                break;
            case TaskListModel::Kind::task: rows << model->taskAt(row).title; break;
            case TaskListModel::Kind::gap: rows << "-"; break;
            }
        }
        return rows;
    }

    // Clicks the delegate's checkbox for the titled task.
    void clickCheckbox(const QString& title)
    {
        const int row = screen->listModel()->rowOf(storedId(title));
        // On failure this returns from the helper only; the test then goes on.
        ASSERT_GE(row, 0);
        QListView* list = screen->listView();
        // The row is scrolled into view first, so its visual rect is on screen and the click lands
        // in the viewport.
        list->scrollTo(screen->listModel()->index(row));
        const QRect rect = list->visualRect(screen->listModel()->index(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, TaskDelegate::checkboxRect(rect).center());
    }

    QString storedId(const QString& title)
    {
        // Takes the id of the first row with that title, or an empty string when none exists.
        return rows("SELECT id FROM staff_tasks WHERE title = ?", { title }).value(0).value("id").toString();
    }

    QVariantMap stored(const QString& title)
    {
        // Returns the whole stored row as a map, or an empty map when the title is not found.
        return rows("SELECT * FROM staff_tasks WHERE title = ?", { title }).value(0);
    }

    TaskFormDialog* openDialog()
    {
        QTest::mouseClick(screen->findChild<QToolButton*>("addTaskButton"), Qt::LeftButton);
        TaskFormDialog* dialog = nullptr;
        // Polls the screen for its dialog. The result stays nullptr if none appears, which callers
        // assert on.
        waitUntil([&] { return (dialog = screen->taskDialog()) != nullptr; });
        return dialog;
    }

    void trigger(const QString& title, const char* action)
    {
        const int row = screen->listModel()->rowOf(storedId(title));
        ASSERT_GE(row, 0);
        // The menu is built for the task in the model at that row, not taken from a click.
        QMenu* menu = screen->menuFor(screen->listModel()->taskAt(row));
        QAction* entry = menu->findChild<QAction*>(action);
        ASSERT_NE(entry, nullptr) << action;
        entry->trigger();
        // The menu is closed so that it does not stay open into later steps.
        menu->close();
    }

    Staff member;
    StaffTasksScreen* screen = nullptr;
};

} // namespace

TEST_F(StaffTasksTest, SectionsInStatusOrderWithTheirCounts)
{
    // Stored in the order Count stock, Clean shelves, Call supplier, Order bags, each a minute
    // apart.
    store("Count stock");
    store("Clean shelves", TaskStatus::completed);
    store("Call supplier", TaskStatus::inProgress);
    store("Order bags");
    open();
    EXPECT_EQ(screen->findChild<TopBar*>()->title(), "Asha — Tasks");
    // Pending lists Order bags before Count stock because newer tasks come first. Sections run
    // pending, in progress, completed, and the completed section ends without a gap.
    EXPECT_EQ(shown(), QStringList({ "# Pending 2", "Order bags", "Count stock", "-", "# In Progress 1", "Call supplier", "-",
                                     "# Completed 1", "Clean shelves" }));

    // The menu offers the other statuses, then Edit and Delete.
    QMenu* menu = screen->menuFor(screen->listModel()->taskAt(screen->listModel()->rowOf(storedId("Call supplier"))));
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->text();
    // The current status, In Progress, is not offered.
    EXPECT_EQ(entries, QStringList({ "Mark Pending", "Mark Completed", "Edit", "Delete" }));
    menu->close();
    EXPECT_TRUE(controlsWithoutAccessibleName(screen).isEmpty()) << controlsWithoutAccessibleName(screen).join("; ").toStdString();

    // Everything completed: only that section.
    for (const char* title : { "Order bags", "Count stock", "Call supplier" })
        trigger(title, "markCompletedAction");
    // All four are completed, so only the completed header leads the list.
    ASSERT_TRUE(waitUntil([&] { return shown().value(0) == "# Completed 4"; }));
    // One header plus four tasks, with no gap row.
    EXPECT_EQ(shown().size(), 5);
}

TEST_F(StaffTasksTest, CheckboxCompletesAndUntickingMakesPending)
{
    store("Call supplier", TaskStatus::inProgress);
    store("Clean shelves", TaskStatus::completed);
    open();
    // Ticking an in-progress task completes it and sets completed_at.
    clickCheckbox("Call supplier");
    ASSERT_TRUE(waitUntil([&] { return stored("Call supplier")["status"] == "completed"; }));
    EXPECT_FALSE(stored("Call supplier")["completed_at"].toString().isEmpty());

    // Unticking a completed task makes it pending and clears completed_at.
    clickCheckbox("Clean shelves");
    ASSERT_TRUE(waitUntil([&] { return stored("Clean shelves")["status"] == "pending"; }));
    EXPECT_TRUE(stored("Clean shelves")["completed_at"].toString().isEmpty());
    // The stored row changes before the list reloads, so the test waits for the list separately.
    ASSERT_TRUE(waitUntil([&] { return shown().value(0) == "# Pending 1"; }));
    // The two tasks have swapped sections.
    EXPECT_EQ(shown(), QStringList({ "# Pending 1", "Clean shelves", "-", "# Completed 1", "Call supplier" }));

    // Space on the current task ticks it too.
    QListView* list = screen->listView();
    list->setFocus();
    // Space acts on the current index, so focus and the current row are set first.
    list->setCurrentIndex(screen->listModel()->index(screen->listModel()->rowOf(storedId("Clean shelves"))));
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return stored("Clean shelves")["status"] == "completed"; }));
}

TEST_F(StaffTasksTest, NewTaskIsStoredOnceTrimmedWithItsChoices)
{
    open();
    // With no tasks, the empty text shows.
    EXPECT_TRUE(screen->findChild<QLabel*>("tasksEmptyText")->isVisible());
    TaskFormDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Add Task");
    EXPECT_EQ(dialog->saveButton()->text(), "Add");
    // A new task defaults to medium priority with no due date.
    EXPECT_EQ(dialog->priority(), TaskPriority::medium);
    EXPECT_EQ(dialog->dueButton()->text(), "No due date");

    // A title of blanks: nothing happens.
    dialog->titleField()->setText("   ");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->taskDialog(), dialog);
    EXPECT_TRUE(rows("SELECT id FROM staff_tasks").isEmpty());

    // Leading and trailing spaces must be trimmed when the task is stored.
    dialog->titleField()->setText("  Count stock ");
    dialog->descriptionField()->setPlainText(" Aisle 3 ");
    QTest::mouseClick(dialog->findChild<Chip*>("highPriorityChip"), Qt::LeftButton);
    EXPECT_EQ(dialog->priority(), TaskPriority::high);
    QTest::mouseClick(dialog->dueButton(), Qt::LeftButton);
    auto* calendar = modal<CalendarDateDialog>();
    ASSERT_NE(calendar, nullptr);
    // The earliest pickable date is the fixed clock's day, 14 Mar 2025, and the latest is 1 Jan
    // 2100.
    EXPECT_EQ(calendar->calendar()->minimumDate(), QDate(2025, 3, 14));
    EXPECT_EQ(calendar->calendar()->maximumDate(), QDate(2100, 1, 1));
    calendar->calendar()->setSelectedDate(QDate(2025, 3, 20));
    QTest::mouseClick(calendar->okButton(), Qt::LeftButton);
    // The chosen date reaches the button text as "Due: 20 Mar 2025".
    ASSERT_TRUE(waitUntil([&] { return dialog->dueButton()->text() == "Due: 20 Mar 2025"; }));

    // A double click stores one task.
    QTest::mouseDClick(dialog->saveButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->taskDialog() == nullptr; }));
    // Unlike the completed section in the first test, the pending section is followed by a gap row
    // even when it is the only section.
    ASSERT_TRUE(waitUntil([&] { return shown() == QStringList({ "# Pending 1", "Count stock", "-" }); }));
    const auto all = rows("SELECT title, description, status, priority, due_date, completed_at FROM staff_tasks");
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0]["title"], "Count stock");
    EXPECT_EQ(all[0]["description"], "Aisle 3");
    EXPECT_EQ(all[0]["status"], "pending");
    EXPECT_EQ(all[0]["priority"], "high");
    // The due date is stored as an ISO date.
    EXPECT_EQ(all[0]["due_date"], "2025-03-20");
}

TEST_F(StaffTasksTest, EditingKeepsStatusAndCompletionTime)
{
    // The returned task keeps the id that the edited row must still have.
    const StaffTask done = store("Clean shelves", TaskStatus::completed);
    open();
    const QVariantMap before = stored("Clean shelves");
    trigger("Clean shelves", "editTaskAction");
    TaskFormDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = screen->taskDialog()) != nullptr; }));
    EXPECT_EQ(dialog->windowTitle(), "Edit Task");
    EXPECT_EQ(dialog->saveButton()->text(), "Save");
    EXPECT_EQ(dialog->titleField()->text(), "Clean shelves");
    dialog->titleField()->setText("Clean all shelves");
    // Priority is set on the dialog directly rather than through a chip.
    dialog->setPriority(TaskPriority::low);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return screen->taskDialog() == nullptr; }));
    const QVariantMap after = stored("Clean all shelves");
    // Same id, so editing updates the row in place rather than adding a new one.
    EXPECT_EQ(after["id"], done.id);
    EXPECT_EQ(after["status"], "completed");
    EXPECT_EQ(after["completed_at"], before["completed_at"]);
    EXPECT_EQ(after["created_at"], before["created_at"]);
    EXPECT_EQ(after["priority"], "low");
    // No due date was set, so the column may be null or an empty string.
    EXPECT_TRUE(after["due_date"].isNull() || after["due_date"].toString().isEmpty());
}

TEST_F(StaffTasksTest, DeleteAsksAndTheEmptyStateReturns)
{
    store("Count stock");
    open();
    // The first pass declines and the second confirms; the task is still there after the decline,
    // so the same title is found both times.
    for (bool yes : { false, true }) {
        trigger("Count stock", "deleteTaskAction");
        auto* question = modal<ConfirmDialog>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->windowTitle(), "Delete Task");
        EXPECT_EQ(question->text(), "Delete \"Count stock\"?");
        QTest::mouseClick(yes ? question->confirmButton() : question->cancelButton(), Qt::LeftButton);
        // Waits for the dialog to close, so the next modal lookup does not find a stale dialog.
        ASSERT_TRUE(waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    }
    // Deleting the last task brings back the empty text.
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QLabel*>("tasksEmptyText")->isVisible(); }));
    EXPECT_TRUE(rows("SELECT id FROM staff_tasks").isEmpty());
}

TEST_F(StaffTasksTest, FailuresAreShownAndTheDialogStaysOpen)
{
    store("Count stock");
    open();
    TaskFormDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->titleField()->setText("Order bags");
    // The table is dropped after the dialog opens, so only the save fails.
    rows("DROP TABLE staff_tasks");
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return messageText(screen).startsWith("Save failed: "); }));
    // After a failed save the dialog stays open, no longer saving, with its text kept.
    EXPECT_EQ(screen->taskDialog(), dialog);
    EXPECT_FALSE(dialog->isSaving());
    EXPECT_EQ(dialog->titleField()->text(), "Order bags");
    dialog->reject();
    // Row 0 is the "Pending" header, so row 1 is the one stored task.
    const StaffTask task = screen->listModel()->taskAt(1);
    // Calls the status change directly to reach its failure message.
    screen->updateStatus(task, TaskStatus::completed);
    ASSERT_TRUE(waitUntil([&] { return messageText(screen).startsWith("Status change failed: "); }));
}

TEST_F(StaffTasksTest, TheLastTaskScrollsClearOfTheFloatingAddButton)
{
    // Twelve tasks are enough to make the list scroll at the size set below.
    for (int i = 0; i < 12; ++i)
        store(QString("Task %1").arg(i));
    open();
    navigator.resize(951, 600); // the page beside the rail in the smallest window
    // Waits until the list overflows, since the check below means something only when the list can
    // scroll.
    ASSERT_TRUE(waitUntil([&] { return screen->listView()->verticalScrollBar()->maximum() > 0; }));
    // With the list scrolled to the end, the last row must not lie under the floating add button.
    EXPECT_TRUE(lastRowClearOf(screen->listView(), screen->findChild<QPushButton*>("addTaskFab")));
}
