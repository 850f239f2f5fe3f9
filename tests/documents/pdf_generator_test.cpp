// The template-driven invoice and quotation PDF.
#include "documents/pdf_generator.h"
#include "support/fake_share_service.h"
#include "support/pdf_reading.h"
#include "support/picture_files.h"
#include "support/own_pictures.h"
#include "support/pdf_inks.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Col = PdfGenerator::PdfCol;

// Collects each resolved column's header in column order, so a whole layout can be compared as one
// list; an empty column list gives an empty list.
QStringList headersOf(const QList<Col>& columns)
{
    QStringList headers;
    for (const Col& c : columns)
        headers << c.header;
    return headers;
}

// Builds a line from rupee amounts. The total is taken as given and is not worked out, and the
// expected net cells show it is the amount before GST: 2 × 50 with 18 of GST prints a net of 118.
TransactionItem line(const QString& name, double quantity, double price, double gstAmount, double total,
                     double discountPercent = 0, double discountAmount = 0)
{
    TransactionItem item;
    item.productName = name;
    item.quantity = quantity;
    item.price = Money::fromRupees(price);
    item.gstAmount = Money::fromRupees(gstAmount);
    // Any positive GST gets an 18 % rate whatever its amount, so a case that needs another rate,
    // such as 12.5 %, sets gstPercent afterwards.
    item.gstPercent = gstAmount > 0 ? 18 : 0;
    item.total = Money::fromRupees(total);
    item.discountPercent = discountPercent;
    item.discountAmount = Money::fromRupees(discountAmount);
    return item;
}

// A profile with every contact field filled, so that each header line is printed; the logo path is
// left unset.
BusinessProfile shop()
{
    BusinessProfile p;
    p.name = "Asha Stores";
    p.address = "12 MG Road, Pune";
    p.phone = "98450 12345";
    p.email = "asha@example.com";
    p.gstNumber = "27ABCDE1234F1Z5";
    return p;
}

// The total and the paid amount are stored as given, not summed from the lines, so a case can
// store totals that differ from what the lines add up to. When the invoice number is cleared, the
// fixed id becomes the shared file's name.
AppTransaction sale(QList<TransactionItem> items, double total, double paid)
{
    AppTransaction t;
    t.id = "0b6f1c2e-7d7c-4a6e-9a55-3f1d2c4b5a69";
    t.type = TransactionType::sale;
    t.invoiceNumber = "INV-25-0042";
    t.createdAt = QDateTime(QDate(2025, 3, 5), QTime(15, 7));
    t.partyName = "Ravi Kumar";
    t.paymentMethod = PaymentMethod::upi;
    t.items = std::move(items);
    t.totalAmount = Money::fromRupees(total);
    t.paidAmount = Money::fromRupees(paid);
    return t;
}

// The page's texts from `first` on.
QStringList textsFrom(const PdfPage& page, const QString& first)
{
    const QStringList texts = page.texts();
    // indexOf finds the first exact match, so "Total" does not match inside "Subtotal", and a text
    // printed twice anchors at its earlier place; the slice keeps page order.
    return texts.mid(texts.indexOf(first));
}

// Each case gives a stored order string, the column flags and the headers it must resolve to. The
// expected lists show several rules. An empty order keeps the standard order. A named key that is
// unknown or switched off is skipped, and aliases such as total and net_amount name the net
// column. Named columns come first and the columns left over follow with # last. Qty is never
// placed by the order, even when it is named: it lands just before the price slot, or before the
// net column when price is not named. Qty alone survives when every flag is off.
TEST(InvoiceColumns, ResolvedFromTheStoredOrderAndTheFlags)
{
    const struct {
        const char* name;
        const char* order;
        bool discount, hsn, itemNo, net, price, unit, itemName;
        QStringList headers;
    } cases[] = {
        { "new template", "", false, false, true, true, true, false, true, { "#", "Item", "Qty", "Price", "Net Amt." } },
        { "every column", "", true, true, true, true, true, true, true,
          { "#", "Item", "HSN", "Unit", "Qty", "Price", "Disc.", "Net Amt." } },
        { "price,item_name", "price,item_name", false, false, true, true, true, false, true,
          { "Qty", "Price", "Item", "Net Amt.", "#" } },
        { "unknown key", "foo,total", false, false, true, true, true, false, true,
          { "Qty", "Net Amt.", "Item", "Price", "#" } },
        { "disabled key", "name,hsn", false, false, true, true, true, false, true,
          { "Item", "Qty", "Price", "Net Amt.", "#" } },
        { "blanks and aliases", " net_amount , item_no ", false, false, true, true, true, false, true,
          { "Qty", "Net Amt.", "#", "Item", "Price" } },
        { "disabled price still places qty", "unit,price,name", false, false, true, true, false, true, true,
          { "Unit", "Qty", "Item", "Net Amt.", "#" } },
        { "qty named itself", "qty,name", false, false, true, true, true, false, true,
          { "Item", "Qty", "Price", "Net Amt.", "#" } },
        { "only qty", "", false, false, false, false, false, false, false, { "Qty" } },
        { "only qty with an order", "price,name", false, false, false, false, false, false, false, { "Qty" } },
    };
    for (const auto& c : cases) {
        // The arguments run order, discount, HSN, item number, net, price, unit, item name, the
        // same order as the flags in the case struct.
        const QList<Col> columns = PdfGenerator::resolveColumnOrder(c.order, c.discount, c.hsn, c.itemNo, c.net, c.price,
                                                                    c.unit, c.itemName);
        EXPECT_EQ(headersOf(columns), c.headers) << c.name;
    }
    const QList<Col> standard = PdfGenerator::resolveColumnOrder("", true, true, true, true, true, true, true);
    // Widths of all eight columns in standard order: # 0.5, Item 3.5, HSN 1.2, Unit 0.8, Qty 0.8,
    // Price 1.5, Disc. 1.0, Net Amt. 1.5.
    const QList<double> widths { 0.5, 3.5, 1.2, 0.8, 0.8, 1.5, 1.0, 1.5 };
    for (qsizetype i = 0; i < standard.size(); ++i)
        EXPECT_EQ(standard[i].width, widths[i]) << standard[i].key.toStdString();
}

