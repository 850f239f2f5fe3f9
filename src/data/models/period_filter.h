#pragma once

#include "core/utils/clock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The periods of the dashboard and the reports, in the order their chips list them.
enum class PeriodFilter { today, thisWeek, thisMonth, thisYear, allTime, custom };

// A half-open range of local times: start <= t < end.
struct DateRange {
    QDateTime start;
    QDateTime end;

    bool operator==(const DateRange&) const = default;
};

const QList<PeriodFilter>& allPeriodFilters();
// "Today", "This Week", "This Month", "This Year", "All Time", "Custom".
QString label(PeriodFilter period);
// The period's range at the clock's "now": it starts at midnight of today, of this week's Monday,
// of the first of the month or of 1 January, and ends at the midnight that begins tomorrow.
// allTime and custom have no range (the figures then cover all time).
std::optional<DateRange> dateRange(PeriodFilter period, const Clock& clock = systemClock());
