/*
 * Gives suppliers vendor-named entry points, each forwarding to the same-named operation of
 * PartyRepository<Vendor>, in an asynchronous form and in an ...On form.
 */
#pragma once

#include "data/models/vendor.h"
#include "data/repositories/party_repository.h"

// Owns the `vendors` table (suppliers). Suppliers are never deleted: transactions keep their ids.
class VendorRepository : public PartyRepository<Vendor> {
public:
    explicit VendorRepository(DatabaseHelper& database, Clock clock = systemClock());

    QFuture<QList<Vendor>> getAllVendors() { return getAll(); }
    QList<Vendor> getAllVendorsOn(QSqlDatabase& db) const { return getAllOn(db); }

    QFuture<std::optional<Vendor>> getVendor(QString id) { return get(std::move(id)); }
    std::optional<Vendor> getVendorOn(QSqlDatabase& db, const QString& id) const { return getOn(db, id); }

    QFuture<Vendor> insertVendor(Vendor vendor) { return insert(std::move(vendor)); }
    // The ...On forms run on the connection the caller passes in, so a vendor read or write can be
    // combined with other cores on the same connection.
    Vendor insertVendorOn(QSqlDatabase& db, Vendor vendor) const { return insertOn(db, std::move(vendor)); }

    QFuture<void> updateVendor(Vendor vendor) { return update(std::move(vendor)); }
    void updateVendorOn(QSqlDatabase& db, Vendor vendor) const { updateOn(db, std::move(vendor)); }
};
