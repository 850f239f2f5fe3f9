/*
 * Reads and writes the part a customer and a supplier share. The six leading columns are taken by
 * fixed position, and the two times from the end of whatever column list the caller passes.
 */
#include "data/models/party_contact.h"

#include "core/utils/clock.h"

const QStringList& partyContactColumns()
{
    static const QStringList names { QStringLiteral("id"),    QStringLiteral("name"),    QStringLiteral("phone"),
                                     QStringLiteral("email"), QStringLiteral("address"), QStringLiteral("gst_number") };
    return names;
}

void readPartyContact(const RowReader& r, const QStringList& columns, PartyContact& party)
{
    party.id = r.text(0);
    party.name = r.text(1);
    party.phone = r.optionalText(2);
    party.email = r.optionalText(3);
    party.address = r.optionalText(4);
    party.gstNumber = r.optionalText(5);
    // The times sit in the list's last two places. With ten columns they come from 8 and 9, which
    // skips the supplier's own columns in between.
    party.createdAt = r.time(int(columns.size()) - 2);
    party.updatedAt = r.time(int(columns.size()) - 1);
}

// The map holds only these eight shared entries; the caller's own columns are not added here.
QVariantMap partyContactRow(const PartyContact& party, const QStringList& columns)
{
    const qsizetype last = columns.size() - 1;
    return { { columns[0], party.id },      { columns[1], party.name },    { columns[2], party.phone },
             { columns[3], party.email },   { columns[4], party.address }, { columns[5], party.gstNumber },
             { columns[last - 1], TimeText::toIso(party.createdAt) },
             { columns[last], TimeText::toIso(party.updatedAt) } };
}
