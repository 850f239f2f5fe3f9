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

Category Category::fromValues(const QVariant* values)
{
    const RowReader r(values, columns());
    return Category { r.text(0), r.text(1), r.time(2) };
}

QVariantMap Category::toMap() const
{
    return RowReader::withEmptyTexts({ { columns()[0], id }, { columns()[1], name }, { columns()[2], TimeText::toIso(createdAt) } });
}
