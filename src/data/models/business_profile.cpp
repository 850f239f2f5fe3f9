/*
 * Converts between the shop's `business_profile` row and BusinessProfile. fromMap lines a map up
 * with columns() and hands it to fromValues, which reads the sixteen columns by their Column
 * positions and collects the unreadable ones. toMap writes them back under the same names, and
 * copyWith sets the stamps through stampedCopy.
 */
#include "data/models/business_profile.h"

#include "core/utils/clock.h"
#include "data/models/row_reader.h"
#include "data/models/stamped_copy.h"

namespace {

// Indexes into columns(), so the two must keep the same order.
enum Column {
    cId, cName, cAddress, cPhone, cEmail, cGstNumber, cPanNumber, cLogoPath, cWebsite, cFacebook,
    cInstagram, cOnboardingComplete, cPdfFooterText, cPdfFooterImagePath, cCreatedAt, cUpdatedAt
};

} // namespace

const QStringList& BusinessProfile::columns()
{
    static const QStringList names {
        QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("phone"),
        QStringLiteral("email"), QStringLiteral("gst_number"), QStringLiteral("pan_number"),
        QStringLiteral("logo_path"), QStringLiteral("website"), QStringLiteral("facebook"),
        QStringLiteral("instagram"), QStringLiteral("onboarding_complete"), QStringLiteral("pdf_footer_text"),
        QStringLiteral("pdf_footer_image_path"), QStringLiteral("created_at"), QStringLiteral("updated_at"),
    };
    return names;
}

BusinessProfile BusinessProfile::fromMap(const QVariantMap& row)
{
    return fromValues(RowReader::valuesOf(row, columns()).constData());
}

BusinessProfile BusinessProfile::fromValues(const QVariant* values, Unreadable unreadable)
{
    // The value array must hold one value for each entry of columns(), in that order.
    const RowReader r(values, columns(), unreadable);
    BusinessProfile b;
    // An id the row does not give falls back to 1, the struct's own default for the single row.
    b.id = int(r.optionalNumber(cId, 1));
    b.name = r.optionalText(cName);
    b.address = r.optionalText(cAddress);
    b.phone = r.optionalText(cPhone);
    b.email = r.optionalText(cEmail);
    b.gstNumber = r.optionalText(cGstNumber);
    b.panNumber = r.optionalText(cPanNumber);
    b.logoPath = r.optionalText(cLogoPath);
    b.website = r.optionalText(cWebsite);
    b.facebook = r.optionalText(cFacebook);
    b.instagram = r.optionalText(cInstagram);
    // toMap stores this flag as 1 or 0, and a missing value reads as false.
    b.onboardingComplete = r.flag(cOnboardingComplete, false);
    b.pdfFooterText = r.optionalText(cPdfFooterText);
    b.pdfFooterImagePath = r.optionalText(cPdfFooterImagePath);
    b.createdAt = r.time(cCreatedAt);
    b.updatedAt = r.time(cUpdatedAt);
    // This comes after all reads, so the marks of every column are gathered.
    b.unreadableColumns = r.takeUnreadableColumns();
    return b;
}

QVariantMap BusinessProfile::toMap() const
{
    const QStringList& c = columns();
    return RowReader::withEmptyTexts({
        { c[cId], id },
        { c[cName], name },
        { c[cAddress], address },
        { c[cPhone], phone },
        { c[cEmail], email },
        { c[cGstNumber], gstNumber },
        { c[cPanNumber], panNumber },
        { c[cLogoPath], logoPath },
        { c[cWebsite], website },
        { c[cFacebook], facebook },
        { c[cInstagram], instagram },
        { c[cOnboardingComplete], onboardingComplete ? 1 : 0 },
        { c[cPdfFooterText], pdfFooterText },
        { c[cPdfFooterImagePath], pdfFooterImagePath },
        { c[cCreatedAt], TimeText::toIso(createdAt) },
        { c[cUpdatedAt], TimeText::toIso(updatedAt) },
    });
}

BusinessProfile BusinessProfile::copyWith(std::optional<int> newId, std::optional<QDateTime> newCreatedAt,
                                          const QDateTime& newUpdatedAt) const
{
    // newId and newCreatedAt may be left out but newUpdatedAt may not; what an empty optional does
    // is up to stampedCopy.
    return stampedCopy(*this, newId, newCreatedAt, newUpdatedAt);
}
