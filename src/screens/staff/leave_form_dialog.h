#pragma once

#include "core/utils/clock.h"
#include "data/models/staff.h"
#include "data/models/staff_leave.h"
#include "providers/staff_office.h"
#include "screens/staff/staff_write.h"

#include <QDate>
#include <QDialog>

class BusyButton;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Add Leave Request": the type, the first and last day (both counted; the last never before the
// first) and a reason. "Submit" hands what was entered to the write; while it runs both buttons
// take no press.
class LeaveFormDialog : public QDialog {
    Q_OBJECT
public:
    LeaveFormDialog(const Staff& staff, Clock clock, RecordWrite<LeaveEntry> write, QWidget* parent);

    QDate fromDate() const { return from; }
    QDate toDate() const { return to; }
    void setFrom(const QDate& day);
    void setTo(const QDate& day);
    // The calendars: From within last year to next year, To from From to the end of next year.
    void pickFrom();
    void pickTo();
    // What "Submit" hands over: the member, the type, both days and the reason as typed.
    LeaveEntry entry() const;
    void submit();
    bool isSaving() const { return saving; }

    QComboBox* typeBox() const { return type; }
    QPlainTextEdit* reasonField() const { return reason; }
    QPushButton* fromButton() const { return fromField; }
    QPushButton* toButton() const { return toField; }
    QLabel* daysLabel() const { return days; }
    BusyButton* submitButton() const { return submitButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

private:
    void showDays();
    void setSaving(bool busy);

    Staff staff;
    Clock clock;
    RecordWrite<LeaveEntry> write;
    QDate from;
    QDate to;
    bool saving = false;
    QComboBox* type = nullptr;
    QPushButton* fromField = nullptr;
    QPushButton* toField = nullptr;
    QLabel* days = nullptr;
    QPlainTextEdit* reason = nullptr;
    BusyButton* submitButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
