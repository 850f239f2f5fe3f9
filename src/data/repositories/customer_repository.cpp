#include "data/repositories/customer_repository.h"

#include "data/database/database_helper.h"
#include "data/repositories/record_sql.h"

namespace {

const QString customerTable = QStringLiteral("customers");

} // namespace

CustomerRepository::CustomerRepository(DatabaseHelper& database, Clock clock)
    : database(database)
    , clock(std::move(clock))
{
}

QFuture<QList<Customer>> CustomerRepository::getAllCustomers()
{
    return database.run([this](QSqlDatabase& db) { return getAllCustomersOn(db); });
}

QList<Customer> CustomerRepository::getAllCustomersOn(QSqlDatabase& db) const
{
    return RecordSql::select<Customer>(db, customerTable, QStringLiteral("ORDER BY name, rowid"), {}, Unreadable::mark);
}

QFuture<std::optional<Customer>> CustomerRepository::getCustomer(QString id)
{
    return database.run([this, id](QSqlDatabase& db) { return getCustomerOn(db, id); });
}

std::optional<Customer> CustomerRepository::getCustomerOn(QSqlDatabase& db, const QString& id) const
{
    return RecordSql::selectOne<Customer>(db, customerTable, QStringLiteral("WHERE id = ?"), {id}, Unreadable::mark);
}

QFuture<Customer> CustomerRepository::insertCustomer(Customer customer)
{
    return database.run([this, customer](QSqlDatabase& db) { return insertCustomerOn(db, customer); });
}

Customer CustomerRepository::insertCustomerOn(QSqlDatabase& db, Customer customer) const
{
    const QDateTime now = clock();
    const Customer stored = customer.copyWith(
        customer.id.isEmpty() ? std::optional<QString>(RecordSql::newId()) : std::nullopt, now, now);
    static const QString statement = RecordSql::insertStatement(customerTable, Customer::columns());
    Sql::exec(db, statement, RecordSql::valuesOf(stored.toMap(), Customer::columns()));
    return stored;
}

QFuture<void> CustomerRepository::updateCustomer(Customer customer)
{
    return database.run([this, customer](QSqlDatabase& db) { updateCustomerOn(db, customer); });
}

void CustomerRepository::updateCustomerOn(QSqlDatabase& db, Customer customer) const
{
    const Customer stored = customer.copyWith(std::nullopt, std::nullopt, clock());
    static const QString statement = RecordSql::updateStatement(customerTable, Customer::columns());
    Sql::exec(db, statement, RecordSql::updateValues(stored.toMap(), Customer::columns()));
}