// Colour parsing accepts six hex digits with or without the leading '#'. An empty string, a bare
// '#' or a colour name such as "blue" falls back to #1565C0 and is not read as a named colour.
TEST(InvoiceLook, ColoursAndBaseSizes)
{
    const struct {
        const char* text;
        QColor color;
    } colors[] = { { "#1a7fc1", QColor(26, 127, 193) }, { "1a7fc1", QColor(26, 127, 193) },
                   { "", QColor("#1565C0") },        { "#", QColor("#1565C0") },
                   { "blue", QColor("#1565C0") },    { "#e53935", QColor(0xe5, 0x39, 0x35) } };
    for (const auto& c : colors)
        EXPECT_EQ(PdfGenerator::parsePdfColor(c.text), c.color) << c.text;

    const struct {
        const char* fontSize;
        double name, title, table;
    } sizes[] = { { "small", 13, 21, 9 }, { "medium", 15, 23, 11 }, { "large", 17, 25, 13 }, { "huge", 15, 23, 11 } };
    for (const auto& s : sizes) {
        InvoiceTemplate tpl = InvoiceTemplate::create();
        tpl.fontSize = s.fontSize;
        const PdfPage page = PdfGenerator::layoutInvoice(shop(), tpl, sale({ line("Pen", 1, 10, 0, 10) }, 10, 10)).pages[0];
        // The table size is checked on both a body cell and a header cell, so the header row
        // follows the same base size.
        EXPECT_EQ(page.findText("Asha Stores")->style.size, s.name) << s.fontSize;
        EXPECT_EQ(page.findText("INVOICE")->style.size, s.title) << s.fontSize;
        EXPECT_EQ(page.findText("Pen")->style.size, s.table) << s.fontSize;
        EXPECT_EQ(page.findText("Qty")->style.size, s.table) << s.fontSize;
    }
}

// Each case sets the header background and text colour. It then checks the filled band, the colour
// behind the table header and whether the owner's own text colour survived, and requires every
// header text to reach the contrast threshold whatever was chosen.
TEST(InvoiceLook, HeaderBandAndTableHeaderColours)
{
    const QColor primary(26, 127, 193);
    const struct {
        const char* background;
        const char* text;
        QColor band;      // invalid: no fill
        QColor tableHeader;
        QColor keptInk;   // the owner's text colour where it reads as chosen; invalid: it had to change
    } cases[] = {
        // White on the default blue stays at 4.33:1, short of what the small lines need.
        { "", "", primary, primary, QColor() },
        // No band: the header is on the paper, where white does not show.
        { "none", "", QColor(), primary, QColor() },
        { "#ffffff", "#000000", Qt::white, Qt::white, Qt::black },
        { "#43a047", "none", QColor(0x43, 0xa0, 0x47), QColor(0x43, 0xa0, 0x47), QColor() },
        { "#0d47a1", "", QColor(0x0d, 0x47, 0xa1), QColor(0x0d, 0x47, 0xa1), Qt::white },
        // A pale text on a pale band is taken darker.
        { "#c5deef", "#ffffff", QColor(0xc5, 0xde, 0xef), QColor(0xc5, 0xde, 0xef), QColor() },
    };
    for (const auto& c : cases) {
        InvoiceTemplate tpl = InvoiceTemplate::create();
        tpl.headerBgColor = c.background;
        tpl.headerTextColor = c.text;
        const PdfPage page = PdfGenerator::layoutInvoice(shop(), tpl, sale({ line("Pen", 1, 10, 0, 10) }, 10, 10)).pages[0];
        // The band must be the first draw op so that every header text is painted over it; with no
        // band, the first op is something other than a rectangle.
        const PdfDrawOp& first = page.ops.first();
        if (c.band.isValid()) {
            ASSERT_EQ(first.kind, PdfDrawOp::Kind::rect) << c.background;
            EXPECT_EQ(first.fill, c.band) << c.background;
            EXPECT_EQ(first.radius, 6);
        } else {
            EXPECT_NE(first.kind, PdfDrawOp::Kind::rect) << c.background;
        }
        const PdfDrawOp* qty = page.findText("Qty");
        // The table header's backdrop follows the band colour, and falls back to the primary
        // colour when the band is "none".
        EXPECT_EQ(pdfBackdropOf(page, *qty), c.tableHeader) << c.background;
        if (c.keptInk.isValid()) {
            // When the chosen ink reads well, both the table header and the shop name keep it
            // unchanged.
            EXPECT_EQ(qty->style.color, c.keptInk) << c.background;
            EXPECT_EQ(page.findText("Asha Stores")->style.color, c.keptInk) << c.background;
        }
        // The date line's wording after its prefix depends on the date format, so it is found by
        // prefix and not by exact text.
        const auto date = std::find_if(page.ops.begin(), page.ops.end(),
                                       [](const PdfDrawOp& op) { return op.isText() && op.text.startsWith("Date: "); });
        ASSERT_NE(date, page.ops.end());
        for (const PdfDrawOp* text : { page.findText("Asha Stores"), page.findText("12 MG Road, Pune"),
                                       page.findText("Phone: 98450 12345"), page.findText("INVOICE"),
                                       page.findText("#INV-25-0042"), &*date, qty }) {
            ASSERT_NE(text, nullptr) << c.background;
            // 4.5:1 is the usual minimum contrast for normal-size text; the message prints ink and
            // backdrop so that a failing case shows which pair missed.
            EXPECT_GE(pdfInkContrast(page, *text), 4.5)
                << c.background << " " << c.text << " \"" << text->text.toStdString() << "\": "
                << text->style.color.name().toStdString() << " on " << pdfBackdropOf(page, *text).name().toStdString();
        }
        // The contact lines stay a step quieter than the name where the ink allows it.
        if (c.keptInk == QColor(Qt::white)) {
            // With white kept on a dark band, the contact lines get an ink other than pure white.
            EXPECT_NE(page.findText("Phone: 98450 12345")->style.color, c.keptInk) << c.background;
        }
    }
}

