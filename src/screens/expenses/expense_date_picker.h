#pragma once

#include "ui/kit/calendar_date_dialog.h"

#include <utility>

// The calendar that picks an expense's date.
class ExpenseDatePicker : public CalendarDateDialog {
    Q_OBJECT
public:
    ExpenseDatePicker(const QDate& date, const QDate& today, QWidget* parent);

    // 1 January five years before today's year to today, widened to take in date.
    static std::pair<QDate, QDate> range(const QDate& date, const QDate& today);
};
