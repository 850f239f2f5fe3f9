#pragma once

// The state of the maintenance-contract screens, made once per scope through
// ProviderScope::extension<AmcProviders>(): every contract, soonest end first, following
// `amc_contracts` through the change feed. The screens write through AmcBook.

#include "core/state/loaded_provider.h"
#include "core/utils/clock.h"
#include "data/models/amc_contract.h"

#include <QList>

class AmcRepository;
class ProviderScope;

class AmcProviders {
public:
    explicit AmcProviders(ProviderScope& scope);

    LoadedProvider<QList<AmcContract>>& amcContractsProvider() { return contracts; }

    const Clock& clock() const { return clock_; }

private:
    Clock clock_;
    AmcRepository& repository;
    LoadedProvider<QList<AmcContract>> contracts;
};