// Checks readability across a default band, no band, a mid green and a pale yellow. The page
// carries a discount row and a balance due of 90 - 40 = 50, which are printed in their own
// colours.
TEST(InvoiceLook, EveryTextReadsOnWhatItIsPrintedOn)
{
    // A discount and a balance due, so that their coloured rows show too.
    AppTransaction t = sale({ line("Notebook", 1, 100, 0, 90, 10, 10) }, 90, 40);
    t.shippingAddress = "4 Park Street, Kolkata";
    for (const char* background : { "", "none", "#43a047", "#fdd835" }) {
        InvoiceTemplate tpl = InvoiceTemplate::create();
        tpl.headerBgColor = background;
        // Every page of the document is checked, not only the first.
        for (const PdfPage& page : PdfGenerator::layoutInvoice(shop(), tpl, t).pages)
            EXPECT_EQ(pdfUnreadableTexts(page), QStringList()) << background;
    }
}

// With no template, the default layout is used. Gross is 2 × 50 + 100 = 200, less 10 of discount
// gives a subtotal of 190, and 18 of GST brings the total to 208. Paying 258 leaves a balance due
// of -50.
TEST(InvoiceContent, HeaderPartiesLinesAndTotals)
{
    TransactionItem discounted = line("Notebook", 1, 100, 0, 90, 10, 10);
    discounted.discountPercent = 10;
    AppTransaction t = sale({ line("Pen", 2, 50, 18, 100), discounted }, 208, 258);
    t.shippingAddress = "Plot 4, Baner";
    t.shippingPhone = "99220 11111";
    // The refund tag in the notes links no record here, since no linked list is passed, so it
    // prints as an ordinary note line.
    t.notes = "Deliver by Friday\n[Refund: r-1]";
    const PdfPage page = PdfGenerator::layoutInvoice(shop(), std::nullopt, t).pages[0];
    const QStringList texts = page.texts();

    for (const char* shown : { "Asha Stores", "12 MG Road, Pune", "Phone: 98450 12345", "Email: asha@example.com",
                               "GSTIN: 27ABCDE1234F1Z5", "INVOICE", "#INV-25-0042", "Date: 05/03/2025",
                               "Payment: UPI", "Bill To:", "Ravi Kumar", "Ship To:", "99220 11111", "Plot 4, Baner",
                               "Deliver by Friday", "[Refund: r-1]" })
        EXPECT_TRUE(texts.contains(shown)) << shown;
    EXPECT_EQ(texts.count("Ravi Kumar"), 2); // the ship-to name falls back to the party's

    // The trailing "2" is the row number of the next line, since the # column comes first; the net
    // cell 118 is the stored total of 100 plus 18 of GST.
    EXPECT_EQ(textsFrom(page, "Pen").mid(0, 5), (QStringList { "Pen", "2", "₹50.00", "₹118.00", "2" }));
    EXPECT_EQ(textsFrom(page, "Gross Amount"),
              (QStringList { "Gross Amount", "₹200.00", "Discount", "- ₹10.00", "Subtotal", "₹190.00", "GST",
                             "₹18.00", "Total", "₹208.00", "Paid", "₹258.00", "Balance Due", "₹-50.00", "Notes:",
                             "Deliver by Friday", "[Refund: r-1]" }));
    // Discount prints in green and a negative balance in red; the total row is set bold.
    EXPECT_EQ(page.findText("Discount")->style.color, QColor("#2E7D32"));
    EXPECT_EQ(page.findText("₹-50.00")->style.color, QColor("#C62828"));
    EXPECT_EQ(page.findText("Total")->style.face, PdfFace::bold);
    // The totals block stands at the right edge, 220 wide.
    const double right = PdfPageSetup().contentSize().width();
    // The totals block's right edge meets the content width, and its labels start 220 points to
    // the left of it.
    EXPECT_NEAR(page.findText("₹208.00")->rect.right(), right, 0.05);
    EXPECT_NEAR(page.findText("Subtotal")->rect.left(), right - 220, 0.05);
}

// With GST hidden and no discount, the gross, discount and GST rows and the GSTIN line all
// disappear. Without shipping, notes, party or payment method, the Ship To box and the notes go,
// and the payment line falls back to N/A.
TEST(InvoiceContent, WithoutDiscountGstOrShipping)
{
    InvoiceTemplate tpl = InvoiceTemplate::create();
    tpl.showGst = false;
    AppTransaction t = sale({ line("Pen", 1.5, 50, 13.5, 75) }, 88.5, 0);
    t.partyName.clear();
    t.paymentMethod.reset();
    t.invoiceNumber.clear();
    const PdfPage page = PdfGenerator::layoutInvoice(shop(), tpl, t).pages[0];
    const QStringList texts = page.texts();
    EXPECT_FALSE(texts.contains("Gross Amount"));
    EXPECT_FALSE(texts.contains("Discount"));
    EXPECT_FALSE(texts.contains("GST"));
    EXPECT_FALSE(texts.contains("GSTIN: 27ABCDE1234F1Z5"));
    EXPECT_FALSE(texts.contains("Ship To:"));
    EXPECT_FALSE(texts.contains("Notes:"));
    // With the invoice number cleared, the number line prints as "#" alone, which matches the
    // header of the # column.
    EXPECT_EQ(texts.count("#"), 2); // the number column's header and the number line alone
    EXPECT_TRUE(texts.contains("Payment: N/A"));
    // Quantity keeps its fraction as "1.5", and the net cell still adds the hidden GST: 75 + 13.5
    // = 88.50.
    EXPECT_EQ(textsFrom(page, "Pen").mid(0, 4), (QStringList { "Pen", "1.5", "₹50.00", "₹88.50" }));
    // The hidden GST is in the subtotal, so that it adds up to the total.
    EXPECT_EQ(textsFrom(page, "Subtotal"),
              (QStringList { "Subtotal", "₹88.50", "Total", "₹88.50", "Paid", "₹0.00", "Balance Due", "₹88.50" }));

    // The Bill To box alone spans the width.
    const PdfDrawOp* billTo = page.findText("Bill To:");
    // The box is found as the rectangle containing the centre of the Bill To label; it must span
    // the full content width in light grey because no Ship To box shares the row.
    const auto box = std::find_if(page.ops.begin(), page.ops.end(), [&](const PdfDrawOp& op) {
        return op.kind == PdfDrawOp::Kind::rect && op.rect.contains(billTo->rect.center());
    });
    ASSERT_NE(box, page.ops.end());
    EXPECT_NEAR(box->rect.width(), PdfPageSetup().contentSize().width(), 0.01);
    EXPECT_EQ(box->fill, QColor("#F5F5F5"));
}

