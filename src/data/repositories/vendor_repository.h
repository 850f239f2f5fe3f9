#pragma once

#include "core/utils/clock.h"
#include "data/models/vendor.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class DatabaseHelper;

// Owns the `vendors` table (suppliers). Suppliers are never deleted: transactions keep their ids.
class VendorRepository {
public:
    explicit VendorRepository(DatabaseHelper& database, Clock clock = systemClock());

    // By name, in the database's plain text order (upper case before lower case).
    QFuture<QList<Vendor>> getAllVendors();
    QList<Vendor> getAllVendorsOn(QSqlDatabase& db) const;

    QFuture<std::optional<Vendor>> getVendor(QString id);
    std::optional<Vendor> getVendorOn(QSqlDatabase& db, const QString& id) const;

    // Keeps the record's id or makes one; stamps both times; fails when the id exists.
    QFuture<Vendor> insertVendor(Vendor vendor);
    Vendor insertVendorOn(QSqlDatabase& db, Vendor vendor) const;

    // Rewrites the row with the record's id; stamps updated_at. An unknown id changes nothing.
    QFuture<void> updateVendor(Vendor vendor);
    void updateVendorOn(QSqlDatabase& db, Vendor vendor) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
