/*
 * Declares Customer, a PartyContact with its own column list, conversions and stamped copy.
 */
#pragma once

#include "data/models/party_contact.h"
#include "data/models/unreadable.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// One row of `customers`.
struct Customer : PartyContact {
    static const QStringList& columns();
    static Customer fromMap(const QVariantMap& row);
    static Customer fromValues(const QVariant* values, Unreadable unreadable = Unreadable::fail);
    QVariantMap toMap() const;

    // The id and creation time are optional, but the update time must always be given.
    Customer copyWith(std::optional<QString> newId, std::optional<QDateTime> newCreatedAt,
                      const QDateTime& newUpdatedAt) const;

    bool operator==(const Customer&) const = default;
};