// A quotation swaps the title and keeps the number's prefix as stored; with nothing paid, the
// balance due equals the whole total of 100, and nothing follows it.
TEST(InvoiceContent, QuotationTitleAndPayment)
{
    AppTransaction q = sale({ line("Pen", 2, 50, 0, 100) }, 100, 0);
    q.type = TransactionType::quotation;
    q.invoiceNumber = "QUO-25-0007";
    q.paymentMethod.reset();
    const QStringList texts = PdfGenerator::layoutInvoice(shop(), std::nullopt, q).pages[0].texts();
    EXPECT_TRUE(texts.contains("QUOTATION"));
    EXPECT_FALSE(texts.contains("INVOICE"));
    EXPECT_TRUE(texts.contains("#QUO-25-0007"));
    EXPECT_TRUE(texts.contains("Payment: N/A"));
    EXPECT_EQ(texts.mid(texts.indexOf("Balance Due")), (QStringList { "Balance Due", "₹100.00" }));
}

// buildItemName joins the name and each enabled sub-line with newlines, in a fixed order:
// description, GST, warranty, serial. Warranty and serial each appear when either the column
// switch or the sub-line switch is on.
TEST(InvoiceContent, ItemTextLines)
{
    TransactionItem item = line("Phone", 1, 10000, 1800, 10000);
    item.description = "Black, 128 GB";
    item.gstPercent = 12.5;
    item.warrantyInfo = "1 year";
    item.serialNumber = "IMEI 3569";
    const struct {
        const char* name;
        std::function<void(InvoiceTemplate&)> set;
        const char* text;
    } cases[] = {
        { "new template", [](InvoiceTemplate&) {}, "Phone" },
        { "description", [](InvoiceTemplate& t) { t.colDescription = true; }, "Phone\nDesc: Black, 128 GB" },
        { "gst", [](InvoiceTemplate& t) { t.subShowGst = true; }, "Phone\nGST: 12.50%" },
        { "warranty line", [](InvoiceTemplate& t) { t.subShowWarranty = true; }, "Phone\nWarranty: 1 year" },
        { "warranty switch", [](InvoiceTemplate& t) { t.colWarranty = true; }, "Phone\nWarranty: 1 year" },
        { "serial line", [](InvoiceTemplate& t) { t.subShowSerialNo = true; }, "Phone\nS/N: IMEI 3569" },
        { "serial switch", [](InvoiceTemplate& t) { t.colSerialNo = true; }, "Phone\nS/N: IMEI 3569" },
        { "all", [](InvoiceTemplate& t) { t.colDescription = t.subShowGst = t.colWarranty = t.subShowSerialNo = true; },
          "Phone\nDesc: Black, 128 GB\nGST: 12.50%\nWarranty: 1 year\nS/N: IMEI 3569" },
    };
    for (const auto& c : cases) {
        InvoiceTemplate tpl = InvoiceTemplate::create();
        c.set(tpl);
        EXPECT_EQ(PdfGenerator::buildItemName(item, tpl), c.text) << c.name;
    }
    InvoiceTemplate every = InvoiceTemplate::create();
    every.colDescription = every.subShowGst = every.subShowWarranty = every.subShowSerialNo = true;
    // Empty description, warranty and serial fields add no line, even with every switch on; a zero
    // rate prints no GST line either.
    EXPECT_EQ(PdfGenerator::buildItemName(line("Bare", 1, 1, 0, 1), every), "Bare");
    item.gstPercent = 18;
    every.colDescription = every.subShowWarranty = every.subShowSerialNo = false;
    // Only subShowGst is still on, so the one sub-line is the rate.
    EXPECT_EQ(PdfGenerator::buildItemName(item, every), "Phone\nGST: 18%");

    // Three units at 100 with 10 % off store a total of 270. The discount column prints the
    // percentage with a minus sign, and 12.5 prints with one decimal, unlike the GST sub-line.
    TransactionItem off = line("Cable", 3, 100, 0, 270, 10, 30);
    InvoiceTemplate discountColumn = InvoiceTemplate::create();
    discountColumn.colDiscount = true;
    const PdfPage page = PdfGenerator::layoutInvoice(shop(), discountColumn, sale({ off }, 270, 270)).pages[0];
    EXPECT_EQ(textsFrom(page, "Cable").mid(0, 5), (QStringList { "Cable", "3", "₹100.00", "-10%", "₹270.00" }));
    off.discountPercent = 12.5;
    EXPECT_TRUE(PdfGenerator::layoutInvoice(shop(), discountColumn, sale({ off }, 270, 270)).pages[0].texts().contains("-12.5%"));
}

