#pragma once

#include "data/models/row_reader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What a customer and a supplier both are: the same first six columns, in this order, and the
// same two times at the end; a supplier's own columns stand between the two. One reading and
// writing of that shared part serves both records.
struct PartyContact {
    QString id;
    QString name;
    QString phone;
    QString email;
    QString address;
    QString gstNumber;
    QDateTime createdAt;
    QDateTime updatedAt;

    // The stored columns a list could not read from this row (empty for a whole record):
    // the row is shown marked and enters no figure.
    QStringList unreadableColumns;

    bool operator==(const PartyContact&) const = default;
};

const QStringList& partyContactColumns();

// `columns`: the record's whole column list, the shared ones first and the two times last.
void readPartyContact(const RowReader& r, const QStringList& columns, PartyContact& party);
QVariantMap partyContactRow(const PartyContact& party, const QStringList& columns);
