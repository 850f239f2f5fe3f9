/*
 * Lays out an invoice or quotation as PDF blocks and pages. A Look built once from the template
 * carries the font sizes and colours into every builder, and buildInvoicePage stacks the header,
 * the party boxes, the item table, the totals and the notes, then a flexible space that pushes the
 * signature and terms to the foot. layoutInvoice refuses a transaction that cannot be printed,
 * falls back to a new template, reads the logo and lays the page out. It lays the page out a
 * second time, with a page-number footer, only when the first layout ran past one page.
 * buildInvoicePdf turns the pages into bytes, and generateAndShareInvoice hands those bytes to the
 * share service.
 */
#include "documents/pdf_generator.h"

#include "core/utils/formatters.h"
#include "core/utils/ink_contrast.h"
#include "core/utils/money.h"
#include "pdf/pdf_service.h"
#include "pdf/pdf_table.h"
#include "rules/sale_returns.h"
#include "rules/unreadable_document.h"

#include <cmath>

namespace {

// parsePdfColor returns this for any colour text it cannot read, so a bad template value still
// prints in a definite colour.
const QColor fallbackColor(0x15, 0x65, 0xC0);
const QColor partyFill(0xF5, 0xF5, 0xF5);
const QColor invoiceDetailInk(0x61, 0x61, 0x61);
const QColor tableBorder(0xE0, 0xE0, 0xE0);
const QColor discountInk(0x2E, 0x7D, 0x32);
const QColor balanceDueInk(0xC6, 0x28, 0x28);
const QColor invoiceDivider(0xBD, 0xBD, 0xBD);
const QColor signatureInk(0x75, 0x75, 0x75);

// NaN and the infinities count as not whole, so trimmedNumber never casts them to qint64.
bool isWhole(double value)
{
    return std::isfinite(value) && value == std::trunc(value);
}

// Without decimals when whole, else with the given number of decimals.
QString trimmedNumber(double value, int decimals)
{
    // 10.0 prints as "10"; 12.5 with one decimal prints as "12.5". Only whole, finite values take
    // the integer path.
    return isWhole(value) ? QString::number(qint64(value)) : QString::number(value, 'f', decimals);
}

// With no payment method set, the result is "N/A". The final return covers an enum value that none
// of the cases lists.
QString paymentIdentifier(const std::optional<PaymentMethod>& method)
{
    if (!method)
        return QStringLiteral("N/A");
    switch (*method) {
    case PaymentMethod::cash: return QStringLiteral("CASH");
    case PaymentMethod::card: return QStringLiteral("CARD");
    case PaymentMethod::upi: return QStringLiteral("UPI");
    case PaymentMethod::netBanking: return QStringLiteral("NETBANKING");
    case PaymentMethod::credit: return QStringLiteral("CREDIT");
    }
    return QStringLiteral("N/A");
}

// The colours and sizes one document is laid out with.
struct Look {
    // The font size from baseSize; text() gives sizes relative to it.
    double base;
    QColor primary;
    QColor headerFill; // invalid: none
    QColor headerText;
    QColor headerSecondary;
    QColor tableHeaderFill;
    QColor tableHeaderText;

    // A header background of "none" leaves the fill invalid, so the header has no band. An empty
    // value uses the primary colour. A header text colour that is empty or "none" means white.
    explicit Look(const InvoiceTemplate& t)
        : base(PdfGenerator::baseSize(t.fontSize))
        , primary(PdfGenerator::parsePdfColor(t.primaryColor))
    {
        if (t.headerBgColor == QLatin1String("none"))
            headerFill = QColor();
        else if (t.headerBgColor.isEmpty())
            headerFill = primary;
        else
            headerFill = PdfGenerator::parsePdfColor(t.headerBgColor);
        const bool white = t.headerTextColor.isEmpty() || t.headerTextColor == QLatin1String("none");
        const QColor chosenText = white ? QColor(Qt::white) : PdfGenerator::parsePdfColor(t.headerTextColor);
        // The owner's colours may not read on each other: the texts then take the ink that does.
        const QColor band = headerFill.isValid() ? headerFill : QColor(Qt::white);
        headerText = InkContrast::readableOn(chosenText, band);
        // Secondary header lines are the header ink at 75% over the band. For example, black ink
        // over a white band blends to about 25% grey in each channel, and that blend is checked
        // for readability again.
        headerSecondary = InkContrast::readableOn(blended(headerText, 0.75, band), band);
        // The table header always gets a fill: the header band's, or the primary colour when the
        // header has none.
        tableHeaderFill = headerFill.isValid() ? headerFill : primary;
        tableHeaderText = InkContrast::readableOn(chosenText, tableHeaderFill);
    }

