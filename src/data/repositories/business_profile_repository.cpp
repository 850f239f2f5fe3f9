/*
 * Keeps the one business profile row: reads it, tests whether any shop table holds data, and saves
 * it either by inserting row 1 or by updating row 1. completeOnboardingOn wraps that same save in
 * a savepoint behind a check that setup has not finished. Every public method queues its ...On
 * core on the database thread.
 */
#include "data/repositories/business_profile_repository.h"

#include "data/database/database_error.h"
#include "data/database/database_helper.h"
#include "data/database/savepoint.h"
#include "data/repositories/record_sql.h"

namespace {

const QString businessProfileTable = QStringLiteral("business_profile");
// The id forced onto every stored record.
constexpr int profileId = 1;

} // namespace

BusinessProfileRepository::BusinessProfileRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<std::optional<BusinessProfile>> BusinessProfileRepository::getProfile()
{
    return database.run([this](QSqlDatabase& db) { return getProfileOn(db); });
}

std::optional<BusinessProfile> BusinessProfileRepository::getProfileOn(QSqlDatabase& db) const
{
    // No filter: the table is meant to hold only row 1.
    return RecordSql::selectOne<BusinessProfile>(db, businessProfileTable, QString());
}

QFuture<bool> BusinessProfileRepository::holdsShopRecords()
{
    // Captures nothing: the core is static and reads no member.
    return database.run([](QSqlDatabase& db) { return holdsShopRecordsOn(db); });
}

bool BusinessProfileRepository::holdsShopRecordsOn(QSqlDatabase& db)
{
    // EXISTS stops at a table's first row: no count over a million documents.
    static const QString statement = [] {
        // Builds SELECT EXISTS (SELECT 1 FROM products) OR EXISTS (...) across all eight tables,
        // once; with only an expense stored the result is 1.
        QStringList exists;
        for (const char* table : {"products", "customers", "vendors", "transactions", "expenses", "staff",
                                  "amc_contracts", "followups"})
            exists.append(QStringLiteral("EXISTS (SELECT 1 FROM %1)").arg(QLatin1String(table)));
        return QStringLiteral("SELECT ") + exists.join(QStringLiteral(" OR "));
    }();
    return RecordSql::number(db, statement) != 0;
}

QFuture<void> BusinessProfileRepository::saveProfile(BusinessProfile profile)
{
    return database.run([this, profile](QSqlDatabase& db) { saveProfileOn(db, profile); });
}

void BusinessProfileRepository::saveProfileOn(QSqlDatabase& db, BusinessProfile profile) const
{
    // One reading, so a first insert gets equal created and updated times.
    const QDateTime now = clock();
    // Any row, whatever its id, sends the save down the update path.
    const bool exists = RecordSql::number(db, QStringLiteral("SELECT COUNT(*) FROM business_profile")) > 0;
    if (!exists) {
        const BusinessProfile stored = profile.copyWith(profileId, now, now);
        static const QString statement = RecordSql::insertStatement(businessProfileTable, BusinessProfile::columns());
        Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), BusinessProfile::columns()));
        return;
    }
    // The id stays 1: a record carrying another id would otherwise move the row away from
    // the id every later save updates.
    const BusinessProfile stored = profile.copyWith(profileId, std::nullopt, now);
    static const QString statement = RecordSql::updateStatement(businessProfileTable, BusinessProfile::columns());
    // numRowsAffected is 0 when no row has id 1, e.g. a lone row with id 2.
    const QSqlQuery update = Sql::exec(db, statement, RecordSql::updateValues(stored.toMap(), BusinessProfile::columns()));
    if (update.numRowsAffected() < 1)
        throw DatabaseError(QStringLiteral("The business profile was not saved: the stored profile is not row %1")
                                .arg(profileId));
}

QFuture<void> BusinessProfileRepository::completeOnboarding(BusinessProfile profile)
{
    return database.run([this, profile](QSqlDatabase& db) { completeOnboardingOn(db, profile); });
}

void BusinessProfileRepository::completeOnboardingOn(QSqlDatabase& db, BusinessProfile profile) const
{
    // The check and the save share one savepoint, released only once the save has returned.
    Savepoint savepoint(db, QStringLiteral("complete_onboarding"));
    if (RecordSql::number(db, QStringLiteral("SELECT COUNT(*) FROM business_profile WHERE onboarding_complete = 1")) > 0)
        throw DatabaseError(QStringLiteral("The business profile is set up already"));
    // Forwarded as is; saveProfileOn applies the id and times.
    saveProfileOn(db, std::move(profile));
    savepoint.release();
}
