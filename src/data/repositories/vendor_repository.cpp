#include "data/repositories/vendor_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString vendorTable = QStringLiteral("vendors");

} // namespace

VendorRepository::VendorRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<QList<Vendor>> VendorRepository::getAllVendors()
{
    return database.run([this](QSqlDatabase& db) { return getAllVendorsOn(db); });
}

QList<Vendor> VendorRepository::getAllVendorsOn(QSqlDatabase& db) const
{
    return RecordSql::select<Vendor>(db, vendorTable, QStringLiteral("ORDER BY name, rowid"), {}, Unreadable::mark);
}

QFuture<std::optional<Vendor>> VendorRepository::getVendor(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { return getVendorOn(db, id); });
}

std::optional<Vendor> VendorRepository::getVendorOn(QSqlDatabase& db, const QString& id) const
{
    return RecordSql::selectOne<Vendor>(db, vendorTable, QStringLiteral("WHERE id = ?"), {id}, Unreadable::mark);
}

QFuture<Vendor> VendorRepository::insertVendor(Vendor vendor)
{
    return database.run([this, vendor](QSqlDatabase& db) { return insertVendorOn(db, vendor); });
}

Vendor VendorRepository::insertVendorOn(QSqlDatabase& db, Vendor vendor) const
{
    const QDateTime now = clock();
    const Vendor stored = vendor.copyWith(
        vendor.id.isEmpty() ? std::optional<QString>(RecordSql::newId()) : std::nullopt, now, now);
    static const QString statement = RecordSql::insertStatement(vendorTable, Vendor::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), Vendor::columns()));
    return stored;
}

QFuture<void> VendorRepository::updateVendor(Vendor vendor)
{
    return database.run([this, vendor](QSqlDatabase& db) { updateVendorOn(db, vendor); });
}

void VendorRepository::updateVendorOn(QSqlDatabase& db, Vendor vendor) const
{
    const Vendor stored = vendor.copyWith(std::nullopt, std::nullopt, clock());
    static const QString statement = RecordSql::updateStatement(vendorTable, Vendor::columns());
    Sql::exec(db, statement, RecordSql::updateValues(stored.toMap(), Vendor::columns()));
}
