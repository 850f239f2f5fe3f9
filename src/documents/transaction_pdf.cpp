/*
 * Lays out one transaction as a PDF: a header with the business details, the type's title, date
 * and number, then a bill-to band, the item table, a right-hand totals table and optional notes.
 * Every page gets a footer built by a closure that receives the page number and page count. The
 * build overload without pictures reads the profile's logo and footer picture, then calls the
 * overload that takes them, which first refuses documents with unreadable figures. share builds
 * the document, turns it into bytes and hands them to a ShareService, turning a failed outcome
 * into an OperationError.
 */
#include "documents/transaction_pdf.h"

#include "core/state/operation_error.h"
#include "core/utils/formatters.h"
#include "core/utils/ink_contrast.h"
#include "documents/share_service.h"
#include "pdf/pdf_fonts.h"
#include "pdf/pdf_service.h"
#include "pdf/pdf_table.h"
#include "rules/refund_records.h"
#include "rules/unreadable_document.h"

#include <QFontMetricsF>
#include <cmath>

namespace {

const QColor ink(0x21, 0x21, 0x21);
const QColor documentLabelInk(0x61, 0x61, 0x61);
const QColor documentCaptionInk(0x75, 0x75, 0x75);
const QColor documentRule(0xBD, 0xBD, 0xBD);
const QColor documentTableLine(0xE0, 0xE0, 0xE0);
const QColor documentHeading(0x00, 0x69, 0x5C);

PdfTextStyle text(double size, const QColor& color = ink)
{
    // Every text style in this document starts from a default style at the given size, in ink
    // unless another colour is passed.
    return PdfTextStyle().sized(size).colored(color);
}

// "Label  " in grey followed by the value in bold, at the right. Text lines drop trailing
// blanks when measured, so the label's two blanks become a space of their width.
PdfBlockPtr labelledValue(const QString& label, const QString& value)
{
    const PdfTextStyle labelStyle = text(10, documentLabelInk);
    // Fonts are loaded before fontFor is used, so the two-blank width is measured with the font
    // the label is drawn in.
    PdfFonts::ensureLoaded();
    const double blanks = QFontMetricsF(PdfFonts::fontFor(labelStyle), PdfFonts::measuringDevice())
                              .horizontalAdvance(QStringLiteral("  "));
    // The leading flex space pushes the label and value to the right edge. The fixed item between
    // them is exactly two blanks wide.
    return pdfRow({ PdfRowItem::flex(pdfSpace(0)), PdfRowItem::natural(pdfText(label, labelStyle)),
                    PdfRowItem::fixed(pdfSpace(0), blanks), PdfRowItem::natural(pdfText(value, text(10).bold())) });
}

PdfBlockPtr invoiceHeader(const QString& number, const QString& date, const QImage& logo,
                          const std::optional<BusinessProfile>& profile, const QString& title)
{
    // Without a profile, a fixed name stands in the business column and no contact lines follow.
    QList<PdfBlockPtr> business { pdfText(profile ? profile->name : QStringLiteral("Kestova"),
                                          text(16).bold()) };
    const auto contact = [&](double gap, const QString& prefix, const QString& value) {
        // A contact line, with its gap above, is added only when PdfService::v accepts the value.
        if (!PdfService::v(value))
            return;
        business.append(pdfSpace(gap));
        business.append(pdfText(prefix + value, text(8.5, documentLabelInk)));
    };
    if (profile) {
        // The address sits 3 points under the name; the phone, email and GST lines are each 1
        // point apart.
        contact(3, {}, profile->address);
        contact(1, QStringLiteral("Phone: "), profile->phone);
        contact(1, QStringLiteral("Email: "), profile->email);
        contact(1, QStringLiteral("GST: "), profile->gstNumber);
    }
    QList<PdfRowItem> left;
    if (!logo.isNull()) {
        // The logo gets a fixed 56-point slot and a 10-point spacer, both only when a picture was
        // read.
        left.append(PdfRowItem::fixed(pdfImage(logo, QSizeF(56, 56), false, 6), 56));
        left.append(PdfRowItem::fixed(pdfSpace(0), 10));
    }
    left.append(PdfRowItem::flex(pdfColumn(business)));

    PdfBoxStyle ruleMargins;
    ruleMargins.insets = QMarginsF(16, 0, 16, 0);
    // A 1-point-wide, 70-point-tall bar with 16 points on either side separates the business
    // column from the title column.
    const PdfBlockPtr rule = pdfBox(pdfBar(QSizeF(1, 70), documentRule), ruleMargins);

    const PdfBlockPtr right = pdfColumn({
        // Large bold text on the white page: 3:1 is enough.
        pdfText(title, text(26, InkContrast::readableOn(QColor(0xFF, 0xA0, 0x00), Qt::white, 3.0)).bold()
                           .aligned(Qt::AlignRight)),
        pdfSpace(6),
        labelledValue(QStringLiteral("Date:"), date),
        pdfSpace(3),
        labelledValue(QStringLiteral("Invoice #"), number),
    });

    PdfBoxStyle underline;
    underline.border = QColor(0x42, 0x42, 0x42);
    // The whole header is closed off by a 2-point bottom border, 10 points below its content.
    underline.borderWidth = 2;
    underline.borderEdges = Qt::BottomEdge;
    underline.insets = QMarginsF(0, 0, 0, 10);
    // The business side takes whatever width the divider and the title column leave over.
    return pdfBox(pdfRow({ PdfRowItem::flex(pdfRow(left)), PdfRowItem::natural(rule), PdfRowItem::natural(right) }),
                  underline);
}

PdfBlockPtr billTo(const QString& partyName)
{
    PdfBoxStyle tag;
    // The grey tag in the shade that its white label reads on.
    tag.fill = InkContrast::readableOn(QColor(0x9E, 0x9E, 0x9E), Qt::white);
    tag.insets = QMarginsF(12, 8, 12, 8);
    PdfBoxStyle band;
    band.fill = QColor(0xEE, 0xEE, 0xEE);
    band.radius = 4;
    band.insets = QMarginsF(10, 10, 10, 10);
    const PdfBlockPtr name = pdfColumn({
        pdfText(QStringLiteral("Name:"), text(9, InkContrast::readableOn(documentCaptionInk, band.fill))),
        pdfSpace(2),
        pdfText(partyName.isEmpty() ? QStringLiteral("N/A") : partyName, text(13).bold()),
    });
    // The tag and the name are centred vertically in the band, with 16 points between them.
    return pdfBox(pdfRow({ PdfRowItem::natural(pdfBox(pdfText(QStringLiteral("Bill To"), text(11, Qt::white).bold()), tag)),
                           PdfRowItem::flex(name) },
                         16, Qt::AlignVCenter),
                  band);
}

PdfBlockPtr itemsTable(const QList<TransactionItem>& lines)
{
    // The same four alignments serve the header and every line, so each column lines up under its
    // title.
    const QList<Qt::Alignment> alignments { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight };
    PdfTable table;
    table.weights = { 4, 1, 1.8, 1.8 };
    // Only the item column is not marked keepWhole.
    table.keepWhole = { false, true, true, true };
    table.style.border = documentTableLine;
    table.style.borderWidth = 0.5;
    table.style.cellInsets = QMarginsF(8, 7, 8, 7);
    table.style.headerFill = documentHeading;
    // Rows alternate between the two band fills.
    table.style.bands = { Qt::white, QColor(0xE0, 0xF2, 0xF1) };
    table.header = PdfTableRow::ofTexts({ QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Unit Price"),
                                          QStringLiteral("Total") },
                                        text(10, Qt::white).bold(), alignments);
    table.rows.reserve(lines.size());
    for (const TransactionItem& line : lines) {
        table.rows.append(PdfTableRow::ofTexts({ line.productName, PdfService::fmtQty(line.quantity),
                                                 PdfService::fmt(line.price), PdfService::fmt(line.total) },
                                               text(10), alignments));
    }
    return pdfTable(table);
}

PdfTableRow totalsRow(const QString& label, const QString& value, bool bold, const QColor& valueColor = {},
                      const QColor& rowFill = {})
{
    PdfTextStyle labelStyle = text(10, documentLabelInk);
    // An explicit colour wins. Otherwise bold rows use documentHeading and the rest use ink, so
    // "Total:" is printed in the heading colour.
    const QColor chosen = valueColor.isValid() ? valueColor : bold ? documentHeading : ink;
    // The amount's colour in the shade that reads on its row.
    const QColor readable = InkContrast::readableOn(chosen, rowFill.isValid() ? rowFill : QColor(Qt::white));
    PdfTextStyle valueStyle = text(10, readable).aligned(Qt::AlignRight);
    if (bold) {
        labelStyle = labelStyle.bold();
        valueStyle = valueStyle.bold();
    }
    // The fill is passed through unchanged; an invalid colour gives the row no fill.
    return { { pdfText(label, labelStyle), pdfText(value, valueStyle) }, rowFill };
}

// paidBack: a return's record, whose paid amount is what went back and on which nobody owes the rest.
PdfBlockPtr totals(Money balance, Money paid, Money subtotal, Money total, bool paidBack)
{
    PdfTable table;
    table.weights = { 1.4, 1 };
    table.style.border = documentTableLine;
    table.style.borderWidth = 0.5;
    table.style.cellInsets = QMarginsF(8, 6, 8, 6);
    table.rows.append(totalsRow(QStringLiteral("Sub Total:"), PdfService::fmt(subtotal), false));
    // Any gap between the stored total and the sum of the line totals adds one row. Subtotal 100
    // with total 110 gives "Tax / Charges: 110 − 100 = 10"; total 90 gives "Discount:" with 10,
    // since the larger of the difference and its negation is always shown.
    const Money difference = total - subtotal;
    if (!difference.isZero()) {
        table.rows.append(totalsRow(total > subtotal ? QStringLiteral("Tax / Charges:") : QStringLiteral("Discount:"),
                                    PdfService::fmt(std::max(difference, -difference)), false));
    }
    table.rows.append(totalsRow(QStringLiteral("Total:"), PdfService::fmt(total), true));
    table.rows.append(totalsRow(paidBack ? QStringLiteral("Paid back:") : QStringLiteral("Paid:"), PdfService::fmt(paid),
                                false, QColor(0x38, 0x8E, 0x3C)));
    // The balance row appears only for a non-return with a positive balance. An overpayment or an
    // exact payment shows no balance line.
    if (!paidBack && balance > Money()) {
        table.rows.append(totalsRow(QStringLiteral("Balance Due:"), PdfService::fmt(balance), true,
                                    QColor(0xD3, 0x2F, 0x2F), QColor(0xFF, 0xEB, 0xEE)));
    }
    // The totals table is 240 points wide and aligned to the right.
    return pdfColumn({ pdfSized(pdfTable(table), 240) }, Qt::AlignRight);
}

PdfBlockPtr notesBox(const QString& notes)
{
    PdfBoxStyle box;
    box.fill = QColor(0xF5, 0xF5, 0xF5);
    box.border = documentTableLine;
    box.borderWidth = 0.5;
    box.radius = 4;
    box.insets = QMarginsF(10, 10, 10, 10);
    return pdfBox(pdfColumn({ pdfText(QStringLiteral("Notes"), text(10, documentLabelInk).bold()), pdfSpace(4),
                              pdfText(notes, text(10, QColor(0x42, 0x42, 0x42))) }),
                  box);
}

PdfFooter invoiceFooter(const QImage& footerImage, const QString& footerText)
{
    // The picture and text are captured by value, so the footer can still draw them after build
    // returns. It is called once per page.
    return [footerImage, footerText](int page, int pageCount) {
        QList<PdfBlockPtr> parts;
        // The band with the profile's footer appears only when there is text or a picture. With no
        // text, a flex space keeps the picture at the right.
        if (!footerText.isEmpty() || !footerImage.isNull()) {
            QList<PdfRowItem> row;
            if (!footerText.isEmpty())
                row.append(PdfRowItem::flex(pdfText(footerText, text(8.5, documentLabelInk))));
            else
                row.append(PdfRowItem::flex(pdfSpace(0)));
            if (!footerImage.isNull()) {
                row.append(PdfRowItem::fixed(pdfSpace(0), 8));
                row.append(PdfRowItem::fixed(pdfImage(footerImage, QSizeF(60, 38)), 60));
            }
            PdfBoxStyle top;
            top.border = documentTableLine;
            top.borderWidth = 0.5;
            top.borderEdges = Qt::TopEdge;
            top.insets = QMarginsF(0, 5, 0, 4);
            parts.append(pdfBox(pdfRow(row, 0, Qt::AlignVCenter), top));
        }
        // The thank-you line and the page label appear on every page, with or without the
        // profile's footer band.
        PdfBoxStyle top;
        top.border = documentRule;
        top.borderWidth = 0.5;
        top.borderEdges = Qt::TopEdge;
        top.insets = QMarginsF(0, 5, 0, 0);
        parts.append(pdfBox(pdfRow({ PdfRowItem::flex(pdfText(QStringLiteral("Thank You for Your Business!"),
                                                                text(9, documentCaptionInk).italic())),
                                     PdfRowItem::natural(pdfText(pdfPageLabel(page, pageCount),
                                                                 text(9, documentCaptionInk).aligned(Qt::AlignRight))) },
                                   8),
                            top));
        return pdfColumn(parts);
    };
}

} // namespace

