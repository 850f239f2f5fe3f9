#pragma once

#include "ui/kit/calendar_date_dialog.h"

// The joining-date picker: a calendar from 1 January 2000 to today, widened to hold the date it
// opens on.
class JoiningDateDialog : public CalendarDateDialog {
    Q_OBJECT
public:
    JoiningDateDialog(QDate current, QDate today, QWidget* parent = nullptr);

    // The range a calendar opening on current offers.
    static QDate firstDate(QDate current);
    static QDate lastDate(QDate current, QDate today);
};
