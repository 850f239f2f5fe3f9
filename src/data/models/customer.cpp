/*
 * Builds Customer rows from the contact columns shared with PartyContact plus two time stamps, and
 * leaves reading and writing those columns to readPartyContact and partyContactRow.
 */
#include "data/models/customer.h"

#include "data/models/stamped_copy.h"

const QStringList& Customer::columns()
{
    // The two stamps follow the shared contact columns, so their positions depend on that list's
    // length.
    static const QStringList names = partyContactColumns()
        + QStringList { QStringLiteral("created_at"), QStringLiteral("updated_at") };
    return names;
}

Customer Customer::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

Customer Customer::fromValues(const QVariant* values, Unreadable unreadable)
{
    const RowReader r(values, columns(), unreadable);
    Customer c;
    readPartyContact(r, columns(), c);
    c.unreadableColumns = r.takeUnreadableColumns();
    return c;
}

QVariantMap Customer::toMap() const
{
    return RowReader::withEmptyTexts(partyContactRow(*this, columns()));
}

Customer Customer::copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                            const QDateTime& newUpdatedAt) const
{
    return stampedCopy(*this, newId, newCreatedAt, newUpdatedAt);
}
