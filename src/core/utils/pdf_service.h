#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

class QDateTime;
class QWidget;
class ShareService;
struct AppTransaction;
struct BusinessProfile;
struct ShareOutcome;

// What the program's PDF documents share: their texts for money, quantities and optional
// fields, and the file name a document is shared under. The documents themselves are laid
// out with pdf_document.h; fonts come from PdfFonts (pdf_fonts.h), loaded once per process.
class PdfService {
public:
    PdfService() = delete;

    // "₹" and fmtNum: ₹250,000.00, ₹-1,234.00.
    static QString fmt(double value);
    // Rounded to paise by the money helper, two decimals, grouped by thousands ("250,000.00",
    // unlike the screens' lakh grouping), "-" before a negative value.
    static QString fmtNum(double value);
    // A whole quantity without decimals (3), any other with two (2.50, 0.33).
    static QString fmtQty(double value);
    // True when the text exists and is not empty (a single space counts).
    static bool v(const std::optional<QString>& text);

    // "<name>.pdf" for a document: its number, or its id when it has none, with every character
    // other than a letter, a digit, "_" or "-" turned into "_".
    static QString documentFileName(const QString& documentNumber, const QString& id);

    // Builds the overview report (reports_pdf.h) for the moment of the export and hands it to
    // the share layer as "report_<yyyyMMdd>.pdf". Gives back the shared or cancelled outcome;
    // throws OperationError when the document cannot be built or the share fails.
    // Builds the plain document of any transaction (transaction_pdf.h) and hands it to the share
    // layer under documentFileName(number, id). Gives back the shared or cancelled outcome;
    // throws OperationError when the document cannot be built or the share fails.
    static ShareOutcome shareInvoicePdf(ShareService& share, QWidget* parent, const AppTransaction& transaction,
                                        const std::optional<BusinessProfile>& profile);

    static ShareOutcome shareReportsPdf(ShareService& share, QWidget* parent, const QDateTime& time,
                                        const QString& periodLabel, const std::optional<BusinessProfile>& profile,
                                        const QList<std::pair<QString, double>>& figures);
};