    // ink at opacity over below, as printed.
    static QColor blended(const QColor& ink, double opacity, const QColor& below)
    {
        return QColor::fromRgbF(float(ink.redF() * opacity + below.redF() * (1 - opacity)),
                                float(ink.greenF() * opacity + below.greenF() * (1 - opacity)),
                                float(ink.blueF() * opacity + below.blueF() * (1 - opacity)));
    }

    // Points relative to the base size: with a base of 11, text(4) is 15 and text(-1) is 10.
    PdfTextStyle text(double delta = 0) const { return PdfTextStyle().sized(base + delta); }
};

// The left column holds the logo (40×40, only when the template shows it and the image loaded),
// the business name and the contact lines. The right column holds the title, number, date and
// payment. The left column flexes and the right keeps its natural width.
PdfBlockPtr buildHeader(const AppTransaction& t, const BusinessProfile& profile, const QImage& logo,
                        const InvoiceTemplate& tpl, const Look& look)
{
    QList<PdfBlockPtr> left;
    if (tpl.showLogo && !logo.isNull()) {
        left << pdfImage(logo, { 40, 40 }) << pdfSpace(6);
    }
    left << pdfText(profile.name, look.text(4).bold().colored(look.headerText));
    const PdfTextStyle secondary = look.text(-1).colored(look.headerSecondary);
    // The lambda appends to left by reference. A line appears only when its switch is on and the
    // value is not empty. The address carries no prefix.
    const auto contactLine = [&](bool shown, const QString& prefix, const QString& value) {
        if (shown && !value.isEmpty())
            left << pdfText(prefix + value, secondary);
    };
    contactLine(tpl.showAddress, QString(), profile.address);
    contactLine(tpl.showPhone, QStringLiteral("Phone: "), profile.phone);
    contactLine(tpl.showEmail, QStringLiteral("Email: "), profile.email);
    contactLine(tpl.showGst, QStringLiteral("GSTIN: "), profile.gstNumber);

    // Only quotations are titled QUOTATION; every other type, returns included, prints INVOICE.
    const QString title = t.type == TransactionType::quotation ? QStringLiteral("QUOTATION") : QStringLiteral("INVOICE");
    const PdfBlockPtr right = pdfColumn({
        pdfText(title, look.text(12).bold().colored(look.headerText).aligned(Qt::AlignRight)),
        pdfSpace(4),
        pdfText(QStringLiteral("#") + t.invoiceNumber, look.text(1).bold().colored(look.headerText).aligned(Qt::AlignRight)),
        pdfText(QStringLiteral("Date: ") + PdfGenerator::fmtDate(t.createdAt), secondary.aligned(Qt::AlignRight)),
        pdfText(QStringLiteral("Payment: ") + paymentIdentifier(t.paymentMethod), secondary.aligned(Qt::AlignRight)),
    });
    return pdfBox(pdfRow({ PdfRowItem::flex(pdfColumn(left)), PdfRowItem::natural(right) }, 12),
                  { .fill = look.headerFill, .radius = 6, .insets = { 12, 10, 12, 10 } });
}

// "Bill To" is always shown. "Ship To" is added only when there is a shipping address; it uses the
// party name when no shipping name is set, and puts the phone above the address. Both boxes flex,
// so they share the width.
PdfBlockPtr buildParties(const AppTransaction& t, const Look& look)
{
    const PdfBoxStyle box { .fill = partyFill, .radius = 8, .insets = { 12, 12, 12, 12 } };
    const auto party = [&](const QString& label, const QString& name, QList<PdfBlockPtr> extra) {
        QList<PdfBlockPtr> lines { pdfText(label, look.text().bold()), pdfSpace(4), pdfText(name, look.text(2).bold()) };
        return pdfBox(pdfColumn(lines + extra), box);
    };
    QList<PdfRowItem> boxes { PdfRowItem::flex(party(QStringLiteral("Bill To:"), t.partyName, {})) };
    if (!t.shippingAddress.isEmpty()) {
        QList<PdfBlockPtr> extra;
        const PdfTextStyle detail = look.text(-1).colored(invoiceDetailInk);
        if (!t.shippingPhone.isEmpty())
            extra << pdfText(t.shippingPhone, detail);
        extra << pdfText(t.shippingAddress, detail);
        const QString name = t.shippingName.isEmpty() ? t.partyName : t.shippingName;
        boxes << PdfRowItem::flex(party(QStringLiteral("Ship To:"), name, extra));
    }
    return pdfRow(boxes, 12, Qt::Alignment());
}

// Maps a column key to the text of one cell; position counts from 1, and an unknown key gives an
// empty cell. A discount of 12.5 prints "-12.5%", 10 prints "-10%", and 0 leaves the cell blank.
// The net amount is the line total plus its GST.
QString cellText(const QString& key, const TransactionItem& line, int position, const InvoiceTemplate& tpl)
{
    if (key == QLatin1String("item_no"))
        return QString::number(position);
    if (key == QLatin1String("name"))
        return PdfGenerator::buildItemName(line, tpl);
    if (key == QLatin1String("hsn"))
        return line.hsnCode;
    if (key == QLatin1String("unit"))
        return line.unit;
    if (key == QLatin1String("qty"))
        return PdfService::fmtQty(line.quantity);
    if (key == QLatin1String("price"))
        return PdfGenerator::money(line.price);
    if (key == QLatin1String("discount"))
        return line.discountPercent > 0 ? QStringLiteral("-%1%").arg(trimmedNumber(line.discountPercent, 1)) : QString();
    if (key == QLatin1String("total"))
        return PdfGenerator::money(line.total + line.gstAmount);
    return {};
}

// A4 with 40-point margins. Both the width check for the item table and the layout use this setup,
// so they agree on the content width.
PdfPageSetup invoiceSetup()
{
    return PdfPageSetup { QPageSize(QPageSize::A4), { 40, 40, 40, 40 } };
}

// Column widths are relative weights. The header row takes the table-header colours in bold, and
// each item becomes one row, numbered from 1.
PdfBlockPtr buildItemTable(const AppTransaction& t, const InvoiceTemplate& tpl, const Look& look, double size)
{
    const QList<PdfGenerator::PdfCol> columns = PdfGenerator::resolveColumnOrder(
        tpl.columnOrder, tpl.colDiscount, tpl.colHsn, tpl.colItemNo, tpl.colNetAmount, tpl.colPrice, tpl.colUnit,
        tpl.showItemName);
    PdfTable table;
    QStringList headers;
    for (const PdfGenerator::PdfCol& column : columns) {
        table.weights << column.width;
        // Numbers and codes never break; the item text and the unit break between words.
        table.keepWhole << (column.key != QLatin1String("name") && column.key != QLatin1String("unit"));
        headers << column.header;
    }
    const PdfTextStyle text = PdfTextStyle().sized(size);
    table.header = PdfTableRow::ofTexts(headers, text.bold().colored(look.tableHeaderText), {}, look.tableHeaderFill);
    for (qsizetype i = 0; i < t.items.size(); ++i) {
        QStringList cells;
        for (const PdfGenerator::PdfCol& column : columns)
            cells << cellText(column.key, t.items[i], int(i) + 1, tpl);
        table.rows << PdfTableRow::ofTexts(cells, text);
    }
    table.style.border = tableBorder;
    table.style.borderWidth = 1;
    table.style.cellInsets = { 8, 8, 8, 8 };
    return pdfTable(table);
}

// The item table at the base size, or one point smaller when a row cannot hold its words and
// numbers whole at the base size.
PdfBlockPtr buildItemTable(const AppTransaction& t, const InvoiceTemplate& tpl, const Look& look)
{
    const PdfBlockPtr table = buildItemTable(t, tpl, look, look.base);
    // Only one step down is tried: if the smaller table still does not fit, it is returned as it
    // is.
    if (table->minimumWidth() <= invoiceSetup().contentSize().width())
        return table;
    return buildItemTable(t, tpl, look, look.base - 1);
}

// The label flexes and the value sits right-aligned at its natural width. Bold rows are also one
// point larger, and an invalid colour keeps the default ink.
PdfBlockPtr totalRow(const QString& label, const QString& value, const Look& look, bool bold = false,
                     const QColor& color = {})
{
    PdfTextStyle style = bold ? look.text(1).bold() : look.text();
    if (color.isValid())
        style = style.colored(color);
    return pdfBox(pdfRow({ PdfRowItem::flex(pdfText(label, style)),
                           PdfRowItem::natural(pdfText(value, style.aligned(Qt::AlignRight))) },
                         8),
                  { .insets = { 0, 3, 0, 3 } });
}

// Subtotal, discount and GST are sums over the lines, but Total and Paid come from the stored
// transaction and are not recomputed.
PdfBlockPtr buildTotals(const AppTransaction& t, Money returned, const InvoiceTemplate& tpl, const Look& look)
{
    Money subtotal;
    Money discount;
    Money gst;
    for (const TransactionItem& line : t.items) {
        subtotal += line.total;
        discount += line.discountAmount;
        gst += line.gstAmount;
    }
    // With GST hidden, the amounts above the total carry it, so that the column adds up.
    const Money shownSubtotal = tpl.showGst ? subtotal : subtotal + gst;
    QList<PdfBlockPtr> rows;
    // Gross and Discount rows appear only when some line has a discount. For example, lines
    // totalling 900 with 100 discount and 162 GST print Gross 1000, Discount -100, Subtotal 900
    // and GST 162. With GST hidden they print Gross 1162 and Subtotal 1062.
    if (discount > Money()) {
        rows << totalRow(QStringLiteral("Gross Amount"), PdfGenerator::money(shownSubtotal + discount), look);
        rows << totalRow(QStringLiteral("Discount"), QStringLiteral("- ") + PdfGenerator::money(discount), look, false,
                         discountInk);
    }
    rows << totalRow(QStringLiteral("Subtotal"), PdfGenerator::money(shownSubtotal), look);
    if (tpl.showGst)
        rows << totalRow(QStringLiteral("GST"), PdfGenerator::money(gst), look);
    // Returns and refunds lower the stored total while the lines stay as sold.
    if (returned > Money())
        rows << totalRow(QStringLiteral("Less returns / refunds"), QStringLiteral("- ") + PdfGenerator::money(returned),
                         look);
    rows << totalRow(QStringLiteral("Total"), PdfGenerator::money(t.totalAmount), look, true);
    if (t.type == TransactionType::returnTx) {
        // A return's paid amount is what went back; nobody owes the rest.
        rows << totalRow(QStringLiteral("Paid back"), PdfGenerator::money(t.paidAmount), look);
    } else {
        rows << totalRow(QStringLiteral("Paid"), PdfGenerator::money(t.paidAmount), look);
        rows << pdfSpace(2) << pdfHRule(1, invoiceDivider) << pdfSpace(2);
        // Total minus paid; it comes out negative when more was paid than the total.
        rows << totalRow(QStringLiteral("Balance Due"), PdfGenerator::money(t.totalAmount - t.paidAmount), look, true,
                         balanceDueInk);
    }
    // The totals form a fixed 220-point column, tied to the block before it, the item table.
    return pdfKeepWithPrevious(pdfSized(pdfColumn(rows), 220));
}

// "left" and "center" choose those sides, and any other value puts the signature on the right. The
// block is 120 points wide, with a 120×1 line and a centred caption, and the outer column places
// it on the chosen side.
PdfBlockPtr buildSignature(const InvoiceTemplate& tpl, const Look& look)
{
    Qt::Alignment side = Qt::AlignRight;
    if (tpl.signatureAlign == QLatin1String("left"))
        side = Qt::AlignLeft;
    else if (tpl.signatureAlign == QLatin1String("center"))
        side = Qt::AlignHCenter;
    const PdfBlockPtr block = pdfSized(
        pdfColumn({ pdfBar({ 120, 1 }, signatureInk), pdfSpace(4),
                    pdfText(QStringLiteral("Authorized Signature"),
                            look.text(-1).colored(invoiceDetailInk).aligned(Qt::AlignHCenter)) },
                  Qt::AlignHCenter),
        120);
    return pdfColumn({ block }, side);
}

} // namespace