// For each alignment, the signature's centre sits 60 points from the left edge, at the middle, or
// 60 points from the right edge; an unknown value falls back to the right. The terms end exactly
// at the bottom of the content area, below the signature.
TEST(InvoiceContent, SignatureAndTermsAtTheFootOfThePage)
{
    const double width = PdfPageSetup().contentSize().width();
    const double height = PdfPageSetup().contentSize().height();
    const struct {
        const char* align;
        double centre;
    } cases[] = { { "left", 60 }, { "center", width / 2 }, { "right", width - 60 }, { "elsewhere", width - 60 } };
    for (const auto& c : cases) {
        InvoiceTemplate tpl = InvoiceTemplate::create();
        tpl.showSignature = true;
        tpl.signatureAlign = c.align;
        tpl.termsText = "Goods once sold are not taken back.";
        const PdfPage page = PdfGenerator::layoutInvoice(shop(), tpl, sale({ line("Pen", 1, 10, 0, 10) }, 10, 10)).pages[0];
        const PdfDrawOp* signature = page.findText("Authorized Signature");
        ASSERT_NE(signature, nullptr) << c.align;
        EXPECT_NEAR(signature->rect.center().x(), c.centre, 0.1) << c.align;
        EXPECT_NEAR(page.findText("Goods once sold are not taken back.")->rect.bottom(), height, 0.01);
        EXPECT_GT(page.findText("Terms & Conditions:")->rect.top(), signature->rect.bottom());
    }
    // With the create() defaults and terms switched off, neither the terms heading nor the
    // signature is printed, even though terms text is set.
    InvoiceTemplate hidden = InvoiceTemplate::create();
    hidden.showTerms = false;
    hidden.termsText = "Hidden terms";
    const QStringList texts =
        PdfGenerator::layoutInvoice(shop(), hidden, sale({ line("Pen", 1, 10, 0, 10) }, 10, 10)).pages[0].texts();
    EXPECT_FALSE(texts.contains("Terms & Conditions:"));
    EXPECT_FALSE(texts.contains("Authorized Signature"));
}

// Writes a real 80 × 40 picture and a file that is not a picture into a temporary folder. A logo
// is drawn only when the switch is on and the path loads as an image; a missing file or an empty
// path draws none.
TEST(InvoiceContent, LogoOnlyWhenReadable)
{
    QTemporaryDir folder{ownPicturesTemplate()};
    ASSERT_TRUE(writePicture(folder.filePath("logo.png"), QSize(80, 40), Qt::darkGreen));
    ASSERT_TRUE(writeNotAPicture(folder.filePath("junk.png")));

    const struct {
        QString path;
        bool showLogo;
        bool drawn;
    } cases[] = { { folder.filePath("logo.png"), true, true },  { folder.filePath("logo.png"), false, false },
                  { folder.filePath("junk.png"), true, false }, { folder.filePath("gone.png"), true, false },
                  { "", true, false } };
    for (const auto& c : cases) {
        BusinessProfile profile = shop();
        profile.logoPath = c.path;
        InvoiceTemplate tpl = InvoiceTemplate::create();
        tpl.showLogo = c.showLogo;
        const PdfPage page = PdfGenerator::layoutInvoice(profile, tpl, sale({ line("Pen", 1, 10, 0, 10) }, 10, 10)).pages[0];
        const auto image = std::find_if(page.ops.begin(), page.ops.end(),
                                        [](const PdfDrawOp& op) { return op.kind == PdfDrawOp::Kind::image; });
        EXPECT_EQ(image != page.ops.end(), c.drawn) << c.path.toStdString() << " " << c.showLogo;
        if (image != page.ops.end()) {
            // The logo gets a 40 × 40 box, and the 2:1 picture is scaled by 0.5 into a 40 × 20
            // image rectangle, so its shape is kept.
            EXPECT_EQ(image->rect.size(), QSizeF(40, 40));
            EXPECT_EQ(image->imageRect.size(), QSizeF(40, 20));
        }
    }
}

// Sixty lines force at least one page break. Every line must appear exactly once, in order, and
// each page carrying lines must repeat the header row once. The totals may not come before the
// last line, and the terms belong only to the last page.
TEST(InvoiceContent, ManyLinesContinueOnFurtherPages)
{
    QList<TransactionItem> lines;
    for (int i = 1; i <= 60; ++i)
        lines << line(QStringLiteral("Line %1").arg(i), 1, 10, 0, 10);
    InvoiceTemplate tpl = InvoiceTemplate::create();
    tpl.termsText = "Thank you";
    const PdfDocument doc = PdfGenerator::layoutInvoice(shop(), tpl, sale(lines, 600, 600));
    ASSERT_GT(doc.pages.size(), 1);
    QStringList seen;
    qsizetype lastLinePage = -1;
    qsizetype subtotalPage = -1;
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        const QStringList texts = doc.pages[p].texts();
        const qsizetype before = seen.size();
        for (const QString& text : texts)
            if (text.startsWith("Line "))
                seen << text;
        // Pages holding only the totals are not required to carry a header row.
        if (seen.size() > before) { // every page of lines carries the header row once
            EXPECT_EQ(texts.count("Item"), 1) << "page " << p + 1;
        }
        if (texts.contains("Line 60"))
            lastLinePage = p;
        if (texts.contains("Subtotal"))
            subtotalPage = p;
    }
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected << QStringLiteral("Line %1").arg(i);
    EXPECT_EQ(seen, expected);
    ASSERT_GE(subtotalPage, lastLinePage);
    // When the totals share a page with the last line, they must start below it.
    if (subtotalPage == lastLinePage) {
        EXPECT_GT(doc.pages[subtotalPage].findText("Subtotal")->rect.top(),
                  doc.pages[lastLinePage].findText("Line 60")->rect.bottom());
    }
    const PdfPage& last = doc.pages.last();
    ASSERT_NE(last.findText("Thank you"), nullptr);
    // At the foot of the last page, over its page number's rule.
    const PdfDrawOp* number = last.findText(pdfPageLabel(int(doc.pages.size()), int(doc.pages.size())));
    ASSERT_NE(number, nullptr);
    // The terms end 5 points above the top of the last page's number label.
    EXPECT_NEAR(last.findText("Thank you")->rect.bottom(), number->rect.top() - 5, 0.01);
    EXPECT_EQ(doc.pages.first().texts().count("Thank you"), 0);
}

// A return or refund record that took `amount` off the sale it points back to.
AppTransaction linkedReturn(const QString& id, double amount, double paidBack)
{
    AppTransaction r;
    r.id = id;
    r.type = TransactionType::returnTx;
    r.totalAmount = Money::fromRupees(amount);
    r.paidAmount = Money::fromRupees(paidBack);
    return r;
}

