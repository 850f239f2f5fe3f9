#pragma once

#include "ui/kit/period_band.h"

// The holiday screen's year band: both ways always open, no bound.
class HolidayYearBand : public PeriodBand {
    Q_OBJECT
public:
    HolidayYearBand(int year, QWidget* parent = nullptr);
    void setYear(int year);

signals:
    void yearRequested(int year);

private:
    int shown = 0;
};
