#pragma once

#include "data/models/holiday.h"
#include "providers/staff_office.h"
#include "screens/staff/staff_write.h"

#include <QDate>
#include <QDialog>
#include <optional>

class AffixLineEdit;
class BusyButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Add Holiday" or "Edit Holiday" for one year: the name (required), a day of that year, whether
// it comes back every year, the extra pay in percent and notes. "Save" hands what was entered to
// the write and stays busy until it settles.
class HolidayFormDialog : public QDialog {
    Q_OBJECT
public:
    HolidayFormDialog(int year, std::optional<Holiday> holiday, RecordWrite<HolidayEntry> write, QWidget* parent);

    // Whether the extra field takes text as it stands: at most three digits, optionally a point
    // and at most two more (empty or "." reads as no extra pay). Anything else is refused at
    // "Save" rather than cut into another percent.
    static bool extraFits(const QString& text);
    static QString extraInvalidMessage();

    QDate date() const { return date_; }
    void setDate(const QDate& day);
    // The calendar over the dialog's year.
    void pickDate();
    HolidayEntry entry() const;
    void submit();
    bool isSaving() const { return saving; }

    QLineEdit* nameField() const { return name; }
    QLabel* nameError() const { return error; }
    QLabel* extraError() const { return extraError_; }
    QPushButton* dateButton() const { return dateField; }
    QCheckBox* recurringSwitch() const { return recurring; }
    AffixLineEdit* extraField() const { return extra; }
    QPlainTextEdit* notesField() const { return notes; }
    BusyButton* saveButton() const { return saveButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    void showDate();
    void setSaving(bool busy);

    int year;
    std::optional<Holiday> existing;
    RecordWrite<HolidayEntry> write;
    QDate date_;
    bool saving = false;
    QLineEdit* name = nullptr;
    QLabel* error = nullptr;
    QLabel* extraError_ = nullptr;
    QPushButton* dateField = nullptr;
    QCheckBox* recurring = nullptr;
    AffixLineEdit* extra = nullptr;
    QPlainTextEdit* notes = nullptr;
    BusyButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
