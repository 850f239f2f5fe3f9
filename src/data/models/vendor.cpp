/*
 * Reads and writes vendor rows: the shared party contact columns come first, then logo_path,
 * description and the two times, and the party contact helpers handle those shared fields while
 * this code adds the two vendor texts.
 */
#include "data/models/vendor.h"

#include "data/models/stamped_copy.h"

namespace {

// Positions in columns(): these hold only while partyContactColumns() gives six names ahead of
// logo_path.
const int logoPathColumn = 6;
const int descriptionColumn = 7;

}

const QStringList& Vendor::columns()
{
    static const QStringList names = partyContactColumns()
        + QStringList { QStringLiteral("logo_path"), QStringLiteral("description"), QStringLiteral("created_at"),
                        QStringLiteral("updated_at") };
    return names;
}

Vendor Vendor::fromMap(const QVariantMap& row)
{
    // valuesOf lines the map up in columns() order; with the default Unreadable::fail, a bad value
    // fails the read.
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Vendor Vendor::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    Vendor v;
    readPartyContact(r, columns(), v);
    v.logoPath = r.optionalText(logoPathColumn);
    v.description = r.optionalText(descriptionColumn);
    v.unreadableColumns = r.takeUnreadableColumns();
    return v;
}

QVariantMap Vendor::toMap() const
{
    const QStringList& c = columns();
    QVariantMap row = partyContactRow(*this, c);
    row.insert(c[logoPathColumn], logoPath);
    row.insert(c[descriptionColumn], description);
    return RowReader::withEmptyTexts(row);
}

Vendor Vendor::copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                        const QDateTime& newUpdatedAt) const
{
    return stampedCopy(*this, newId, newCreatedAt, newUpdatedAt);
}
