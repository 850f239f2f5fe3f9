#pragma once

#include "core/utils/clock.h"
#include "data/models/followup.h"
#include "providers/followup_book.h"

#include <QDate>
#include <QFuture>
#include <QTime>
#include <QWidget>
#include <functional>
#include <optional>

class BusyButton;
class Chip;
class CustomerPickerField;
class DateField;
class Navigator;
class ProviderScope;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The form of a new or an existing follow-up ("reminder"). Save hands what was entered to the
// save callback, which stores it and keeps its reminder; the editor closes once that is
// done and otherwise says "Failed to save reminder: <error>", keeping what was entered. A new
// follow-up's id is drawn once, so a retried save stores one row.
class FollowupEditorScreen : public QWidget {
    Q_OBJECT
public:
    using Save = std::function<QFuture<void>(const FollowupEntry&)>;
    using Remove = std::function<QFuture<void>()>;

    FollowupEditorScreen(ProviderScope& scope, Navigator& navigator, std::optional<Followup> existing, Save save,
                         Remove remove = {}, QWidget* parent = nullptr);

    void save();
    void confirmDelete();
    // What Save would hand over now.
    FollowupEntry entry() const;

    bool isSaving() const { return saving; }
    QDate date() const { return date_; }
    QTime time() const { return time_; }
    FollowupPriority priority() const { return priority_; }
    CustomerPickerField* customerField() const { return customer; }
    DateField* dateField() const { return dateField_; }
    QPushButton* timeButton() const { return timeButton_; }
    void pickTime();

    // The time as the button shows it ("9:05 AM").
    static QString timeText(QTime time);

private:
    void setSaving(bool on);
    void showPriority();
    void showTime();

    ProviderScope& scope;
    Navigator& navigator;
    std::optional<Followup> existing;
    Save saveCallback;
    Remove removeCallback;
    Clock clock;
    QString newId;
    QDate date_;
    QTime time_;
    FollowupPriority priority_ = FollowupPriority::medium;
    bool saving = false;

    BusyButton* saveButton = nullptr;
    QLineEdit* title = nullptr;
    QLabel* titleError = nullptr;
    CustomerPickerField* customer = nullptr;
    DateField* dateField_ = nullptr;
    QPushButton* timeButton_ = nullptr;
    QList<Chip*> chips;
    QPlainTextEdit* notes = nullptr;
    QCheckBox* reminder = nullptr;
};
