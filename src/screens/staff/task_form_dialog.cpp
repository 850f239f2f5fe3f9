/*
 * Builds the add or edit form for one member's task from an optional existing StaffTask. The
 * dialog keeps its own priority_ and due state: the chips' checked states follow setPriority, and
 * the due button's text follows showDue. On Save, entry() assembles a TaskEntry and passes it to
 * the write callback. The callback's reply decides the outcome: no error accepts the dialog, while
 * an error leaves it open with its values and allows another save.
 */
#include "screens/staff/task_form_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/calendar_date_dialog.h"
#include "ui/kit/chip.h"
#include "ui/kit/dialog_frame.h"
#include "ui/kit/unreadable_marks.h"
#include "ui/kit/visible_lines.h"
#include "ui/kit/material_icon.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_record_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TaskFormDialog::TaskFormDialog(const QString& staffId, std::optional<StaffTask> task, Clock clock,
                               RecordWrite<TaskEntry> write, QWidget* parent)
    : QDialog(parent)
    , staffId(staffId)
    , existing(std::move(task))
    , clock(std::move(clock))
    , write(std::move(write))
{
    setObjectName(QStringLiteral("taskFormDialog"));
    // Whether existing holds a task picks the heading here and the Save or Add label below.
    const QString heading = existing ? QStringLiteral("Edit Task") : QStringLiteral("Add Task");
    setWindowTitle(heading);
    // With no existing task, priority_ and due keep the values they were initialised with.
    if (existing) {
        priority_ = existing->priority;
        due = existing->dueDate;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* headingLabel = new QLabel(heading, this);
    headingLabel->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    column->addWidget(headingLabel);

    title = new QLineEdit(existing ? existing->title : QString(), this);
    title->setObjectName(QStringLiteral("taskTitleField"));
    title->setAccessibleName(QStringLiteral("Task Title"));
    title->setPlaceholderText(QStringLiteral("Task Title *"));
    column->addWidget(title);
    description = new QPlainTextEdit(existing ? existing->description : QString(), this);
    description->setObjectName(QStringLiteral("taskDescriptionField"));
    description->setAccessibleName(QStringLiteral("Description"));
    description->setPlaceholderText(QStringLiteral("Description"));
    // Tab moves focus on to the next widget instead of typing a tab character into the
    // description.
    description->setTabChangesFocus(true);
    keepVisibleLines(description, 2);
    column->addWidget(description);

    auto* priorityLabel = new QLabel(QStringLiteral("Priority"), this);
    priorityLabel->setStyleSheet(QStringLiteral("QLabel { font-weight: 600; }"));
    column->addWidget(priorityLabel);
    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(8);
    // Chips are created in StaffRecordLabels::taskPriorities order. Index i in chips matches index
    // i there, which both setPriority and the exclusiveChips callback rely on.
    for (TaskPriority entry : StaffRecordLabels::taskPriorities) {
        auto* chip = new Chip(StaffRecordLabels::label(entry), toText(entry) + QStringLiteral("PriorityChip"), this);
        const QColor color = StaffRecordLabels::color(entry);
        const QColor fill = StaffLook::faded(color, 0.25);
        // A checked chip is filled with the colour faded to 0.25, written as rgba with a
        // fractional alpha. Its text and border use the full colour.
        chip->setStyleSheet(QStringLiteral("QPushButton:checked { background-color: rgba(%1, %2, %3, %4); color: %5;"
                                           " border-color: %5; }")
                                .arg(fill.red())
                                .arg(fill.green())
                                .arg(fill.blue())
                                .arg(fill.alphaF())
                                .arg(color.name()));
        chipRow->addWidget(chip);
        chips.append(chip);
    }
    // exclusiveChips reports the clicked chip's index, which is mapped back to a priority through
    // the same list.
    exclusiveChips(this, { chips.begin(), chips.end() },
                   [this](int i) { setPriority(StaffRecordLabels::taskPriorities[size_t(i)]); });
    chipRow->addStretch(1);
    column->addLayout(chipRow);

    dueField = new QPushButton(this);
    dueField->setObjectName(QStringLiteral("taskDueButton"));
    dueField->setProperty("variant", "text");
    dueField->setIcon(MaterialIcon::icon(QStringLiteral("calendar_today"), MaterialIcon::Variant::Outlined, 18, &ThemeData::primaryInk));
    connect(dueField, &QPushButton::clicked, this, &TaskFormDialog::pickDueDate);
    column->addWidget(dueField, 0, Qt::AlignLeft);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelTaskButton"));
    cancelButton_->setProperty("variant", "text");
    saveButton_ = new QPushButton(existing ? QStringLiteral("Save") : QStringLiteral("Add"), this);
    saveButton_->setObjectName(QStringLiteral("saveTaskButton"));
    actions->addWidget(cancelButton_);
    actions->addWidget(saveButton_);
    column->addLayout(actions);
    DialogFrame::scrollBody(this);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton_, &QPushButton::clicked, this, &TaskFormDialog::save);
    setMinimumWidth(420);
    // Both calls come after the chips and dueField exist, since setPriority checks the chips and
    // showDue writes dueField's text.
    setPriority(priority_);
    showDue();
    // A task read with values that could not be read opens with those fields empty and marked.
    if (existing)
        UnreadableMarks::show(existing->unreadableColumns, { { QStringLiteral("title"), title, nullptr },
                                                             { QStringLiteral("description"), description, nullptr } });
    title->setFocus();
}