// Items total 1000 + 836.50 = 1836.50, with 180 + 14.63 = 194.63 of GST, so 2031.13 was sold. The
// two tagged refunds, 590 + 329.68 = 919.68, get their own row, so the stored 1111.45 total reads
// as what is left.
TEST(InvoiceContent, ReturnsAndRefundsHaveTheirOwnRowSoTheTotalsAddUp)
{
    // Sold for 2031.13 (1836.50 and 194.63 GST); a return and a refund took 919.68 off the total.
    AppTransaction t = sale({ line("Kettle", 2, 500, 180, 1000), line("Pan", 1, 836.50, 14.63, 836.50) }, 1111.45, 1111.45);
    t.notes = "[Refund: r-1]\n[Refund: r-2]";
    // Each linked record's id matches a [Refund: …] tag in the notes.
    const QList<AppTransaction> linked { linkedReturn("r-1", 590, 590), linkedReturn("r-2", 329.68, 329.68) };
    const PdfPage page = PdfGenerator::layoutInvoice(shop(), std::nullopt, t, linked).pages[0];
    EXPECT_EQ(textsFrom(page, "Subtotal").mid(0, 10),
              (QStringList { "Subtotal", "₹1836.50", "GST", "₹194.63", "Less returns / refunds", "- ₹919.68", "Total",
                             "₹1111.45", "Paid", "₹1111.45" }));
    // The lines stay as sold.
    EXPECT_EQ(textsFrom(page, "Kettle").mid(0, 4), (QStringList { "Kettle", "2", "₹500.00", "₹1180.00" }));

    // With GST hidden, the subtotal carries it: 2031.13 - 919.68 = 1111.45.
    InvoiceTemplate noGst = InvoiceTemplate::create();
    noGst.showGst = false;
    const PdfPage hidden = PdfGenerator::layoutInvoice(shop(), noGst, t, linked).pages[0];
    EXPECT_EQ(textsFrom(hidden, "Subtotal").mid(0, 6),
              (QStringList { "Subtotal", "₹2031.13", "Less returns / refunds", "- ₹919.68", "Total", "₹1111.45" }));
    // And so does the gross amount above a discount: 210 + 18 - 10 = 208.
    TransactionItem notebook = line("Notebook", 1, 100, 0, 90, 10, 10);
    const PdfPage discounted =
        PdfGenerator::layoutInvoice(shop(), noGst, sale({ line("Pen", 2, 50, 18, 100), notebook }, 208, 0)).pages[0];
    // Gross here is 2 × 50 + 100 = 200 of price plus 18 of GST = 218; less the 10 discount it
    // gives 208, matching the subtotal and the stored total.
    EXPECT_EQ(textsFrom(discounted, "Gross Amount").mid(0, 8),
              (QStringList { "Gross Amount", "₹218.00", "Discount", "- ₹10.00", "Subtotal", "₹208.00", "Total",
                             "₹208.00" }));
}

// Totals stored before they were summed from the lines: two lines of 77.37 at 18 % GST store
// 13.93 of GST each (182.60 together) under a total of 182.59 from the unrounded GST.
TEST(InvoiceContent, OnlyLinkedReturnsPrintTheReturnsRow)
{
    // Stores the total as the rounded sum of the unrounded lines: 2 × 77.37 × 1.18 = 182.5932,
    // stored as 182.59, while the lines add up to 2 × (77.37 + 13.93) = 182.60. With 200 lines the
    // gap grows to 18260.00 - 18259.32 = 0.68. No such gap may print as a returns row.
    const auto unroundedTotal = [](int lines) {
        QList<TransactionItem> items;
        for (int i = 0; i < lines; ++i)
            items << line(QStringLiteral("Lamp %1").arg(i + 1), 1, 77.37, 13.93, 77.37);
        AppTransaction t = sale(items, std::round(lines * 77.37 * 118) / 100, 0);
        t.notes = "Gift wrap";
        return t;
    };
    const struct {
        const char* name;
        AppTransaction sale;
        QList<AppTransaction> linked;
        const char* total;
    } cases[] = {
        { "two lines, no return", unroundedTotal(2), {}, "₹182.59" },
        { "200 lines, no return", unroundedTotal(200), {}, "₹18259.32" },
        // The notes link a record that is not a return, and none that was read.
        { "links that are no returns", [&] {
              // One tag names a record that is a sale, and the other names an id that was not
              // read; the return that was read carries no tag. None of them counts as a linked
              // return.
              AppTransaction t = unroundedTotal(2);
              t.notes = "[Refund: s-1]\n[Refund: gone]";
              return t;
          }(), { [] { AppTransaction s = linkedReturn("s-1", 50, 50); s.type = TransactionType::sale; return s; }(),
                 linkedReturn("not-linked", 40, 40) }, "₹182.59" },
    };
    for (const auto& c : cases) {
        const PdfDocument doc = PdfGenerator::layoutInvoice(shop(), std::nullopt, c.sale, c.linked);
        const PdfPage& last = doc.pages.last();
        EXPECT_EQ(last.findText("Less returns / refunds"), nullptr) << c.name;
        const QStringList totals = textsFrom(last, "Total");
        // value(1) yields an empty string when "Total" is missing, so the comparison fails without
        // reading past the list.
        EXPECT_EQ(totals.value(1), c.total) << c.name;
    }
}

// A return's record: what went back is paid back, and nobody owes the rest.
TEST(InvoiceContent, ReturnRecordPrintsWhatWasPaidBackAndNoBalance)
{
    // A return record labels its paid amount "Paid back" and shows no balance due; the 640 - 200 =
    // 440 remainder is printed nowhere.
    AppTransaction r = sale({ line("Kettle", 1, 542.37, 97.63, 542.37) }, 640, 200);
    r.type = TransactionType::returnTx;
    const PdfPage page = PdfGenerator::layoutInvoice(shop(), std::nullopt, r).pages[0];
    EXPECT_EQ(textsFrom(page, "Total"), (QStringList { "Total", "₹640.00", "Paid back", "₹200.00" }));
    EXPECT_EQ(page.findText("Balance Due"), nullptr);
    EXPECT_EQ(page.findText("₹440.00"), nullptr);
}