QString TransactionPdf::title(TransactionType type)
{
    switch (type) {
    case TransactionType::sale: return QStringLiteral("INVOICE");
    case TransactionType::purchase: return QStringLiteral("PURCHASE ORDER");
    case TransactionType::returnTx: return QStringLiteral("REFUND NOTE");
    case TransactionType::quotation: return QStringLiteral("QUOTATION");
    case TransactionType::payment: return QStringLiteral("TRANSACTION");
    }
    // Reached only by a TransactionType value outside the listed cases.
    return QStringLiteral("TRANSACTION");
}

PdfDocument TransactionPdf::build(const AppTransaction& transaction, const std::optional<BusinessProfile>& profile)
{
    // A logo or footer picture that cannot be read is left out rather than blocking every document.
    const QImage logo = profile ? pdfReadImage(profile->logoPath) : QImage();
    const QImage footerImage = profile ? pdfReadImage(profile->pdfFooterImagePath) : QImage();
    return build(transaction, profile, logo, footerImage);
}

PdfDocument TransactionPdf::build(const AppTransaction& transaction, const std::optional<BusinessProfile>& profile,
                                  const QImage& logo, const QImage& footerImage)
{
    // The check runs before any layout, so a refused document costs no work.
    UnreadableDocument::checkPrintable(transaction);
    // An empty invoice number falls back to the transaction's id, both here and in share.
    const QString number = transaction.invoiceNumber.isEmpty() ? transaction.id : transaction.invoiceNumber;
    Money subtotal;
    // The subtotal is summed from the line totals, while the total is the stored totalAmount.
    // Their difference feeds the tax or discount row.
    for (const TransactionItem& line : transaction.items)
        subtotal += line.total;
    const Money total = transaction.totalAmount;
    // Total 500 with 300 paid leaves a balance of 200, shown as "Balance Due:" unless this is a
    // return.
    const Money balance = total - transaction.paidAmount;
    const QString notes = notesWithoutDocumentMarkers(transaction.notes);

    QList<PdfBlockPtr> body {
        invoiceHeader(number, formatDateTime(transaction.createdAt), logo, profile, title(transaction.type)),
        pdfSpace(12),
        billTo(transaction.partyName),
        pdfSpace(14),
        itemsTable(transaction.items),
        pdfSpace(10),
        totals(balance, transaction.paidAmount, subtotal, total, transaction.type == TransactionType::returnTx),
    };
    // Notes that are empty once their markers are removed add neither the gap nor the box.
    if (!notes.isEmpty()) {
        body.append(pdfSpace(16));
        body.append(notesBox(notes));
    }
    PdfPageSetup setup;
    setup.margins = QMarginsF(36, 36, 36, 36);
    // Without a profile, the footer has no text, and logo and footerImage are both null.
    return PdfDocument::layout(pdfColumn(body), setup,
                               invoiceFooter(footerImage, profile ? profile->pdfFooterText : QString()));
}

ShareOutcome TransactionPdf::share(ShareService& service, QWidget* parent, const AppTransaction& transaction,
                                   const std::optional<BusinessProfile>& profile)
{
    const QString number = transaction.invoiceNumber.isEmpty() ? transaction.id : transaction.invoiceNumber;
    // The embedded name uses the number-or-id fallback, while the file name is built by
    // documentFileName from both raw fields.
    const QByteArray bytes = TransactionPdf::build(transaction, profile).toPdf(number);
    const ShareOutcome outcome = service.shareBytes(parent, bytes, PdfService::documentFileName(transaction.invoiceNumber, transaction.id));
    // A cancelled share comes back like a shared one; only a failed outcome is thrown, carrying
    // its message.
    if (outcome.failed())
        throw OperationError(outcome.error);
    return outcome;
}