void TaskFormDialog::setPriority(TaskPriority priority)
{
    priority_ = priority;
    // Exactly one chip ends up checked when the priority is in the list, and none when it is not.
    for (int i = 0; i < chips.size(); ++i)
        chips[i]->setChecked(StaffRecordLabels::taskPriorities[size_t(i)] == priority);
}

void TaskFormDialog::setDueDate(const QDate& day)
{
    due = day;
    showDue();
}

void TaskFormDialog::showDue()
{
    // The "d MMM yyyy" pattern in a fixed English (United States) locale gives a day number, a
    // short English month and a four-digit year after "Due: ".
    dueField->setText(due ? QStringLiteral("Due: ")
                                + QLocale(QLocale::English, QLocale::UnitedStates).toString(*due, QStringLiteral("d MMM yyyy"))
                          : QStringLiteral("No due date"));
    // The accessible name is copied from the text, so it always describes the current due date.
    dueField->setAccessibleName(dueField->text());
}

void TaskFormDialog::pickDueDate()
{
    // "Today" comes from the injected clock, converted to local time. It is the earliest day the
    // picker allows and its starting day when no due date is set.
    const QDate today = clock().toLocalTime().date();
    // The picker's callback goes through setDueDate, so the button text refreshes as soon as a day
    // is chosen.
    CalendarDateDialog::pick(this, QStringLiteral("Due Date"), QStringLiteral("taskDue"), { today, QDate(2100, 1, 1) },
                             due.value_or(today), [this](QDate day) { setDueDate(day); });
}

TaskEntry TaskFormDialog::entry() const
{
    // Title and description are copied as typed, without trimming. Trimming is only used in save's
    // emptiness check.
    TaskEntry entry;
    entry.staffId = staffId;
    entry.title = title->text();
    entry.description = description->toPlainText();
    entry.priority = priority_;
    entry.dueDate = due;
    return entry;
}

void TaskFormDialog::save()
{
    // The saving flag stops a second write while one is pending. A blank or whitespace-only title
    // returns without any message.
    if (saving || title->text().trimmed().isEmpty())
        return;
    saving = true;
    // If the dialog is deleted before the write settles, the reply does nothing.
    QPointer<TaskFormDialog> self(this);
    write(entry(), [self](std::optional<QString> error) {
        if (!self)
            return;
        // The flag is cleared on both outcomes, so a failed save can be retried. Only a reply
        // without an error closes the dialog.
        self->saving = false;
        if (!error)
            self->accept();
    });
}
