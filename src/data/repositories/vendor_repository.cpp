/*
 * Binds the shared party repository code to the `vendors` table.
 */
#include "data/repositories/vendor_repository.h"

VendorRepository::VendorRepository(DatabaseHelper& database, Clock clock)
    : PartyRepository<Vendor>(database, std::move(clock), QStringLiteral("vendors"))
{
}
