#pragma once

#include "core/utils/clock.h"
#include "data/models/business_profile.h"

#include <QFuture>
#include <QSqlDatabase>
#include <optional>

class DatabaseHelper;

// Owns the single row of `business_profile` (id 1).
class BusinessProfileRepository {
public:
    explicit BusinessProfileRepository(DatabaseHelper& database, Clock clock = systemClock());

    // None while the shop has not been set up.
    QFuture<std::optional<BusinessProfile>> getProfile();
    std::optional<BusinessProfile> getProfileOn(QSqlDatabase& db) const;

    // Creates row 1 on the first save and rewrites it afterwards; the row keeps id 1 whatever
    // id the record carries, and keeps its creation time when the record holds none.
    QFuture<void> saveProfile(BusinessProfile profile);
    void saveProfileOn(QSqlDatabase& db, BusinessProfile profile) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
