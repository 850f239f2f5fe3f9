#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

// The joining-date picker: a calendar from 1 January 2000 to today, widened to hold the date it
// opens on (a calendar moves a date outside its range to the edge without a word).
class JoiningDateDialog : public QDialog {
    Q_OBJECT
public:
    JoiningDateDialog(QDate current, QDate today, QWidget* parent = nullptr);

    // The range a calendar opening on current offers.
    static QDate firstDate(QDate current);
    static QDate lastDate(QDate current, QDate today);

    QDate selectedDate() const;
    QCalendarWidget* calendar() const { return calendar_; }

private:
    QCalendarWidget* calendar_ = nullptr;
};
