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

    // Whether any table of the shop's own records holds a row (the seeded categories are no
    // shop's): one indexed step per table, however large the file.
    QFuture<bool> holdsShopRecords();
    static bool holdsShopRecordsOn(QSqlDatabase& db);

    // Creates row 1 on the first save and rewrites it afterwards; the row keeps id 1 whatever
    // id the record carries, and keeps its creation time when the record holds none. Fails when
    // nothing was stored (a file whose profile row is not row 1).
    QFuture<void> saveProfile(BusinessProfile profile);
    void saveProfileOn(QSqlDatabase& db, BusinessProfile profile) const;

    // The first-run setup's save: as saveProfile, but fails, storing nothing, when the stored
    // profile has completed its setup already, so a wizard shown by mistake never overwrites it.
    QFuture<void> completeOnboarding(BusinessProfile profile);
    void completeOnboardingOn(QSqlDatabase& db, BusinessProfile profile) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
