#pragma once

// The state of the follow-up screens, made once per scope through
// ProviderScope::extension<FollowupProviders>(): every follow-up (earliest date first) and the
// number still pending, both following `followups` through the change feed. The screens write
// through FollowupBook.

#include "core/state/loaded_provider.h"
#include "core/utils/clock.h"
#include "data/models/followup.h"

#include <QList>

class FollowupRepository;
class ProviderScope;

class FollowupProviders {
public:
    explicit FollowupProviders(ProviderScope& scope);

    LoadedProvider<QList<Followup>>& followupsProvider() { return followups; }
    LoadedProvider<int>& pendingFollowupCountProvider() { return pendingCount; }

    const Clock& clock() const { return clock_; }

private:
    Clock clock_;
    FollowupRepository& repository;
    LoadedProvider<QList<Followup>> followups;
    LoadedProvider<int> pendingCount;
};
