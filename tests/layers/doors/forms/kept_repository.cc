/*
 * Calls getAll on the scope's AmcRepository extension and discards what it returns.
 */
#include "data/repositories/amc_repository.h"
#include "providers/provider_scope.h"

void screen(ProviderScope& scope)
{
    (void)scope.extension<AmcRepository>().getAll();
}
