#pragma once

// The plain document of any transaction (sale, purchase, return, quotation, payment): the
// business header with a title by type, the party, the lines over as many pages as they need,
// the totals (a return's with "Paid back:" and no balance due), the notes without their
// markers, and on every page a footer with the profile's footer text and picture, the thank-you
// line and "Page i of n". A4, 36-point margins.

#include "pdf/pdf_document.h"
#include "data/models/app_transaction.h"
#include "data/models/business_profile.h"

#include <QImage>
#include <optional>

class QWidget;
class ShareService;
struct ShareOutcome;

namespace TransactionPdf {

// "INVOICE", "PURCHASE ORDER", "REFUND NOTE", "QUOTATION" or "TRANSACTION".
QString title(TransactionType type);

// The document; the profile's logo and footer picture are read from their paths and left out
// when missing or unreadable.
PdfDocument build(const AppTransaction& transaction, const std::optional<BusinessProfile>& profile);

// The same for pictures already read (null: none). A document whose figures cannot be read is
// refused (UnreadableDocument::checkPrintable): it would print them as 0.
PdfDocument build(const AppTransaction& transaction, const std::optional<BusinessProfile>& profile,
                  const QImage& logo, const QImage& footerImage);

// Builds the document and hands it to the share layer under PdfService::documentFileName(number,
// id). Gives back the shared or cancelled outcome; throws OperationError when the document cannot
// be built or the share fails.
ShareOutcome share(ShareService& service, QWidget* parent, const AppTransaction& transaction,
                   const std::optional<BusinessProfile>& profile);

} // namespace TransactionPdf
