#include "data/models/customer.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"

const QStringList& Customer::columns()
{
    static const QStringList names { QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("phone"),
                                     QStringLiteral("email"), QStringLiteral("address"),
                                     QStringLiteral("gst_number"), QStringLiteral("created_at"),
                                     QStringLiteral("updated_at") };
    return names;
}

Customer Customer::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Customer Customer::fromValues(const QVariant* values)
{
    const RowReader r(values, columns());
    Customer c;
    c.id = r.text(0);
    c.name = r.text(1);
    c.phone = r.optionalText(2);
    c.email = r.optionalText(3);
    c.address = r.optionalText(4);
    c.gstNumber = r.optionalText(5);
    c.createdAt = r.time(6);
    c.updatedAt = r.time(7);
    return c;
}

QVariantMap Customer::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({ { c[0], id },      { c[1], name },      { c[2], phone },
             { c[3], email },   { c[4], address },   { c[5], gstNumber },
             { c[6], TimeText::toIso(createdAt) }, { c[7], TimeText::toIso(updatedAt) } });
}

Customer Customer::copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                            const QDateTime& newUpdatedAt) const
{
    Customer copy = *this;
    if (newId)
        copy.id = *newId;
    if (newCreatedAt)
        copy.createdAt = *newCreatedAt;
    copy.updatedAt = newUpdatedAt;
    return copy;
}
