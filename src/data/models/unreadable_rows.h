#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a list makes of the records a marking reader gave it (see Unreadable): a record keeps
// the columns it could not read in unreadableColumns. A record whose id could not be read can be
// neither opened nor written back, so lists leave it out and say how many they left out.
namespace UnreadableRows {

template <class Record>
bool marks(const Record& record, const QString& column)
{
    return record.unreadableColumns.contains(column);
}

template <class Record>
bool isMarked(const Record& record)
{
    return !record.unreadableColumns.isEmpty();
}

// Whether a list can show the record: its id was read.
template <class Record>
bool canShow(const Record& record)
{
    return !marks(record, QStringLiteral("id"));
}

template <class Record>
struct Shown {
    QList<Record> rows;
    int leftOut = 0;
};

// The records shown and the number left out; canShowRow decides (by default: the id was read).
template <class Record, class CanShow>
Shown<Record> split(const QList<Record>& records, const CanShow& canShowRow)
{
    Shown<Record> shown;
    shown.rows.reserve(records.size());
    for (const Record& record : records) {
        if (canShowRow(record))
            shown.rows.append(record);
        else
            ++shown.leftOut;
    }
    return shown;
}

template <class Record>
Shown<Record> split(const QList<Record>& records)
{
    return split(records, [](const Record& record) { return canShow(record); });
}

} // namespace UnreadableRows
