#pragma once

#include "core/state/provider.h"
#include "data/models/staff.h"
#include "data/models/staff_leave.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class AsyncView;
class ProviderScope;
class QScrollArea;
class QVBoxLayout;
class StaffProviders;
class YearSelector;

// A member's year at a glance: the attendance rate with its rating, six counters, the rate bar,
// the approved leave days by type and a row per month. Reads only; the year never passes the
// current one.
class StaffPerformanceScreen : public QWidget {
    Q_OBJECT
public:
    StaffPerformanceScreen(ProviderScope& scope, Staff staff, QWidget* parent = nullptr);
    ~StaffPerformanceScreen() override;

    int year() const { return year_; }
    void setYear(int year);
    YearSelector* yearBand() const { return band; }
    // True once the shown year's attendance and leaves are both loaded.
    bool isShowingReport() const { return reportShown; }

private:
    void followLeaves();
    void redraw();
    QWidget* buildBody(const QList<class StaffAttendance>& attendance, const QList<StaffLeave>& leaves);

    ProviderScope& scope;
    StaffProviders& providers;
    Staff staff;
    int year_ = 0;
    bool reportShown = false;
    YearSelector* band = nullptr;
    AsyncView* area = nullptr;
    Observer attendanceObserver;
    Observer leavesObserver;
};
