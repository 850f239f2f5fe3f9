#include "data/models/row_reader.h"

#include "core/utils/clock.h"
#include "core/utils/money.h"
#include "data/database/database_error.h"
#include "data/database/sqlite_rows.h"

#include <QHash>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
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

template <typename Char>
int digits(const Char* text, int from, int count, bool& ok)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = char16_t(text[i]);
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

// The local offset that holds all through the day, from an hour before it to two hours after it;
// none on a day with a clock change. Probed every three hours: clock changes are months apart.
std::optional<int> steadyDay(const QDate& date)
{
    const QDateTime start(date, QTime(0, 0));
    if (start.date() != date || start.time() != QTime(0, 0))
        return std::nullopt;
    const int offset = start.offsetFromUtc();
    const qint64 moment = start.toMSecsSinceEpoch();
    for (int hours = -1; hours <= 26; hours += 3) {
        if (QDateTime::fromMSecsSinceEpoch(moment + hours * 3600'000LL, Qt::LocalTime).offsetFromUtc() != offset)
            return std::nullopt;
    }
    return offset;
}

// The steady offsets of the calendar looked up once per TZ setting: by day, and by hour on the
// days of a clock change: thirty years of rows are eleven thousand days, not a quarter million hours.
class SteadyOffsets {
public:
    std::optional<int> at(const QDate& date, int hour)
    {
        const int setting = zoneGeneration();
        if (setting != zone) {
            days = Cache {};
            hours = Cache {};
            zone = setting;
            lastDay = std::numeric_limits<qint64>::min();
        }
        const qint64 day = date.toJulianDay();
        if (day != lastDay) { // rows come in time order: mostly the day of the row before
            lastDay = day;
            lastDayOffset = days.find(day, [&] { return steadyDay(date); });
        }
        if (lastDayOffset)
            return lastDayOffset;
        return hours.find(day * 24 + hour, [&] { return steadyOffset(date, hour); });
    }

private:
    struct Cache {
        QHash<qint64, std::optional<int>> offsets;
        template <typename Compute>
        std::optional<int> find(qint64 key, const Compute& compute)
        {
            auto found = offsets.constFind(key);
            if (found == offsets.constEnd()) {
                if (offsets.size() > 100000)
                    offsets.clear();
                found = offsets.insert(key, compute());
            }
            return *found;
        }
    };
    Cache days, hours;
    int zone = 0;
    qint64 lastDay = std::numeric_limits<qint64>::min();
    std::optional<int> lastDayOffset;
};

// The stored form "yyyy-MM-ddTHH:mm:ss.zzz" (with or without three more digits) as a local time
// of that moment, without asking the system's time zone to convert every row: the offset of
// each day of the calendar is looked up once (per time zone setting) and the moment built from
// it. Hours near a clock change, and anything else, go through the full parser.
// `t` holds `size` UTF-16 or UTF-8 units; `whole` gives the text for the full parser.
template <typename Char, typename Whole>
QDateTime parseStoredTime(const Char* t, qsizetype size, const Whole& whole)
{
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
        return TimeText::fromIso(whole());

    thread_local SteadyOffsets offsets;
    const std::optional<int> offset = offsets.at(date, hour);
    if (!offset)
        return TimeText::fromIso(whole());
    constexpr qint64 unixEpochDay = 2440588; // the Julian day of 1970-01-01
    const qint64 wall = (date.toJulianDay() - unixEpochDay) * 86400'000 + time.msecsSinceStartOfDay();
    return QDateTime::fromMSecsSinceEpoch(wall - qint64(*offset) * 1000, Qt::LocalTime);
}

QDateTime parseStoredTime(const QString& text)
{
    return parseStoredTime(reinterpret_cast<const char16_t*>(text.constData()), text.size(), [&] { return text; });
}

QDateTime parseStoredTime(QByteArrayView stored)
{
    return parseStoredTime(stored.data(), stored.size(), [&] { return QString::fromUtf8(stored); });
}

// A time read on this thread and the stored form it was read from.
struct RecentTime {
    std::string key;
    QDateTime time;
    int zone = 0;
};

// The last two times read on a thread, the latest first: a row's creation time is often shared
// by many rows (the products of one import) while each has its own time of change, and making a
// local time asks the system for its zone each time.
template <typename Parse>
QDateTime cachedTime(RecentTime (&recent)[2], QByteArrayView key, const Parse& parse)
{
    const int zone = zoneGeneration();
    const std::string_view wanted(key.data(), std::size_t(key.size()));
    for (RecentTime& held : recent) {
        if (held.zone == zone && std::string_view(held.key) == wanted) {
            if (&held != &recent[0])
                std::swap(recent[0], recent[1]);
            return recent[0].time;
        }
    }
    const QDateTime parsed = parse();
    if (parsed.isValid()) {
        std::swap(recent[0], recent[1]);
        recent[0].key.assign(key.data(), std::size_t(key.size()));
        recent[0].time = parsed;
        recent[0].zone = zone;
    }
    return parsed;
}

} // namespace

RowReader::RowReader(const QVariant* values, const QStringList& columns, Unreadable unreadable)
    : values(values)
    , columns(columns)
    , mode(unreadable)
{
}

RowReader::RowReader(SqliteRows& rows, const QStringList& columns, UnreadableTimes unreadableTimes)
    : rows(&rows)
    , columns(columns)
    , unreadableTimes(unreadableTimes)
{
}

RowReader::RowReader(SqliteRows& rows, const QStringList& columns, Unreadable unreadable)
    : rows(&rows)
    , columns(columns)
    , mode(unreadable)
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
    return text.isNull() ? QStringLiteral("") : withoutControls(text);
}

