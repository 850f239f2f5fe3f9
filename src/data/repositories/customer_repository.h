/*
 * Gives customer-named entry points over PartyRepository<Customer>: each async method and each
 * ...On core forwards unchanged to the inherited generic method, which does the work on the
 * customers table.
 */
#pragma once

#include "data/models/customer.h"
#include "data/repositories/party_repository.h"

// Owns the `customers` table. Customers are never deleted: transactions keep their ids.
class CustomerRepository : public PartyRepository<Customer> {
public:
    // Uses systemClock() unless another clock is given.
    explicit CustomerRepository(DatabaseHelper& database, Clock clock = systemClock());

    QFuture<QList<Customer>> getAllCustomers() { return getAll(); }
    QList<Customer> getAllCustomersOn(QSqlDatabase& db) const { return getAllOn(db); }

    QFuture<std::optional<Customer>> getCustomer(QString id) { return get(std::move(id)); }
    std::optional<Customer> getCustomerOn(QSqlDatabase& db, const QString& id) const { return getOn(db, id); }

    // Arguments are taken by value and moved into the inherited call.
    QFuture<Customer> insertCustomer(Customer customer) { return insert(std::move(customer)); }
    Customer insertCustomerOn(QSqlDatabase& db, Customer customer) const { return insertOn(db, std::move(customer)); }

    QFuture<void> updateCustomer(Customer customer) { return update(std::move(customer)); }
    void updateCustomerOn(QSqlDatabase& db, Customer customer) const { updateOn(db, std::move(customer)); }
};
