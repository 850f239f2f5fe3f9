#pragma once

#include "pdf/pdf_document.h"
#include "data/models/app_transaction.h"
#include "data/models/business_profile.h"
#include "data/models/invoice_template.h"
#include "documents/share_service.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

class QWidget;

// The invoice and quotation PDF, laid out by an invoice template (none: a new template's
// values). A tax invoice never drops a line: lines that do not fit continue on further pages
// under the repeated header row, the totals follow with at least the last line, notes follow
// them (breaking across pages when long), the signature and terms stand at the foot of the last
// page, and a document of more than one page carries "Page i of n" on each. Number cells never
// break; "Less returns / refunds" stands between GST and Total with what the linked return and
// refund records took off the total. A return record prints what went back as "Paid back" and
// no balance due. With GST hidden, the subtotal (and the gross amount) include it.
class PdfGenerator {
public:
    PdfGenerator() = delete;

    // One column of the item table.
    struct PdfCol {
        QString key;
        QString header;
        double width = 1; // relative

        bool operator==(const PdfCol&) const = default;
    };

    // Builds the document and hands it to share under documentFileName(number, id). The share's
    // outcome comes back (cancelled is no failure); a document that cannot be built (a missing
    // font names its file) throws OperationError.
    // linkedRecords: the records the transaction's "[Refund: id]" markers link, as read.
    static ShareOutcome generateAndShareInvoice(ShareService& share, QWidget* parent, const BusinessProfile& profile,
                                                const std::optional<InvoiceTemplate>& invoiceTemplate,
                                                const AppTransaction& transaction,
                                                const QList<AppTransaction>& linkedRecords = {});

    // The pages and the PDF bytes of the document. The logo is read from the profile's path:
    // empty, missing or unreadable, there is none and nothing is reported. A document whose
    // figures cannot be read is refused (UnreadableDocument::checkPrintable).
    static PdfDocument layoutInvoice(const BusinessProfile& profile, const std::optional<InvoiceTemplate>& invoiceTemplate,
                                     const AppTransaction& transaction,
                                     const QList<AppTransaction>& linkedRecords = {});
    static QByteArray buildInvoicePdf(const BusinessProfile& profile,
                                      const std::optional<InvoiceTemplate>& invoiceTemplate,
                                      const AppTransaction& transaction,
                                      const QList<AppTransaction>& linkedRecords = {});

    // The content of the document for a logo already read (a null image: none).
    static PdfBlockPtr buildInvoicePage(const AppTransaction& transaction, const BusinessProfile& profile,
                                        const QImage& logo, const InvoiceTemplate& invoiceTemplate,
                                        const QList<AppTransaction>& linkedRecords = {});

    // The table's columns, left to right: the enabled ones in the stored order's sequence
    // (unknown keys passed over), the quantity column before the first of price, discount or
    // total, the rest appended.
    static QList<PdfCol> resolveColumnOrder(const QString& columnOrder, bool colDiscount, bool colHsn, bool colItemNo,
                                            bool colNetAmount, bool colPrice, bool colUnit, bool showItemName);
    // "#rrggbb" (the "#" optional); unreadable: #1565C0.
    static QColor parsePdfColor(const QString& text);
    // 9 for "small", 13 for "large", 11 for anything else.
    static double baseSize(const QString& fontSize);
    // The product name and the lines the template adds under it.
    static QString buildItemName(const TransactionItem& line, const InvoiceTemplate& invoiceTemplate);
    // 05/03/2025
    static QString fmtDate(const QDateTime& time);
    // "₹" and two decimals, rounded to paise, no grouping: ₹-50.00.
    static QString money(Money amount);
};
