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

// A range picked as days (each bound at some time of its day) as the days it covers: from the
// midnight that begins its first day to the midnight that ends its last. A last day before the
// first gives an empty range.
DateRange wholeDays(const DateRange& picked);

// The range the reports use: for custom the picked days (none picked: no range, all time), for
// the other periods their dateRange().
std::optional<DateRange> reportRange(PeriodFilter period, const std::optional<DateRange>& customDays,
                                     const Clock& clock = systemClock());
