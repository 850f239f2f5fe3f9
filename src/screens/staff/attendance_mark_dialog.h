#pragma once

#include "data/models/holiday.h"
#include "data/models/staff_attendance.h"
#include "providers/staff_office.h"

#include <QAbstractButton>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
class QTimeEdit;
class QVariantAnimation;

// One status of the mark dialog: a pill in the status colour, filled with a white check and
// label while selected; the change of look takes 150 ms (under the global animation switch).
class AttendanceStatusChip : public QAbstractButton {
    Q_OBJECT
public:
    AttendanceStatusChip(AttendanceStatus status, QWidget* parent = nullptr);

    AttendanceStatus status() const { return status_; }
    // How far the look has turned towards selected, 0 to 1.
    double selection() const { return selection_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animateTo(bool selected);

    AttendanceStatus status_;
    double selection_ = 0;
    QVariantAnimation* turn = nullptr;
};

// "Check In" or "Check Out": the time text or "--:--" and a clock; not typed into, a press
// opens the time dialog.
class AttendanceTimeField : public QAbstractButton {
    Q_OBJECT
public:
    AttendanceTimeField(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label;
};

// The small dialog that picks a time (Qt has no time picker of its own): a QTimeEdit in
// "HH:mm", "Cancel" and "OK".
class AttendanceTimeDialog : public QDialog {
    Q_OBJECT
public:
    AttendanceTimeDialog(const QString& title, const QTime& start, QWidget* parent);
    QTimeEdit* timeEdit() const { return edit; }
    QTime time() const;

private:
    QTimeEdit* edit = nullptr;
};

// Marks one day of a member: the status, check-in and check-out times and a note. "Save" hands
// what was entered to the save callback; the dialog closes when the callback's write succeeded and
// stays open with its values when it failed.
class AttendanceMarkDialog : public QDialog {
    Q_OBJECT
public:
    // Writes the day and settles: ok, or the failure's text.
    using Save = std::function<void(const AttendanceEntry& entry, std::function<void(std::optional<QString> error)> done)>;

    AttendanceMarkDialog(const QString& staffId, const QDate& date, const std::optional<Holiday>& holiday,
                         const std::optional<StaffAttendance>& row, Save save, QWidget* parent);

    AttendanceStatus status() const { return status_; }
    void setStatus(AttendanceStatus status);
    QString checkIn() const { return checkIn_; }
    QString checkOut() const { return checkOut_; }
    QList<AttendanceStatusChip*> chips() const { return chips_; }
    AttendanceTimeField* checkInField() const { return checkInField_; }
    AttendanceTimeField* checkOutField() const { return checkOutField_; }
    QLineEdit* notesField() const { return notes; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    // The time dialog open over this one, if any.
    AttendanceTimeDialog* timeDialog() const { return timePicker; }

    void pickCheckIn();
    void pickCheckOut();
    AttendanceEntry entry() const;
    void save();

private:
    void pickTime(const QString& title, QString& text, AttendanceTimeField* field, int fallbackHour);
    void showTimes();

    QString staffId;
    QDate date;
    Save saveRow;
    AttendanceStatus status_ = AttendanceStatus::present;
    QString checkIn_;
    QString checkOut_;
    QList<AttendanceStatusChip*> chips_;
    AttendanceTimeField* checkInField_ = nullptr;
    AttendanceTimeField* checkOutField_ = nullptr;
    QLineEdit* notes = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPointer<AttendanceTimeDialog> timePicker;
};
