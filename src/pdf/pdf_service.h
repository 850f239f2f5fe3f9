#pragma once

#include "core/utils/money.h"
#include "pdf/pdf_blocks.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QImage;
struct BusinessProfile;
struct PdfTableRow;

// What the program's PDF documents share: their texts for money, quantities and optional
// fields, and the file name a document is shared under. The documents themselves are laid
// out with pdf_document.h; fonts come from PdfFonts (pdf_fonts.h), loaded once per process.
class PdfService {
public:
    PdfService() = delete;

    // "₹" and fmtNum: ₹250,000.00, ₹-1,234.00.
    static QString fmt(Money value);
    // Two decimals, grouped by thousands ("250,000.00", unlike the screens' lakh grouping), "-"
    // before a negative value.
    static QString fmtNum(Money value);
    // A computed amount in rupees, rounded to paise as formatCurrency rounds it (shownPaise).
    static QString fmt(double value);
    static QString fmtNum(double value);
    // A quantity as every screen shows it (formatQuantity): 3, 2.5, 0.333.
    static QString fmtQty(double value);
    // True when the text exists and is not empty (a single space counts).
    static bool v(const std::optional<QString>& text);

    // "<name>.pdf" for a document: its number, or its id when it has none, with every character
    // other than a letter, a digit, "_" or "-" turned into "_".
    static QString documentFileName(const QString& documentNumber, const QString& id);

    // The profile's logo when its file exists and reads as a picture; else a null image (left
    // out of the document).
    static QImage profileLogo(const std::optional<BusinessProfile>& profile);

    // "Label: value" on one line, the label bold, 10 points, 4 points of space under it.
    static PdfBlockPtr pdfLabelValue(const QString& label, const QString& value);
    // Table rows of 10-point texts in cells padded by 6 points: the header bold on #EEEEEE.
    static PdfTableRow pdfTableHeaderRow(const QStringList& texts);
    static PdfTableRow pdfTableRow(const QStringList& texts);
};
