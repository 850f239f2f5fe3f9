/*
 * Builds a party repository over the customers table with the clock.
 */
#include "data/repositories/customer_repository.h"

CustomerRepository::CustomerRepository(DatabaseHelper& database, Clock clock)
    : PartyRepository<Customer>(database, std::move(clock), QStringLiteral("customers"))
{
}
