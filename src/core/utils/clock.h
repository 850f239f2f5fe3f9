#pragma once

#include <QDateTime>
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

// Reads stored ISO text, with or without milliseconds or an offset; invalid when unreadable.
inline QDateTime fromIso(const QString& text)
{
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed.isValid() ? parsed.toLocalTime() : parsed;
}

} // namespace TimeText
