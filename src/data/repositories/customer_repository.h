#pragma once

#include "core/utils/clock.h"
#include "data/models/customer.h"

#include <QFuture>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class DatabaseHelper;

// Owns the `customers` table. Customers are never deleted: transactions keep their ids.
class CustomerRepository {
public:
    explicit CustomerRepository(DatabaseHelper& database, Clock clock = systemClock());

    // By name, in the database's plain text order (upper case before lower case).
    QFuture<QList<Customer>> getAllCustomers();
    QList<Customer> getAllCustomersOn(QSqlDatabase& db) const;

    QFuture<std::optional<Customer>> getCustomer(QString id);
    std::optional<Customer> getCustomerOn(QSqlDatabase& db, const QString& id) const;

    // Keeps the record's id or makes one; stamps both times; fails when the id exists.
    QFuture<Customer> insertCustomer(Customer customer);
    Customer insertCustomerOn(QSqlDatabase& db, Customer customer) const;

    // Rewrites the row with the record's id; stamps updated_at. An unknown id changes nothing.
    QFuture<void> updateCustomer(Customer customer);
    void updateCustomerOn(QSqlDatabase& db, Customer customer) const;

private:
    DatabaseHelper& database;
    Clock clock;
};
