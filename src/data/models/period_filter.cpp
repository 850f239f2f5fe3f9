/*
 * Gives the period chips their labels and turns a period into the half-open range of local times
 * the figures cover. dateRange works from the clock's local date, and wholeDays widens picked
 * bounds to full days. reportRange picks between the two.
 */
#include "data/models/period_filter.h"

const QList<PeriodFilter>& allPeriodFilters()
{
    static const QList<PeriodFilter> periods { PeriodFilter::today, PeriodFilter::thisWeek,
                                               PeriodFilter::thisMonth, PeriodFilter::thisYear,
                                               PeriodFilter::allTime, PeriodFilter::custom };
    return periods;
}

QString label(PeriodFilter period)
{
    switch (period) {
    case PeriodFilter::today: return QStringLiteral("Today");
    case PeriodFilter::thisWeek: return QStringLiteral("This Week");
    case PeriodFilter::thisMonth: return QStringLiteral("This Month");
    case PeriodFilter::thisYear: return QStringLiteral("This Year");
    case PeriodFilter::allTime: return QStringLiteral("All Time");
    case PeriodFilter::custom: return QStringLiteral("Custom");
    }
    // A value outside the enumeration gets an empty label.
    return {};
}

std::optional<DateRange> dateRange(PeriodFilter period, const Clock& clock)
{
    // The clock's reading is converted to local time first, so "today" is the local calendar day.
    const QDate today = clock().toLocalTime().date();
    QDate first;
    switch (period) {
    case PeriodFilter::today:
        first = today;
        break;
    case PeriodFilter::thisWeek:
        // dayOfWeek runs from 1 for Monday to 7 for Sunday. On a Thursday (4) this steps back 3
        // days; on a Sunday (7) it steps back 6.
        first = today.addDays(1 - today.dayOfWeek()); // Monday is 1
        break;
    case PeriodFilter::thisMonth:
        first = QDate(today.year(), today.month(), 1);
        break;
    case PeriodFilter::thisYear:
        first = QDate(today.year(), 1, 1);
        break;
    case PeriodFilter::allTime:
    case PeriodFilter::custom:
        return std::nullopt;
    }
    // Ending at tomorrow's midnight keeps all of today inside start <= t < end.
    return DateRange { first.startOfDay(), today.addDays(1).startOfDay() };
}

DateRange wholeDays(const DateRange& picked)
{
    // Bounds on day 3 at 15:00 and day 5 at 09:00 give a range from midnight starting day 3 to
    // midnight starting day 6.
    return DateRange { picked.start.toLocalTime().date().startOfDay(),
                       picked.end.toLocalTime().date().addDays(1).startOfDay() };
}

std::optional<DateRange> reportRange(PeriodFilter period, const std::optional<DateRange>& customDays,
                                     const Clock& clock)
{
    if (period != PeriodFilter::custom)
        return dateRange(period, clock);
    if (!customDays)
        return std::nullopt;
    return wholeDays(*customDays);
}
