#include "data/repositories/business_profile_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString table = QStringLiteral("business_profile");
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
    return RecordSql::selectOne<BusinessProfile>(db, table, QString());
}

QFuture<void> BusinessProfileRepository::saveProfile(BusinessProfile profile)
{
    return database.run([this, profile](QSqlDatabase& db) { saveProfileOn(db, profile); });
}

void BusinessProfileRepository::saveProfileOn(QSqlDatabase& db, BusinessProfile profile) const
{
    const QDateTime now = clock();
    const bool exists = RecordSql::number(db, QStringLiteral("SELECT COUNT(*) FROM business_profile")) > 0;
    if (!exists) {
        const BusinessProfile stored = profile.copyWith(profileId, now, now);
        static const QString statement = RecordSql::insertStatement(table, BusinessProfile::columns());
        Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), BusinessProfile::columns()));
        return;
    }
    // The id stays 1: a record carrying another id would otherwise move the row away from
    // the id every later save updates.
    const BusinessProfile stored = profile.copyWith(profileId, std::nullopt, now);
    static const QString statement = RecordSql::updateStatement(table, BusinessProfile::columns());
    Sql::exec(db, statement, RecordSql::updateValues(stored.toMap(), BusinessProfile::columns()));
}