// Only the first '#' is removed before the text is read as hex. An empty text, one with a leading
// sign, or one that does not parse gives the fallback colour.
QColor PdfGenerator::parsePdfColor(const QString& text)
{
    QString hex = text;
    const qsizetype hash = hex.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        hex.remove(hash, 1);
    bool ok = false;
    const qulonglong value = hex.toULongLong(&ok, 16);
    if (!ok || hex.isEmpty() || hex.startsWith(QLatin1Char('-')) || hex.startsWith(QLatin1Char('+')))
        return fallbackColor;
    // Only the low 24 bits are used. "#1565C0" gives (0x15, 0x65, 0xC0), and "FF1565C0" gives the
    // same colour. "FFF" is not expanded: it reads as 0x000FFF, which is (0, 0x0F, 0xFF).
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

double PdfGenerator::baseSize(const QString& fontSize)
{
    if (fontSize == QLatin1String("small"))
        return 9;
    if (fontSize == QLatin1String("large"))
        return 13;
    return 11;
}

QList<PdfGenerator::PdfCol> PdfGenerator::resolveColumnOrder(const QString& columnOrder, bool colDiscount, bool colHsn,
                                                             bool colItemNo, bool colNetAmount, bool colPrice,
                                                             bool colUnit, bool showItemName)
{
    struct Known {
        PdfCol column;
        bool enabled;
    };
    // These entries fix the default order, the headers and the relative widths. The quantity
    // column is always enabled, so dereferencing enabled("qty") always finds a value.
    const QList<Known> known {
        { { QStringLiteral("item_no"), QStringLiteral("#"), 0.5 }, colItemNo },
        { { QStringLiteral("name"), QStringLiteral("Item"), 3.5 }, showItemName },
        { { QStringLiteral("hsn"), QStringLiteral("HSN"), 1.2 }, colHsn },
        { { QStringLiteral("unit"), QStringLiteral("Unit"), 0.8 }, colUnit },
        { { QStringLiteral("qty"), QStringLiteral("Qty"), 0.8 }, true },
        { { QStringLiteral("price"), QStringLiteral("Price"), 1.5 }, colPrice },
        { { QStringLiteral("discount"), QStringLiteral("Disc."), 1.0 }, colDiscount },
        { { QStringLiteral("total"), QStringLiteral("Net Amt."), 1.5 }, colNetAmount },
    };
    const auto enabled = [&](const QString& key) -> std::optional<PdfCol> {
        for (const Known& k : known)
            if (k.column.key == key && k.enabled)
                return k.column;
        return std::nullopt;
    };
    const PdfCol qty = *enabled(QStringLiteral("qty"));

    QList<PdfCol> result;
    // With no stored order, the result is the enabled columns in the table's order.
    if (columnOrder.isEmpty()) {
        for (const Known& k : known)
            if (k.enabled)
                result << k.column;
        return result;
    }

    // The keys "item_name" and "net_amount" are read as "name" and "total". Because this happens
    // before the duplicate check, listing both forms places the column once.
    const auto norm = [](const QString& key) {
        if (key == QLatin1String("item_name"))
            return QStringLiteral("name");
        if (key == QLatin1String("net_amount"))
            return QStringLiteral("total");
        return key;
    };
    QStringList entries;
    for (const QString& entry : columnOrder.split(QLatin1Char(',')))
        entries << norm(entry.trimmed());

    bool qtyPlaced = false;
    // The quantity column goes in before the first price, discount or total key, even when that
    // column is disabled. An explicit "qty" entry is skipped, and keys that are unknown, disabled
    // or already placed are passed over.
    for (const QString& key : entries) {
        if (!qtyPlaced
            && (key == QLatin1String("price") || key == QLatin1String("discount") || key == QLatin1String("total"))) {
            result << qty;
            qtyPlaced = true;
        }
        if (key == QLatin1String("qty"))
            continue;
        const std::optional<PdfCol> column = enabled(key);
        if (column && !result.contains(*column))
            result << *column;
    }
    if (!qtyPlaced)
        result << qty;
    // Enabled columns that the stored order never names are appended in this fixed sequence. For
    // example, "price,name" with every column on gives Qty, Price, Item, Net Amt., #, HSN, Unit,
    // Disc.
    for (const char* key : { "name", "price", "total", "item_no", "hsn", "unit", "discount" }) {
        const QString k = QLatin1String(key);
        const std::optional<PdfCol> column = enabled(k);
        if (column && !entries.contains(k))
            result << *column;
    }
    return result;
}

QString PdfGenerator::buildItemName(const TransactionItem& line, const InvoiceTemplate& tpl)
{
    QStringList lines { line.productName };
    if (tpl.colDescription && !line.description.isEmpty())
        lines << QStringLiteral("Desc: ") + line.description;
    if (tpl.subShowGst && line.gstPercent > 0)
        lines << QStringLiteral("GST: %1%").arg(trimmedNumber(line.gstPercent, 2));
    // The editor's Warranty and Serial / IMEI switches print the same lines as the sub-options.
    if ((tpl.subShowWarranty || tpl.colWarranty) && !line.warrantyInfo.isEmpty())
        lines << QStringLiteral("Warranty: ") + line.warrantyInfo;
    if ((tpl.subShowSerialNo || tpl.colSerialNo) && !line.serialNumber.isEmpty())
        lines << QStringLiteral("S/N: ") + line.serialNumber;
    return lines.join(QLatin1Char('\n'));
}

QString PdfGenerator::fmtDate(const QDateTime& time)
{
    if (!time.isValid())
        return unreadableDate(); // a stored time that could not be read, never a blank
    // Converted to local time before formatting.
    return time.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

QString PdfGenerator::money(Money amount)
{
    return QStringLiteral("₹") + formatAmountField(amount);
}

// Blocks are stacked top to bottom with fixed gaps. The amount given back comes from the linked
// records and is shown as its own line in the totals.
PdfBlockPtr PdfGenerator::buildInvoicePage(const AppTransaction& t, const BusinessProfile& profile, const QImage& logo,
                                           const InvoiceTemplate& tpl, const QList<AppTransaction>& linkedRecords)
{
    const Look look(tpl);
    QList<PdfBlockPtr> body { buildHeader(t, profile, logo, tpl, look),
                              pdfSpace(16),
                              buildParties(t, look),
                              pdfSpace(16),
                              buildItemTable(t, tpl, look),
                              pdfSpace(12),
                              buildTotals(t, amountGivenBack(t, linkedRecords), tpl, look) };
    if (!t.notes.isEmpty())
        body << pdfSpace(16) << pdfText(QStringLiteral("Notes:"), look.text().bold())
             << pdfText(t.notes, look.text().colored(invoiceDetailInk));
    // Takes up the remaining height, so the signature and terms sit at the foot of the last page.
    body << pdfFlexSpace();
    if (tpl.showSignature)
        body << buildSignature(tpl, look) << pdfSpace(8);
    if (tpl.showTerms && !tpl.termsText.isEmpty())
        body << pdfSpace(12) << pdfText(QStringLiteral("Terms & Conditions:"), look.text(-1).bold())
             << pdfText(tpl.termsText, look.text(-1).colored(invoiceDetailInk));
    // Right alignment puts narrower blocks, such as the 220-point totals, against the right
    // margin.
    return pdfColumn(body, Qt::AlignRight);
}

PdfDocument PdfGenerator::layoutInvoice(const BusinessProfile& profile,
                                        const std::optional<InvoiceTemplate>& invoiceTemplate,
                                        const AppTransaction& transaction, const QList<AppTransaction>& linkedRecords)
{
    // Runs before any layout or logo read, so a refused transaction costs no layout work.
    UnreadableDocument::checkPrintable(transaction);
    const InvoiceTemplate tpl = invoiceTemplate ? *invoiceTemplate : InvoiceTemplate::create();
    const PdfBlockPtr page = buildInvoicePage(transaction, profile, pdfReadImage(profile.logoPath), tpl, linkedRecords);
    // The first pass has no footer. A single-page result is returned from it as it is.
    const PdfDocument single = PdfDocument::layout(page, invoiceSetup());
    if (single.pages.size() <= 1)
        return single;
    // A document that runs over numbers its pages.
    PdfBoxStyle rule;
    rule.border = invoiceDivider;
    rule.borderWidth = 0.5;
    rule.borderEdges = Qt::TopEdge;
    rule.insets = { 0, 5, 0, 0 };
    // The second pass lays the same page out again with the footer: half a point of rule along its
    // top edge and 5 points above the 9-point page numbers.
    return PdfDocument::layout(page, invoiceSetup(),
                               pdfPageNumberFooter(QString(), PdfTextStyle().sized(9).colored(signatureInk), rule));
}

QByteArray PdfGenerator::buildInvoicePdf(const BusinessProfile& profile,
                                         const std::optional<InvoiceTemplate>& invoiceTemplate,
                                         const AppTransaction& transaction, const QList<AppTransaction>& linkedRecords)
{
    return layoutInvoice(profile, invoiceTemplate, transaction, linkedRecords).toPdf(transaction.invoiceNumber);
}

ShareOutcome PdfGenerator::generateAndShareInvoice(ShareService& share, QWidget* parent, const BusinessProfile& profile,
                                                   const std::optional<InvoiceTemplate>& invoiceTemplate,
                                                   const AppTransaction& transaction,
                                                   const QList<AppTransaction>& linkedRecords)
{
    const QByteArray bytes = buildInvoicePdf(profile, invoiceTemplate, transaction, linkedRecords);
    // The file name is built from the invoice number and the record's id.
    return share.shareBytes(parent, bytes, PdfService::documentFileName(transaction.invoiceNumber, transaction.id));
}
