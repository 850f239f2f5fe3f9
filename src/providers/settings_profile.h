#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "data/models/business_profile.h"

// What the settings form (and the first-run setup) holds for the business profile, as typed.
struct SettingsProfileFields {
    QString name;
    QString phone;
    QString email;
    QString address;
    QString gstNumber;
    QString panNumber;
    QString website;
    QString logoPath;
};

// The profile a save stores: the typed fields trimmed (an address left as the form showed it cut
// keeps the stored one), the logo as shown, no social links,
// onboarding complete, the loaded footer kept (its text trimmed), the loaded profile's id and
// creation time (1 and now without one) and now as the change time.
BusinessProfile settingsProfileToSave(const std::optional<BusinessProfile>& loaded, const SettingsProfileFields& fields,
                                      const QDateTime& now);

// The profile the first-run setup stores: profile 1 with the typed fields trimmed, the logo as
// chosen, onboarding complete, and now as both times.
BusinessProfile onboardingProfileToSave(const SettingsProfileFields& fields, const QDateTime& now);
