#pragma once

#include <QDate>
#include <QDialog>
#include <utility>

class QCalendarWidget;

// The calendar that picks an expense's date.
class ExpenseDatePicker : public QDialog {
    Q_OBJECT
public:
    ExpenseDatePicker(const QDate& date, const QDate& today, QWidget* parent);

    // 1 January five years before today's year to today, widened to take in date (a calendar
    // moves a date outside its range to the range's edge).
    static std::pair<QDate, QDate> range(const QDate& date, const QDate& today);

    QDate selectedDate() const;
    QCalendarWidget* calendar() const { return calendar_; }

private:
    QCalendarWidget* calendar_ = nullptr;
};
