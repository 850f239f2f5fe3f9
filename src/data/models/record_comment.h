#pragma once

#include "core/utils/clock.h"
#include "data/models/row_reader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>

// A dated comment on a parent record; Parent names the column that holds the parent's id
// (AmcComment, FollowupComment). Comments are never changed once stored.
template <class Parent>
struct RecordComment {
    QString id;
    QString parentId;
    QString comment;
    QDateTime createdAt;
    // The stored columns a list could not read from this row (empty for a whole comment).
    QStringList unreadableColumns;

    static const QStringList& columns()
    {
        static const QStringList names { QStringLiteral("id"), QLatin1String(Parent::idColumn),
                                         QStringLiteral("comment"), QStringLiteral("created_at") };
        return names;
    }

    static RecordComment fromMap(const QVariantMap& row)
    {
        return fromValues(RowReader::valuesOf(row, columns()).constData());
    }

    static RecordComment fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail)
    {
        const RowReader r(values, columns(), unreadable);
        RecordComment c { r.text(0), r.text(1), r.optionalText(2), r.time(3), {} };
        c.unreadableColumns = r.takeUnreadableColumns();
        return c;
    }

    QVariantMap toMap() const
    {
        const QStringList& c = columns();
        return RowReader::withEmptyTexts(
            { { c[0], id }, { c[1], parentId }, { c[2], comment }, { c[3], TimeText::toIso(createdAt) } });
    }

    // A new UUID and the current time.
    static RecordComment create(const QString& comment, const QString& parentId, const Clock& clock = systemClock())
    {
        return RecordComment { QUuid::createUuid().toString(QUuid::WithoutBraces), parentId, comment, clock(), {} };
    }

    bool operator==(const RecordComment&) const = default;
};
