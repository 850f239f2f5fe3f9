#pragma once

#include "core/utils/clock.h"
#include "data/models/staff_task.h"
#include "providers/staff_office.h"
#include "screens/staff/staff_write.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <optional>

class Chip;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Add Task" or "Edit Task": title, description, priority chips and a due day from today on.
// "Add"/"Save" with a title of blanks does nothing; while a save runs further presses are
// ignored, so a double click stores one task.
class TaskFormDialog : public QDialog {
    Q_OBJECT
public:
    // Hands write what was entered: for a new task of the member, or for the given task.
    TaskFormDialog(const QString& staffId, std::optional<StaffTask> task, Clock clock, RecordWrite<TaskEntry> write,
                   QWidget* parent);

    TaskPriority priority() const { return priority_; }
    void setPriority(TaskPriority priority);
    std::optional<QDate> dueDate() const { return due; }
    void setDueDate(const QDate& day);
    // The calendar from today to 1 January 2100 (widened to hold a past due day).
    void pickDueDate();
    TaskEntry entry() const;
    void save();
    bool isSaving() const { return saving; }

    QLineEdit* titleField() const { return title; }
    QPlainTextEdit* descriptionField() const { return description; }
    QPushButton* dueButton() const { return dueField; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QList<Chip*> priorityChips() const { return chips; }

private:
    void showDue();

    QString staffId;
    std::optional<StaffTask> existing;
    Clock clock;
    RecordWrite<TaskEntry> write;
    TaskPriority priority_ = TaskPriority::medium;
    std::optional<QDate> due;
    bool saving = false;
    QLineEdit* title = nullptr;
    QPlainTextEdit* description = nullptr;
    QList<Chip*> chips;
    QPushButton* dueField = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