QVariantMap RowReader::withEmptyTexts(QVariantMap row)
{
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it->typeId() == QMetaType::QString)
            *it = stored(it->toString());
    }
    return row;
}

QString RowReader::withoutControls(const QString& text)
{
    // A pasted NUL or escape shows as a box wherever the text is drawn or printed; a line break
    // and a tab are the only control characters a text means to hold.
    const auto unwanted = [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\n' && c != u'\t';
    };
    if (std::none_of(text.begin(), text.end(), unwanted))
        return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // a Windows line end keeps its line break
        if (c == u'\r')
            kept += u'\n';
        else if (!unwanted(c))
            kept += c;
    }
    return kept;
}

RowReader::Kind RowReader::kind(int column) const
{
    if (rows) {
        switch (rows->type(column)) {
        case SQLITE_NULL:
            return Kind::null;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return Kind::number;
        case SQLITE_TEXT:
            return Kind::text;
        default:
            return Kind::other;
        }
    }
    const QVariant& value = values[column];
    if (value.isNull())
        return Kind::null;
    if (value.typeId() == QMetaType::QString)
        return Kind::text;
    return isNumberType(value) ? Kind::number : Kind::other;
}

double RowReader::numberAt(int column) const
{
    return rows ? rows->number(column) : values[column].toDouble();
}

QString RowReader::textAt(int column) const
{
    return rows ? rows->text(column) : values[column].toString();
}

bool RowReader::isNull(int column) const
{
    return kind(column) == Kind::null;
}

void RowReader::fail(int column, const char* problem) const
{
    throw DatabaseError(QStringLiteral("Column %1 %2").arg(columns.at(column), QLatin1String(problem)));
}

void RowReader::unreadable(int column, const char* problem) const
{
    if (mode == Unreadable::fail)
        fail(column, problem);
    unreadable_.append(columns.at(column));
}

bool RowReader::isReadable(double value, Least least)
{
    // SQLite keeps 1e400 as infinity, which fails the bound as NaN does.
    if (!(std::abs(value) <= Money::maxAmount))
        return false;
    switch (least) {
    case Least::any: return true;
    case Least::zero: return value >= 0.0;
    case Least::aboveZero: return value > 0.0;
    }
    return false;
}

QString RowReader::text(int column) const
{
    const Kind k = kind(column);
    if (k == Kind::null) {
        unreadable(column, "is missing or NULL");
        return QStringLiteral("");
    }
    if (k != Kind::text) {
        unreadable(column, "does not hold text");
        return QStringLiteral("");
    }
    return textAt(column);
}

QString RowReader::optionalText(int column, const QString& fallback) const
{
    const Kind k = kind(column);
    if (k == Kind::null)
        return stored(fallback);
    if (k != Kind::text) {
        unreadable(column, "does not hold text");
        return stored(fallback);
    }
    return textAt(column);
}

QString RowReader::looseText(int column) const
{
    return kind(column) == Kind::text ? textAt(column) : QString();
}

