/*
 * Builds the BusinessProfile records that a settings save and the first-run setup store, from what
 * the form holds and a time passed in. The settings path starts from the loaded profile when there
 * is one, keeping its id, creation time and footer, while the setup path always writes profile 1
 * with both times set to now.
 */
#include "providers/settings_profile.h"

#include "core/utils/shown_text.h"

BusinessProfile settingsProfileToSave(const std::optional<BusinessProfile>& loaded, const SettingsProfileFields& fields,
                                      const QDateTime& now)
{
    BusinessProfile profile;
    // Without a loaded profile the record becomes profile 1, the same row the first-run setup
    // writes.
    profile.id = loaded ? loaded->id : 1;
    profile.name = fields.name.trimmed();
    profile.phone = fields.phone.trimmed();
    profile.email = fields.email.trimmed();
    // The form shows a very long stored address cut; left as shown, the stored one stays.
    profile.address = (loaded ? storedUnlessEdited(loaded->address, fields.address) : fields.address).trimmed();
    profile.gstNumber = fields.gstNumber.trimmed();
    profile.panNumber = fields.panNumber.trimmed();
    profile.website = fields.website.trimmed();
    profile.logoPath = fields.logoPath;
    // Social links are emptied on every settings save, whatever the loaded profile held.
    profile.facebook.clear();
    profile.instagram.clear();
    profile.onboardingComplete = true;
    profile.pdfFooterText = loaded ? loaded->pdfFooterText.trimmed() : QString();
    profile.pdfFooterImagePath = loaded ? loaded->pdfFooterImagePath : QString();
    profile.createdAt = loaded ? loaded->createdAt : now;
    profile.updatedAt = now;
    return profile;
}

BusinessProfile onboardingProfileToSave(const SettingsProfileFields& fields, const QDateTime& now)
{
    BusinessProfile profile;
    profile.id = 1;
    profile.name = fields.name.trimmed();
    profile.address = fields.address.trimmed();
    profile.phone = fields.phone.trimmed();
    profile.email = fields.email.trimmed();
    profile.gstNumber = fields.gstNumber.trimmed();
    profile.panNumber = fields.panNumber.trimmed();
    profile.website = fields.website.trimmed();
    profile.logoPath = fields.logoPath;
    profile.onboardingComplete = true;
    // Both times come from the one value passed in, so a fresh profile starts with equal creation
    // and change times.
    profile.createdAt = now;
    profile.updatedAt = now;
    return profile;
}
