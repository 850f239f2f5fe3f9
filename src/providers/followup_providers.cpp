#include "providers/followup_providers.h"

#include "data/repositories/followup_repository.h"
#include "providers/provider_scope.h"

// Loads every follow-up and the pending count through the repository and reloads both on any
// commit to followups. The scope's clock is kept for the screens to read.
FollowupProviders::FollowupProviders(ProviderScope& scope)
    : clock_(scope.clock())
    , repository(scope.below<FollowupRepository>())
    , followups([this] { return repository.getAll(); })
    , pendingCount([this] { return repository.getPendingCount(); })
{
    const QString table = QStringLiteral("followups");
    scope.changes().reloads(followups, { table });
    scope.changes().reloads(pendingCount, { table });
}
