#pragma once

#include <QDateTime>
#include <optional>

// The copy the repositories make of a record: on insert with a new id and both times, on
// update with the update time only. Every other field is copied unchanged.
template <class Record, class Id>
Record stampedCopy(const Record& record, const std::optional<Id>& newId,
                   const std::optional<QDateTime>& newCreatedAt, const QDateTime& newUpdatedAt)
{
    Record copy = record;
    if (newId)
        copy.id = *newId;
    if (newCreatedAt)
        copy.createdAt = *newCreatedAt;
    copy.updatedAt = newUpdatedAt;
    return copy;
}
