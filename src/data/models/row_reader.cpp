#include "data/models/row_reader.h"

#include "core/utils/clock.h"
#include "data/database/database_error.h"

#include <QHash>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool isNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

int digits(const QChar* text, int from, int count, bool& ok)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            ok = false;
            return 0;
        }
        value = value * 10 + (c - u'0');
    }
    return value;
}

// Counts the changes of the TZ setting seen on this thread: caches of local times keep the
// count they were made under.
int zoneGeneration()
{
    thread_local std::string zone;
    thread_local int generation = 0;
    const char* setting = std::getenv("TZ");
    const std::string_view now = setting ? setting : "";
    if (generation == 0 || zone != now) {
        zone = now;
        ++generation;
    }
    return generation;
}

// The local offset from UTC in seconds that holds all through the hour, and an hour before and
// after it; none near a clock change, where only the full parser knows the answer.
std::optional<int> steadyOffset(const QDate& date, int hour)
{
    const QDateTime start(date, QTime(hour, 0));
    const int offset = start.offsetFromUtc();
    const qint64 moment = start.toMSecsSinceEpoch();
    for (const qint64 probe : { moment - 3600'000, moment + 3599'999, moment + 7200'000 }) {
        if (QDateTime::fromMSecsSinceEpoch(probe, Qt::LocalTime).offsetFromUtc() != offset)
            return std::nullopt;
    }
    // A local time that does not exist, or one that the hour's start was moved away from.
    if (start.time().hour() != hour || start.date() != date)
        return std::nullopt;
    return offset;
}

// The stored form "yyyy-MM-ddTHH:mm:ss.zzz" (with or without three more digits) as a local time
// of that moment, without asking the system's time zone to convert every row: the offset of
// each hour of the calendar is looked up once (per time zone setting) and the moment built from
// it. Hours near a clock change, and anything else, go through the full parser.
QDateTime parseStoredTime(const QString& text)
{
    const qsizetype size = text.size();
    const QChar* t = text.constData();
    bool ok = (size == 23 || size == 26) && t[4] == u'-' && t[7] == u'-' && t[10] == u'T' && t[13] == u':'
        && t[16] == u':' && t[19] == u'.';
    const int year = ok ? digits(t, 0, 4, ok) : 0;
    const int month = ok ? digits(t, 5, 2, ok) : 0;
    const int day = ok ? digits(t, 8, 2, ok) : 0;
    const int hour = ok ? digits(t, 11, 2, ok) : 0;
    const int minute = ok ? digits(t, 14, 2, ok) : 0;
    const int second = ok ? digits(t, 17, 2, ok) : 0;
    const int msec = ok ? digits(t, 20, 3, ok) : 0;
    if (ok && size == 26)
        digits(t, 23, 3, ok);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!ok || !date.isValid() || !time.isValid())
        return TimeText::fromIso(text);

    // Offsets per hour; absent: near a clock change. A change of the TZ setting starts afresh.
    thread_local QHash<qint64, std::optional<int>> offsets;
    thread_local int offsetsZone = 0;
    if (offsetsZone != zoneGeneration()) {
        offsets.clear();
        offsetsZone = zoneGeneration();
    }
    const qint64 key = (qint64(year) * 10000 + month * 100 + day) * 100 + hour;
    auto found = offsets.constFind(key);
    if (found == offsets.constEnd()) {
        if (offsets.size() > 100000)
            offsets.clear();
        found = offsets.insert(key, steadyOffset(date, hour));
    }
    if (!*found)
        return TimeText::fromIso(text);
    constexpr qint64 unixEpochDay = 2440588; // the Julian day of 1970-01-01
    const qint64 wall = (date.toJulianDay() - unixEpochDay) * 86400'000 + time.msecsSinceStartOfDay();
    return QDateTime::fromMSecsSinceEpoch(wall - qint64(**found) * 1000, Qt::LocalTime);
}

} // namespace

RowReader::RowReader(const QVariant* values, const QStringList& columns)
    : values(values)
    , columns(columns)
{
}

QList<QVariant> RowReader::valuesOf(const QVariantMap& row, const QStringList& columns)
{
    QList<QVariant> result;
    result.reserve(columns.size());
    for (const QString& column : columns)
        result.append(row.value(column));
    return result;
}

QString RowReader::stored(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QVariantMap RowReader::withEmptyTexts(QVariantMap row)
{
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it->typeId() == QMetaType::QString && it->toString().isNull())
            *it = QStringLiteral("");
    }
    return row;
}

bool RowReader::isNull(int column) const
{
    return values[column].isNull();
}

void RowReader::fail(int column, const char* problem) const
{
    throw DatabaseError(QStringLiteral("Column %1 %2").arg(columns.at(column), QLatin1String(problem)));
}

QString RowReader::text(int column) const
{
    const QVariant& value = values[column];
    if (value.isNull())
        fail(column, "is missing or NULL");
    if (value.typeId() != QMetaType::QString)
        fail(column, "does not hold text");
    return value.toString();
}

QString RowReader::optionalText(int column, const QString& fallback) const
{
    const QVariant& value = values[column];
    if (value.isNull())
        return stored(fallback);
    if (value.typeId() != QMetaType::QString)
        fail(column, "does not hold text");
    return value.toString();
}

double RowReader::number(int column) const
{
    const QVariant& value = values[column];
    if (value.isNull())
        fail(column, "is missing or NULL");
    if (!isNumberType(value))
        fail(column, "does not hold a number");
    return value.toDouble();
}

double RowReader::optionalNumber(int column, double fallback) const
{
    const QVariant& value = values[column];
    if (value.isNull())
        return fallback;
    if (!isNumberType(value))
        fail(column, "does not hold a number");
    return value.toDouble();
}

bool RowReader::flag(int column, bool fallback) const
{
    const QVariant& value = values[column];
    if (value.isNull())
        return fallback;
    return isNumberType(value) && value.toDouble() == 1.0;
}

QDateTime RowReader::time(int column) const
{
    const QString stored = text(column);
    // A row's two times are often the same text (a record never changed since it was made).
    thread_local QString lastText;
    thread_local QDateTime lastTime;
    thread_local int lastZone = 0;
    if (stored == lastText && lastZone == zoneGeneration())
        return lastTime;
    const QDateTime parsed = parseStoredTime(stored);
    if (!parsed.isValid())
        fail(column, "does not hold a readable time");
    lastText = stored;
    lastTime = parsed;
    lastZone = zoneGeneration();
    return parsed;
}

std::optional<QDateTime> RowReader::optionalTime(int column) const
{
    const QVariant& value = values[column];
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QDateTime parsed = parseStoredTime(value.toString());
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

QDate RowReader::date(int column) const
{
    const QString stored = text(column);
    QDate parsed = QDate::fromString(stored, Qt::ISODate);
    if (!parsed.isValid())
        parsed = parseStoredTime(stored).date();
    if (!parsed.isValid())
        fail(column, "does not hold a readable date");
    return parsed;
}