// Every text op of the document with exactly this text.
int countText(const PdfDocument& doc, const QString& text)
{
    // Counts exact matches on every page, so a number broken across two text ops counts zero.
    int count = 0;
    for (const PdfPage& page : doc.pages)
        count += int(page.texts().count(text));
    return count;
}

// 120 wide rows at each font size, with every optional column on. Each number, code and unit must
// appear whole once per row, each row number exactly once, and each one-word header once per page.
TEST(InvoiceCells, NumbersAndOneWordHeadersNeverBreak)
{
    const QString name = "Stainless steel water bottle, one litre";
    TransactionItem big = line(name, 1000, 1843.75, 0, 1843750, 12.5, 263392.86);
    big.hsnCode = "73239390";
    big.unit = "pcs";
    QList<TransactionItem> lines;
    for (int i = 0; i < 120; ++i)
        lines << big;
    const AppTransaction t = sale(lines, 221250000, 0);
    const double width = PdfPageSetup().contentSize().width();
    for (const char* size : { "small", "medium", "large" }) {
        InvoiceTemplate tpl = InvoiceTemplate::create();
        tpl.colHsn = tpl.colUnit = tpl.colDiscount = true;
        tpl.fontSize = size;
        const PdfDocument doc = PdfGenerator::layoutInvoice(shop(), tpl, t);
        ASSERT_GT(doc.pages.size(), 1) << size;
        for (const char* cell : { "1000", "₹1843.75", "₹1843750.00", "-12.5%", "73239390", "pcs" })
            EXPECT_EQ(countText(doc, QString::fromUtf8(cell)), 120) << size << " " << cell;
        for (int i = 1; i <= 120; ++i)
            EXPECT_EQ(countText(doc, QString::number(i)), 1) << size << " line " << i;
        for (const char* header : { "#", "Item", "HSN", "Unit", "Qty", "Price", "Disc." })
            EXPECT_EQ(countText(doc, header), int(doc.pages.size())) << size << " " << header;
        // The item text breaks between words only, and nothing runs past the page.
        const QStringList words = name.split(' ');
        for (const PdfPage& page : doc.pages) {
            for (const PdfDrawOp& op : page.ops) {
                // Nothing may reach past the content width, allowing a 0.01-point rounding margin.
                EXPECT_LE(op.rect.right(), width + 0.01) << size << " " << op.text.toStdString();
                // Only texts below the header row that are pieces of the item name are checked,
                // and each piece must be made of the name's whole words.
                if (op.isText() && op.rect.top() > page.findText("Item")->rect.bottom() && name.contains(op.text)) {
                    for (const QString& word : op.text.split(' '))
                        EXPECT_TRUE(words.contains(word)) << size << " " << op.text.toStdString();
                }
            }
        }
    }

    // A row that cannot hold its words and numbers whole at 13 points takes 12 before any word breaks.
    InvoiceTemplate large = InvoiceTemplate::create();
    large.colHsn = large.colUnit = large.colDiscount = true;
    large.fontSize = "large";
    TransactionItem wide = line("Steel Multipurpose one", 1000, 184375, 0, 184375000, 12.5, 26339285.71);
    wide.hsnCode = "73239390";
    wide.unit = "pcs";
    const PdfPage shrunk = PdfGenerator::layoutInvoice(shop(), large, sale({ wide }, 184375000, 0)).pages[0];
    for (const char* cell : { "Multipurpose", "1000", "₹184375.00", "₹184375000.00", "73239390", "pcs", "Disc." }) {
        const PdfDrawOp* op = shrunk.findText(QString::fromUtf8(cell));
        ASSERT_NE(op, nullptr) << cell;
        EXPECT_EQ(op->style.size, 12) << cell;
    }
    EXPECT_EQ(shrunk.findText("Subtotal")->style.size, 13); // only the table shrinks

    // Still too wide at 12 points: the numbers and the short unit stay whole, the long word breaks.
    wide.price = Money::fromRupees(1843750);
    wide.total = Money::fromRupees(1843750000);
    const PdfPage crowded = PdfGenerator::layoutInvoice(shop(), large, sale({ wide }, 1843750000, 0)).pages[0];
    for (const char* cell : { "1000", "₹1843750.00", "₹1843750000.00", "73239390", "pcs", "-12.5%" })
        EXPECT_NE(crowded.findText(QString::fromUtf8(cell)), nullptr) << cell;
    EXPECT_EQ(crowded.findText("Multipurpose"), nullptr);

    // The default template: line numbers from 100 stay whole too.
    QList<TransactionItem> many;
    for (int i = 1; i <= 150; ++i)
        many << line(QStringLiteral("Line %1").arg(i), 1, 10, 0, 10);
    const PdfDocument plain = PdfGenerator::layoutInvoice(shop(), std::nullopt, sale(many, 1500, 1500));
    for (int i = 95; i <= 150; ++i)
        EXPECT_EQ(countText(plain, QString::number(i)), 1) << "line " << i;
}

// With 200 lines, every page carries its label. Every other text ends above the label's top, and
// the written PDF, read back, has the same page count and the last label.
TEST(InvoicePages, LongInvoicesAreNumberedAndTheTotalsKeepTheLastLine)
{
    QList<TransactionItem> lines;
    for (int i = 1; i <= 200; ++i)
        lines << line(QStringLiteral("Line %1").arg(i), 1, 10, 0, 10);
    const PdfDocument doc = PdfGenerator::layoutInvoice(shop(), std::nullopt, sale(lines, 2000, 2000));
    const int pages = int(doc.pages.size());
    ASSERT_GT(pages, 2);
    for (int p = 0; p < pages; ++p) {
        const PdfPage& page = doc.pages[p];
        const PdfDrawOp* label = page.findText(pdfPageLabel(p + 1, pages));
        ASSERT_NE(label, nullptr) << "page " << p + 1;
        for (const PdfDrawOp& op : page.ops)
            if (&op != label && op.isText()) {
                EXPECT_LE(op.rect.bottom(), label->rect.top()) << "page " << p + 1 << " " << op.text.toStdString();
            }
    }
    const ReadPdf read = readPdf(doc.toPdf());
    ASSERT_EQ(read.pageCount, pages);
    EXPECT_TRUE(read.pageTexts.last().contains(pdfPageLabel(pages, pages)));

    // One page carries no number.
    const PdfDocument single = PdfGenerator::layoutInvoice(shop(), std::nullopt, sale({ lines[0] }, 10, 10));
    ASSERT_EQ(single.pages.size(), 1);
    EXPECT_EQ(single.pages[0].findText(pdfPageLabel(1, 1)), nullptr);
}

