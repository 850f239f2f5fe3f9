/*
 * Declares the vendor record: party contact fields plus a logo path and description, with row
 * conversion and a stamped copy.
 */
#pragma once

#include "data/models/party_contact.h"
#include "data/models/unreadable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `vendors` (a supplier).
struct Vendor : PartyContact {
    QString logoPath;
    QString description;

    static const QStringList& columns();
    static Vendor fromMap(const QVariantMap& row);
    // Fails on an unreadable value unless Unreadable::mark is passed, which records the column
    // instead.
    static Vendor fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    Vendor copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                    const QDateTime& newUpdatedAt) const;

    bool operator==(const Vendor&) const = default;
};
