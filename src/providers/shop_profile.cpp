/*
 * Passes the shop profile's load and writes to the scope's business profile repository, building
 * the stored record from the typed fields and the scope's clock.
 */
#include "providers/shop_profile.h"

#include "data/repositories/business_profile_repository.h"
#include "providers/provider_scope.h"

ShopProfile::ShopProfile(ProviderScope& scope)
    : scope(scope)
{
}

QFuture<std::optional<BusinessProfile>> ShopProfile::load()
{
    return scope.businessProfileRepository().getProfile();
}

QFuture<BusinessProfile> ShopProfile::save(std::optional<BusinessProfile> loaded, SettingsProfileFields typed)
{
    BusinessProfile profile = settingsProfileToSave(loaded, typed, scope.clock()());
    // Returns the record built here once the repository's save has finished.
    return scope.businessProfileRepository().saveProfile(profile).then([profile] { return profile; });
}

QFuture<void> ShopProfile::completeOnboarding(SettingsProfileFields typed)
{
    return scope.businessProfileRepository().completeOnboarding(onboardingProfileToSave(typed, scope.clock()()));
}
