#pragma once

#include <QDialog>
#include <QTime>
#include <functional>

class QTimeEdit;

// A time of day in a small dialog: a time field (hours, minutes, AM or PM) with "Cancel" and
// "OK"; Enter picks it.
class TimePickDialog : public QDialog {
    Q_OBJECT
public:
    TimePickDialog(QTime time, QWidget* parent = nullptr);

    // Opens over parent without waiting; picked runs with the time on OK while parent exists.
    static TimePickDialog* pick(QWidget* parent, QTime time, std::function<void(QTime)> picked);

    QTime time() const;
    QTimeEdit* field() const { return field_; }

private:
    QTimeEdit* field_ = nullptr;
};