// Every line count from 10 to 70, at both the large and the small size, moves the last line across
// page breaks. The totals, down to Balance Due, must land on the last line's page each time.
TEST(InvoicePages, TotalsStandWithTheLastLineWhereverItEnds)
{
    QList<TransactionItem> lines;
    for (int i = 1; i <= 70; ++i)
        lines << line(QStringLiteral("Line %1").arg(i), 1, 10, 0, 10);
    for (const char* size : { "large", "small" }) {
        InvoiceTemplate tpl = InvoiceTemplate::create();
        tpl.fontSize = size;
        for (int count = 10; count <= 70; ++count) {
            const PdfDocument doc = PdfGenerator::layoutInvoice(shop(), tpl, sale(lines.mid(0, count), count * 10, 0));
            const QString last = QStringLiteral("Line %1").arg(count);
            qsizetype lastPage = -1;
            qsizetype totalsPage = -1;
            for (qsizetype p = 0; p < doc.pages.size(); ++p) {
                if (doc.pages[p].findText(last))
                    lastPage = p;
                if (doc.pages[p].findText("Subtotal"))
                    totalsPage = p;
            }
            EXPECT_EQ(totalsPage, lastPage) << size << " " << count << " lines";
            ASSERT_GE(totalsPage, 0);
            EXPECT_NE(doc.pages[totalsPage].findText("Balance Due"), nullptr) << size << " " << count;
        }
    }
}

// An invalid creation time prints as "Date: Unreadable date" instead of an empty or made-up date;
// the check reads the shared PDF's bytes back.
TEST(InvoiceShared, AStoredDateThatCannotBeReadIsPrintedAsSuch)
{
    // A sale of a restored or hand-edited file whose time reads as none.
    AppTransaction t = sale({ line("Pen", 2, 50, 18, 100) }, 118, 118);
    t.createdAt = QDateTime();
    RecordingShareService share;
    ASSERT_TRUE(PdfGenerator::generateAndShareInvoice(share, nullptr, shop(), std::nullopt, t).shared());
    ASSERT_FALSE(share.shares.isEmpty());
    const ReadPdf read = readPdf(share.shares.last().bytes);
    ASSERT_FALSE(read.pageTexts.isEmpty());
    EXPECT_TRUE(read.pageTexts[0].contains("Date: Unreadable date")) << read.pageTexts[0].toStdString();
    // When the environment variable names a folder, the PDF is also written there for a person to
    // look at; a failed open is ignored.
    if (const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS"); !folder.isEmpty()) {
        QFile out(folder + "/invoice_unreadable_date.pdf");
        if (out.open(QIODevice::WriteOnly))
            out.write(share.shares.last().bytes);
    }
}

TEST(InvoiceShared, WrittenPdfGoesToTheShareUnderItsFileName)
{
    // The file name is the invoice number with ".pdf"; an empty number falls back to the
    // transaction id, and '/' and ' ' become '_'.
    const struct {
        const char* number;
        const char* file;
    } cases[] = { { "INV-25-0042", "INV-25-0042.pdf" },
                  { "", "0b6f1c2e-7d7c-4a6e-9a55-3f1d2c4b5a69.pdf" },
                  { "A/B 1", "A_B_1.pdf" } };
    RecordingShareService share;
    for (const auto& c : cases) {
        AppTransaction t = sale({ line("Pen", 2, 50, 18, 100) }, 118, 118);
        t.invoiceNumber = c.number;
        const ShareOutcome outcome = PdfGenerator::generateAndShareInvoice(share, nullptr, shop(), std::nullopt, t);
        EXPECT_TRUE(outcome.shared());
        ASSERT_FALSE(share.shares.isEmpty());
        EXPECT_EQ(share.shares.last().fileName, c.file);
    }

    // Shares build up across the loop, so first() is the PDF of the first, numbered case.
    const ReadPdf read = readPdf(share.shares.first().bytes);
    EXPECT_EQ(read.pageCount, 1);
    ASSERT_FALSE(read.pageTexts.isEmpty());
    for (const char* text : { "INVOICE", "Asha Stores", "Ravi Kumar", "₹118.00", "Balance Due" })
        EXPECT_TRUE(read.pageTexts[0].contains(QString::fromUtf8(text))) << text;

    // When the share service answers Failed, the outcome reports failure and carries the expected
    // error text; an empty sale is enough to reach the share.
    share.answer = ShareOutcome::Kind::Failed;
    const ShareOutcome failed =
        PdfGenerator::generateAndShareInvoice(share, nullptr, shop(), std::nullopt, sale({}, 0, 0));
    EXPECT_TRUE(failed.failed());
    EXPECT_EQ(failed.error, "disk full");

    // Asks the pdffonts tool for the font list and skips when it is absent, after the earlier
    // expectations have already run. Each font must be a Noto Sans regular or bold face, with a
    // yes flag on its line.
    const std::optional<QStringList> fonts = pdfFontLines(share.shares.first().bytes);
    if (!fonts)
        GTEST_SKIP() << "pdffonts is not installed";
    ASSERT_FALSE(fonts->isEmpty());
    for (const QString& line : *fonts) {
        EXPECT_TRUE(line.contains("NotoSans-Regular") || line.contains("NotoSans-Bold")) << line.toStdString();
        EXPECT_TRUE(line.contains(" yes ")) << line.toStdString();
    }
}

} // namespace
