#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

// Picks a first and a last day between two bounds. OK stays disabled while the last day lies
// before the first; Cancel and Escape leave the range untouched.
class DateRangeDialog : public QDialog {
    Q_OBJECT
public:
    DateRangeDialog(QDate first, QDate last, QDate minimum, QDate maximum, QWidget* parent = nullptr);

    QDate firstDay() const;
    QDate lastDay() const;
    QCalendarWidget* firstCalendar() const { return firstPicker; }
    QCalendarWidget* lastCalendar() const { return lastPicker; }
    QPushButton* okButton() const { return ok; }

private:
    void updateOk();

    QCalendarWidget* firstPicker = nullptr;
    QCalendarWidget* lastPicker = nullptr;
    QPushButton* ok = nullptr;
};
