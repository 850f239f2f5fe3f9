#pragma once

#include <QDateTime>
#include <algorithm>
#include <functional>

// "Now" for everything that stamps or compares times. Code that depends on the current
// time takes a Clock so tests can pin it.
using Clock = std::function<QDateTime()>;

inline Clock systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

namespace TimeText {

// Local ISO-8601 text with milliseconds and no offset: "2026-12-15T09:56:39.123".
inline QString toIso(const QDateTime& local)
{
    return local.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

inline QString nowIso(const Clock& clock = systemClock())
{
    return toIso(clock());
}

// Pure dates are stored as year-month-day text.
inline QString toDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The local wall time as a moment, the same on every call: in the hour that a clock change
// repeats, the first of the two (the system's own choice there depends on earlier calls);
// invalid for a wall time that the clock skips.
inline QDateTime localTime(const QDate& date, const QTime& time)
{
    constexpr qint64 unixEpochDay = 2440588; // the Julian day of 1970-01-01
    constexpr qint64 hour = 3600'000;
    const qint64 wall = (date.toJulianDay() - unixEpochDay) * 24 * hour + time.msecsSinceStartOfDay();
    const auto offsetAt = [](qint64 moment) {
        return qint64(QDateTime::fromMSecsSinceEpoch(moment, Qt::LocalTime).offsetFromUtc()) * 1000;
    };
    // Offsets lie within a day of the wall time and clock changes are months apart: the
    // offsets 16 hours before and after are the only candidates.
    const qint64 before = offsetAt(wall - 16 * hour);
    const qint64 after = offsetAt(wall + 16 * hour);
    const bool beforeFits = offsetAt(wall - before) == before;
    const bool afterFits = offsetAt(wall - after) == after;
    if (!beforeFits && !afterFits)
        return {};
    const qint64 offset = beforeFits && afterFits ? std::max(before, after) : (beforeFits ? before : after);
    return QDateTime::fromMSecsSinceEpoch(wall - offset, Qt::LocalTime);
}

// Reads stored ISO text, with or without milliseconds or an offset; invalid when unreadable.
// Text without an offset is local time (see localTime()).
inline QDateTime fromIso(const QString& text)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return parsed;
    return parsed.timeSpec() == Qt::LocalTime ? localTime(parsed.date(), parsed.time()) : parsed.toLocalTime();
}

} // namespace TimeText
