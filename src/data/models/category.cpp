/*
 * Reads and writes a `categories` row by positions 0, 1 and 2 of columns(): id, name and creation
 * time.
 */
#include "data/models/category.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"

const QStringList& Category::columns()
{
    static const QStringList names { QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("created_at") };
    return names;
}

Category Category::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Category Category::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    // A braced initialiser runs left to right, so the reads happen in column order; the empty list
    // is replaced below.
    Category c { r.text(0), r.text(1), r.time(2), {} };
    c.unreadableColumns = r.takeUnreadableColumns();
    return c;
}

QVariantMap Category::toMap() const
{
    return RowReader::withEmptyTexts({ { columns()[0], id }, { columns()[1], name }, { columns()[2], TimeText::toIso(createdAt) } });
}
