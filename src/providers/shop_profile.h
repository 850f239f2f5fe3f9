#pragma once

// The writes of the shop's own profile: the settings form's save and the first-run setup's
// completion, with the fresh read the settings form edits. The profile stored is made here from
// what the form holds; what shows it follows the change feed. Made once per scope:
// scope.extension<ShopProfile>().

#include "data/models/business_profile.h"
#include "providers/settings_profile.h"

#include <QFuture>
#include <QObject>
#include <optional>

class ProviderScope;

class ShopProfile : public QObject {
    Q_OBJECT
public:
    explicit ShopProfile(ProviderScope& scope);

    // The stored profile as it is now; none while the shop has not been set up.
    QFuture<std::optional<BusinessProfile>> load();

    // Stores the profile the settings form describes over `loaded` (see settingsProfileToSave)
    // and gives it back.
    QFuture<BusinessProfile> save(std::optional<BusinessProfile> loaded, SettingsProfileFields typed);

    // Stores the profile the first-run setup describes (see onboardingProfileToSave); fails,
    // storing nothing, when the stored profile has completed its setup already.
    QFuture<void> completeOnboarding(SettingsProfileFields typed);

private:
    ProviderScope& scope;
};
