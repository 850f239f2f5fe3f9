#include "data/models/row_reader.h"

#include "core/utils/clock.h"
#include "data/database/database_error.h"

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
    const QDateTime parsed = TimeText::fromIso(stored);
    if (!parsed.isValid())
        fail(column, "does not hold a readable time");
    return parsed;
}
