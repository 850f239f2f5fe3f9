#pragma once

#include "core/utils/clock.h"
#include "data/models/row_reader.h"

#include <QStringList>
#include <QVariantMap>

// Customers and suppliers store the same first six columns, in this order, and end with the
// same two times; a supplier's own columns stand between the two. One reading and writing of
// that shared part serves both records.
const QStringList& partyContactColumns();

// `columns`: the record's whole column list, the shared ones first and the two times last.
template <class Party>
void readPartyContact(const RowReader& r, const QStringList& columns, Party& party)
{
    party.id = r.text(0);
    party.name = r.text(1);
    party.phone = r.optionalText(2);
    party.email = r.optionalText(3);
    party.address = r.optionalText(4);
    party.gstNumber = r.optionalText(5);
    party.createdAt = r.time(int(columns.size()) - 2);
    party.updatedAt = r.time(int(columns.size()) - 1);
}

template <class Party>
QVariantMap partyContactRow(const Party& party, const QStringList& columns)
{
    const qsizetype last = columns.size() - 1;
    return { { columns[0], party.id },      { columns[1], party.name },    { columns[2], party.phone },
             { columns[3], party.email },   { columns[4], party.address }, { columns[5], party.gstNumber },
             { columns[last - 1], TimeText::toIso(party.createdAt) },
             { columns[last], TimeText::toIso(party.updatedAt) } };
}
