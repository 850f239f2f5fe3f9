#include "data/models/row_reader.h"

#include "core/utils/clock.h"
#include "data/database/database_error.h"

#include <QHash>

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

// The stored form "yyyy-MM-ddTHH:mm:ss.zzz" (with or without three more digits) without asking
// the system's time zone for every row: the local offset is looked up once per hour of the
// calendar, unless that hour holds a clock change. Anything else goes through the full parser.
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

    thread_local QHash<qint64, int> offsets; // local offset from UTC per hour; absent: a clock change
    const qint64 key = (qint64(year) * 10000 + month * 100 + day) * 100 + hour;
    auto found = offsets.constFind(key);
    if (found == offsets.constEnd()) {
        const int first = QDateTime(date, QTime(hour, 0)).offsetFromUtc();
        const int last = QDateTime(date, QTime(hour, 59, 59, 999)).offsetFromUtc();
        if (first != last)
            return TimeText::fromIso(text);
        if (offsets.size() > 100000)
            offsets.clear();
        found = offsets.insert(key, first);
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, *found);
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
    const QDateTime parsed = parseStoredTime(stored);
    if (!parsed.isValid())
        fail(column, "does not hold a readable time");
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
