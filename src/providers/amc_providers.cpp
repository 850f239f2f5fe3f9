/*
 * Builds the contracts provider on the repository's getAll and has the change feed reload it after
 * any write to amc_contracts.
 */
#include "providers/amc_providers.h"

#include "data/repositories/amc_repository.h"
#include "providers/provider_scope.h"

AmcProviders::AmcProviders(ProviderScope& scope)
    : clock_(scope.clock())
    , repository(scope.below<AmcRepository>())
    , contracts([this] { return repository.getAll(); })
{
    scope.changes().reloads(contracts, { QStringLiteral("amc_contracts") });
}
