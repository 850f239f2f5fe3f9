#include "data/models/vendor.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"

const QStringList& Vendor::columns()
{
    static const QStringList names { QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("phone"),
                                     QStringLiteral("email"), QStringLiteral("address"),
                                     QStringLiteral("gst_number"), QStringLiteral("logo_path"),
                                     QStringLiteral("description"), QStringLiteral("created_at"),
                                     QStringLiteral("updated_at") };
    return names;
}

Vendor Vendor::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Vendor Vendor::fromValues(const QVariant* values)
{
    const RowReader r(values, columns());
    Vendor v;
    v.id = r.text(0);
    v.name = r.text(1);
    v.phone = r.optionalText(2);
    v.email = r.optionalText(3);
    v.address = r.optionalText(4);
    v.gstNumber = r.optionalText(5);
    v.logoPath = r.optionalText(6);
    v.description = r.optionalText(7);
    v.createdAt = r.time(8);
    v.updatedAt = r.time(9);
    return v;
}

QVariantMap Vendor::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({ { c[0], id },       { c[1], name },     { c[2], phone },
             { c[3], email },    { c[4], address },  { c[5], gstNumber },
             { c[6], logoPath }, { c[7], description },
             { c[8], TimeText::toIso(createdAt) }, { c[9], TimeText::toIso(updatedAt) } });
}

Vendor Vendor::copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                        const QDateTime& newUpdatedAt) const
{
    Vendor copy = *this;
    if (newId)
        copy.id = *newId;
    if (newCreatedAt)
        copy.createdAt = *newCreatedAt;
    copy.updatedAt = newUpdatedAt;
    return copy;
}