double RowReader::number(int column, Least least) const
{
    const Kind k = kind(column);
    if (k == Kind::null) {
        unreadable(column, "is missing or NULL");
        return 0.0;
    }
    if (k != Kind::number) {
        unreadable(column, "does not hold a number");
        return 0.0;
    }
    const double value = numberAt(column);
    if (!isReadable(value, least)) {
        unreadable(column, std::isfinite(value) ? "does not hold a number its column can hold" : "does not hold a finite number");
        return 0.0;
    }
    return value;
}

double RowReader::optionalNumber(int column, double fallback, Least least) const
{
    const Kind k = kind(column);
    if (k == Kind::null)
        return fallback;
    if (k != Kind::number) {
        unreadable(column, "does not hold a number");
        return fallback;
    }
    const double value = numberAt(column);
    if (!isReadable(value, least)) {
        unreadable(column, std::isfinite(value) ? "does not hold a number its column can hold" : "does not hold a finite number");
        return fallback;
    }
    return value;
}

double RowReader::stored(int column, std::span<const StoredNumber> rules) const
{
    const QString& name = columns.at(column);
    for (const StoredNumber& rule : rules) {
        if (QLatin1String(rule.column.data(), qsizetype(rule.column.size())) == name)
            return rule.optional ? optionalNumber(column, 0.0, rule.least) : number(column, rule.least);
    }
    return number(column);
}

bool RowReader::readsAll(std::span<const StoredNumber> rules, const QStringList& marked)
{
    return std::none_of(rules.begin(), rules.end(), [&](const StoredNumber& rule) {
        return marked.contains(QLatin1String(rule.column.data(), qsizetype(rule.column.size())));
    });
}

void RowReader::markFallback(int column) const
{
    // A value text() already marked (NULL) is marked once.
    if (mode == Unreadable::mark && !unreadable_.contains(columns.at(column)))
        unreadable_.append(columns.at(column));
}

bool RowReader::flag(int column, bool fallback) const
{
    const Kind k = kind(column);
    if (k == Kind::null)
        return fallback;
    return k == Kind::number && numberAt(column) == 1.0;
}

bool RowReader::storedFlag(int column, bool fallback) const
{
    const Kind k = kind(column);
    if (k == Kind::null)
        return fallback;
    if (k != Kind::number || (numberAt(column) != 0.0 && numberAt(column) != 1.0)) {
        unreadable(column, "does not hold 0 or 1");
        return fallback;
    }
    return numberAt(column) == 1.0;
}

QDateTime RowReader::time(int column) const
{
    const Kind k = kind(column);
    const bool lenient = unreadableTimes == UnreadableTimes::readAsInvalid;
    if (k != Kind::text && lenient)
        return {};
    if (k == Kind::null) {
        unreadable(column, "is missing or NULL");
        return {};
    }
    if (k != Kind::text) {
        unreadable(column, "does not hold text");
        return {};
    }
    // A row's two times are often the same text (a record never changed since it was made), or
    // one of them the one of the row before.
    thread_local RecentTime lastStored[2], lastText[2];
    QDateTime parsed;
    if (rows) {
        const QByteArrayView stored = rows->bytes(column);
        parsed = cachedTime(lastStored, stored, [&] { return parseStoredTime(stored); });
    } else {
        const QString text = values[column].toString();
        const QByteArrayView units(reinterpret_cast<const char*>(text.constData()), text.size() * 2);
        parsed = cachedTime(lastText, units, [&] { return parseStoredTime(text); });
    }
    if (!parsed.isValid() && !lenient)
        unreadable(column, "does not hold a readable time");
    return parsed;
}

std::optional<QDateTime> RowReader::optionalTime(int column) const
{
    if (kind(column) != Kind::text)
        return std::nullopt;
    const QDateTime parsed = rows ? parseStoredTime(rows->bytes(column)) : parseStoredTime(values[column].toString());
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

QDate RowReader::date(int column) const
{
    if (kind(column) != Kind::text) {
        text(column); // fails or marks the way a text does
        return {};
    }
    const QString stored = textAt(column);
    QDate parsed = QDate::fromString(stored, Qt::ISODate);
    if (!parsed.isValid())
        parsed = parseStoredTime(stored).date();
    if (!parsed.isValid())
        unreadable(column, "does not hold a readable date");
    return parsed;
}
