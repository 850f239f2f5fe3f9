#pragma once

#include "core/state/loaded_provider.h"
#include "data/models/holiday.h"
#include "data/models/staff.h"
#include "data/models/staff_attendance.h"
#include "screens/staff/attendance_month.h"

#include <QAbstractButton>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <array>

class AsyncView;
class LeftOutNote;
class AttendanceMarkDialog;
class MonthSelector;
class Navigator;
class ProviderScope;
class QLabel;
class QScrollArea;
class StaffProviders;

// One day of the attendance grid: its number and mark on the status tint, today's blue border,
// future days grey and inert; the day's holiday in its tooltip.
class AttendanceDayCell : public QAbstractButton {
    Q_OBJECT
public:
    AttendanceDayCell(const AttendanceMonth::Cell& cell, QWidget* parent = nullptr);
    const AttendanceMonth::Cell& cell() const { return day; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AttendanceMonth::Cell day;
};

// One count of the month: the number over its letter, in the status colour.
class AttendanceCountChip : public QWidget {
    Q_OBJECT
public:
    AttendanceCountChip(AttendanceStatus status, QWidget* parent = nullptr);
    void setCount(int count);
    int count() const { return count_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AttendanceStatus status;
    int count_ = 0;
};

// A member's month of attendance: the month bar (never past the current month), the month's
// counts per status, and the grid of days under the weekday initials, holidays marked. A day
// up to today opens the mark dialog; its save writes the day's one row and reloads the grid.
class StaffAttendanceScreen : public QWidget {
    Q_OBJECT
public:
    StaffAttendanceScreen(ProviderScope& scope, Navigator& navigator, Staff staff, QWidget* parent = nullptr);
    ~StaffAttendanceScreen() override;

    int year() const { return year_; }
    int month() const { return month_; }
    void prevMonth();
    void nextMonth();
    // Reads the day's row, then opens the mark dialog.
    void markAttendance(const QDate& date, const std::optional<Holiday>& holiday);

    QList<AttendanceDayCell*> dayCells() const;
    // The empty cells before day 1.
    int blankCells() const { return blanks; }
    std::array<int, 5> shownCounts() const;
    AttendanceMarkDialog* markDialog() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildMonthView();
    void showMonth(const QDate& month);
    void followMonth();
    void followHolidays();
    LoadedProvider<QList<StaffAttendance>>& monthRows();
    void redraw();
    void placeCells();
    QDate today() const;

    ProviderScope& scope;
    Navigator& navigator;
    StaffProviders& providers;
    Staff staff;
    int year_ = 0;
    int month_ = 0;
    int blanks = 0;

    AsyncView* area = nullptr;
    MonthSelector* monthBar = nullptr;
    QList<AttendanceCountChip*> countChips;
    QScrollArea* gridScroll = nullptr;
    LeftOutNote* leftOut = nullptr;
    QWidget* grid = nullptr;
    QList<QWidget*> headerCells;
    QList<AttendanceDayCell*> cells;
    QPointer<AttendanceMarkDialog> dialog;
    bool opening = false;
    Observer rowsObserver;
    Observer holidaysObserver;
};
