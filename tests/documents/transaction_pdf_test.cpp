// The plain document of a transaction: titles, header, totals rows, notes, footer on every page
// and the shared file's name, read from the laid-out pages and from the written PDF.
#include "documents/transaction_pdf.h"

#include "core/state/operation_error.h"
#include "support/fake_share_service.h"
#include "support/pdf_reading.h"
#include "support/qt_printers.h"
#include "support/picture_files.h"
#include "support/own_pictures.h"
#include "support/pdf_inks.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// The line total is quantity times price worked in double before Money::fromRupees, so two Cups at
// 50 give 100.
TransactionItem documentLine(const QString& name, double quantity, double price)
{
    TransactionItem item;
    item.productName = name;
    item.quantity = quantity;
    item.price = Money::fromRupees(price);
    item.total = Money::fromRupees(quantity * price);
    return item;
}

// A fixed id, invoice number, party and creation time let the texts below be checked word for
// word; 15:07 prints as 03:07 PM.
AppTransaction document(TransactionType type, double total, double paid, QList<TransactionItem> items = {})
{
    AppTransaction t;
    t.id = "0b6f1c2e-1111-4222-8333-944455556666";
    t.invoiceNumber = "INV-25-0042";
    t.type = type;
    t.partyName = "Asha Traders";
    t.totalAmount = Money::fromRupees(total);
    t.paidAmount = Money::fromRupees(paid);
    t.items = std::move(items);
    t.createdAt = QDateTime(QDate(2025, 3, 5), QTime(15, 7));
    return t;
}

// The texts of all pages run in page order, so indexes used with after and value hold across page
// breaks.
QStringList allTexts(const PdfDocument& doc)
{
    QStringList texts;
    for (const PdfPage& page : doc.pages)
        texts << page.texts();
    return texts;
}

// The value standing right after a label in the totals.
QString after(const QStringList& texts, const QString& label)
{
    // Only the first occurrence of the label counts; a missing label gives an empty string, as
    // does a label that is the last text, since value returns a default past the end.
    const qsizetype at = texts.indexOf(label);
    return at < 0 ? QString() : texts.value(at + 1);
}

TEST(TransactionPdf, TitleByTypeAndHeaderWithoutProfile)
{
    const struct {
        TransactionType type;
        const char* title;
    } cases[] = {
        {TransactionType::sale, "INVOICE"},         {TransactionType::purchase, "PURCHASE ORDER"},
        {TransactionType::returnTx, "REFUND NOTE"}, {TransactionType::quotation, "QUOTATION"},
        {TransactionType::payment, "TRANSACTION"},
    };
    // Each type is laid out with one Cup line at 10, fully paid; a payment is titled TRANSACTION.
    for (const auto& c : cases) {
        const PdfDocument doc = TransactionPdf::build(document(c.type, 10, 10, {documentLine("Cup", 1, 10)}), std::nullopt);
        const QStringList texts = allTexts(doc);
        EXPECT_TRUE(texts.contains(c.title)) << c.title;
        // The amber title in a shade that reads on the paper as large bold text (3:1).
        const PdfDrawOp* title = doc.pages.first().findText(c.title);
        // Only the hue is held, within 3 degrees of the amber; at 18 points or more the title
        // counts as large text, so 3:1 is enough.
        EXPECT_NEAR(title->style.color.hslHue(), QColor("#FFA000").hslHue(), 3) << c.title;
        EXPECT_GE(title->style.size, 18);
        EXPECT_GE(pdfInkContrast(doc.pages.first(), *title), 3.0) << c.title << " " << title->style.color.name().toStdString();
        if (const QString folder = qEnvironmentVariable("KESTOVA_SCREENSHOTS");
            !folder.isEmpty() && c.type == TransactionType::sale)
            renderFirstPage(doc.toPdf(), folder + "/plain-invoice");
    }

    // A purchase with no lines and no profile: the header falls back to the program's name.
    const PdfDocument doc = TransactionPdf::build(document(TransactionType::purchase, 10, 10), std::nullopt);
    const QStringList texts = allTexts(doc);
    // No profile: the program's name and no contact lines; the footer's thank-you row alone.
    EXPECT_EQ(texts.first(), "Kestova");
    EXPECT_FALSE(texts.join(' ').contains("Phone:"));
    // The labels' two trailing blanks stand as space before the value.
    EXPECT_EQ(after(texts, "Date:"), "05 Mar 2025, 03:07 PM");
    EXPECT_EQ(after(texts, "Invoice #"), "INV-25-0042");
    const PdfDrawOp* dateLabel = doc.pages.first().findText("Date:");
    const PdfDrawOp* date = doc.pages.first().findText("05 Mar 2025, 03:07 PM");
    // More than 4 points stand between the label's right edge and the date's left edge.
    EXPECT_GT(date->rect.left() - dateLabel->rect.right(), 4);
    EXPECT_EQ(date->style.face, PdfFace::bold);
    // Bill To is followed directly by the Name label, with no other line between them.
    EXPECT_EQ(after(texts, "Bill To"), "Name:");
    EXPECT_EQ(after(texts, "Name:"), "Asha Traders");
    EXPECT_EQ(doc.pages.first().findText("Thank You for Your Business!")->style.face, PdfFace::italic);
    // The page count is the last text laid out on the page.
    EXPECT_EQ(texts.last(), "Page 1 of 1");

    // With no party name and no invoice number, the name shows N/A and the invoice number falls
    // back to the transaction's id.
    AppTransaction unnamed = document(TransactionType::sale, 0, 0);
    unnamed.partyName.clear();
    unnamed.invoiceNumber.clear();
    const QStringList bare = allTexts(TransactionPdf::build(unnamed, std::nullopt));
    EXPECT_EQ(after(bare, "Name:"), "N/A");
    EXPECT_EQ(after(bare, "Invoice #"), unnamed.id);
}

TEST(TransactionPdf, ProfileContactLinesAndFooterTextOnlyWhenSet)
{
    BusinessProfile profile;
    profile.name = "Asha Stores";
    profile.phone = "98200 00000";
    profile.gstNumber = "27ABCDE1234F1Z5";
    profile.pdfFooterText = "Goods once sold are not taken back";
    const QStringList texts
        = allTexts(TransactionPdf::build(document(TransactionType::sale, 10, 10, {documentLine("Cup", 1, 10)}), profile));
    // The profile's lines come first, in this order; the email is not set, so no Email line is
    // printed.
    EXPECT_EQ(texts.mid(0, 3), (QStringList {"Asha Stores", "Phone: 98200 00000", "GST: 27ABCDE1234F1Z5"}));
    EXPECT_FALSE(texts.join(' ').contains("Email:"));
    EXPECT_TRUE(texts.contains("Goods once sold are not taken back"));
}

TEST(TransactionPdf, EveryTextReadsOnWhatItIsPrintedOn)
{
    BusinessProfile profile;
    profile.name = "Asha Stores";
    profile.address = "12 MG Road, Pune";
    profile.phone = "98200 00000";
    profile.pdfFooterText = "Goods once sold are not taken back";
    // Sale, purchase and return are each laid out with the address, phone and footer text set and
    // 100 owed with 40 paid, leaving 60 due.
    for (const TransactionType type : { TransactionType::sale, TransactionType::purchase, TransactionType::returnTx }) {
        // Partly paid, so that the balance row shows too.
        const PdfDocument doc = TransactionPdf::build(document(type, 100, 40, { documentLine("Cup", 2, 50) }), profile);
        for (const PdfPage& page : doc.pages)
            EXPECT_EQ(pdfUnreadableTexts(page), QStringList()) << int(type);
    }
}

TEST(TransactionPdf, TotalsRowsFollowTheirThresholds)
{
    struct Case {
        const char* name;
        double lines; // one line of this total
        double total;
        double paid;
        const char* thirdLabel; // "" when the row is absent
        const char* thirdValue;
        const char* balance;    // "" when "Balance Due:" is absent
    };
    // The row after Sub Total compares the total with the lines' sum: 118 over 100 shows Tax /
    // Charges ₹18.00, 70 under 100 shows Discount ₹30.00, and a total equal to the sum shows no
    // such row.
    const Case cases[] = {
        {"GST on top", 100, 118, 118, "Tax / Charges:", "₹18.00", ""},
        {"refund lowered it", 100, 70, 70, "Discount:", "₹30.00", ""},
        {"a paisa up", 100, 100.01, 100.01, "Tax / Charges:", "₹0.01", ""},
        {"a paisa down", 100, 99.99, 99.99, "Discount:", "₹0.01", ""},
        // Shown whatever the rupees' binary digits: 4573.98 - 4573.97 is a hair under 0.01.
        {"a paisa on a larger total", 4573.97, 4573.98, 4573.98, "Tax / Charges:", "₹0.01", ""},
        {"difference 0.02", 100, 100.02, 100.02, "Tax / Charges:", "₹0.02", ""},
        {"balance 0.005", 100, 100, 99.995, "", "", ""},
        {"balance 0.02", 100, 100, 99.98, "", "", "₹0.02"},
        {"overpaid", 100, 100, 150, "", "", ""},
        {"unpaid", 100, 100, 0, "", "", "₹100.00"},
    };
    for (const Case& c : cases) {
        const PdfDocument doc
            = TransactionPdf::build(document(TransactionType::sale, c.total, c.paid, {documentLine("Cup", 1, c.lines)}), std::nullopt);
        const QStringList texts = allTexts(doc);
        const qsizetype sub = texts.indexOf("Sub Total:");
        ASSERT_GE(sub, 0) << c.name;
        // Texts run label then value: sub + 1 is the sub total's value, sub + 2 the third label or
        // Total:, and sub + 3 the third value.
        if (*c.thirdLabel) {
            EXPECT_EQ(texts.value(sub + 2), c.thirdLabel) << c.name;
            EXPECT_EQ(texts.value(sub + 3), QString::fromUtf8(c.thirdValue)) << c.name;
        } else {
            EXPECT_EQ(texts.value(sub + 2), "Total:") << c.name;
        }
        // Balance Due shows only for an unpaid part of a paisa or more: 100 - 99.98 = 0.02 shows,
        // 0.005 and an overpayment of 50 do not, and nothing paid shows ₹100.00.
        EXPECT_EQ(texts.contains("Balance Due:"), *c.balance != 0) << c.name;
        if (*c.balance) {
            EXPECT_EQ(after(texts, "Balance Due:"), QString::fromUtf8(c.balance)) << c.name;
            const QList<PdfDrawOp>& ops = doc.pages.first().ops;
            const auto label = std::find_if(ops.begin(), ops.end(), [](const PdfDrawOp& op) { return op.text == "Balance Due:"; });
            // The value is searched from the label onward, so the amount found is the one after
            // Balance Due, not an equal text earlier on the page.
            const auto value = std::find_if(label, ops.end(), [&](const PdfDrawOp& op) { return op.text == QString::fromUtf8(c.balance); });
            ASSERT_NE(value, ops.end()) << c.name;
            // The red in the shade that reads on its pink row.
            EXPECT_NEAR(value->style.color.hslHue(), QColor("#D32F2F").hslHue(), 3) << c.name;
            // The balance is normal-size text on its tinted row, so it needs 4.5:1.
            EXPECT_GE(pdfInkContrast(doc.pages.first(), *value), 4.5) << c.name;
        }
    }

    // A payment without lines: the header row alone, and the whole amount as a charge.
    const QStringList payment = allTexts(TransactionPdf::build(document(TransactionType::payment, 500, 500), std::nullopt));
    // With no lines, Sub Total follows the table's Total heading directly, so only the header row
    // is drawn.
    EXPECT_EQ(after(payment, "Total"), "Sub Total:");
    EXPECT_EQ(after(payment, "Sub Total:"), "₹0.00");
    // A sub total of 0 against a total of 500 puts the whole 500 in the Tax / Charges row.
    EXPECT_EQ(after(payment, "Tax / Charges:"), "₹500.00");
    EXPECT_EQ(after(payment, "Total:"), "₹500.00");
    EXPECT_EQ(after(payment, "Paid:"), "₹500.00");
    EXPECT_FALSE(payment.contains("Balance Due:"));

    // A refund of 640 from a sale that had 200 paid gave 200 back: nothing is owed on the note.
    const QStringList note
        = allTexts(TransactionPdf::build(document(TransactionType::returnTx, 640, 200, {documentLine("Kettle", 1, 640)}), std::nullopt));
    EXPECT_TRUE(note.contains("REFUND NOTE"));
    EXPECT_EQ(after(note, "Total:"), "₹640.00");
    // A refund note labels the paid amount Paid back instead of Paid.
    EXPECT_EQ(after(note, "Paid back:"), "₹200.00");
    EXPECT_FALSE(note.contains("Paid:"));
    EXPECT_FALSE(note.contains("Balance Due:"));
    // 640 - 200 = 440 would be a balance, and it is printed nowhere on the note.
    EXPECT_FALSE(note.contains("₹440.00"));
}

TEST(TransactionPdf, NotesLoseTheirMarkers)
{
    const struct {
        const char* notes;
        const char* shown; // "" when there is no notes box
    } cases[] = {
        {"[Refund: abc]\n[photo:/img/a.jpg]", ""},
        {"Deliver by Friday\n[Refund: abc]", "Deliver by Friday"},
        {"Refund for INV-25-0001 — Items: Cup x1 — [photo:/img/a.jpg]", "Refund for INV-25-0001 — Items: Cup x1 —"},
        {"   ", ""},
    };
    // A note made only of markers or only of blanks gives no Notes box; other text keeps its order
    // with the markers taken out and the blanks at its end trimmed.
    for (const auto& c : cases) {
        AppTransaction t = document(TransactionType::sale, 10, 10, {documentLine("Cup", 1, 10)});
        t.notes = QString::fromUtf8(c.notes);
        const QStringList texts = allTexts(TransactionPdf::build(t, std::nullopt));
        EXPECT_EQ(texts.contains("Notes"), *c.shown != 0) << c.notes;
        if (*c.shown) {
            EXPECT_EQ(after(texts, "Notes"), QString::fromUtf8(c.shown)) << c.notes;
        }
        // No marker text is left anywhere in the document, inside the notes box or out of it.
        EXPECT_FALSE(texts.join(' ').contains("[Refund")) << c.notes;
        EXPECT_FALSE(texts.join(' ').contains("[photo")) << c.notes;
    }
}

TEST(TransactionPdf, PicturesThatDoNotReadAreLeftOut)
{
    QTemporaryDir dir{ownPicturesTemplate()};
    const QString logo = dir.filePath("logo.png");
    // An 80 by 40 picture serves as both the logo and the footer image.
    ASSERT_TRUE(writePicture(logo, QSize(80, 40), Qt::darkGreen));
    const QString broken = dir.filePath("broken.png");
    ASSERT_TRUE(writeNotAPicture(broken));

    const auto images = [](const PdfDocument& doc) {
        QList<QSizeF> sizes;
        for (const PdfDrawOp& op : doc.pages.first().ops)
            if (op.kind == PdfDrawOp::Kind::image)
                sizes.append(op.rect.size());
        return sizes;
    };
    BusinessProfile profile;
    profile.name = "Shop";
    profile.logoPath = logo;
    profile.pdfFooterImagePath = logo;
    const AppTransaction sale = document(TransactionType::sale, 10, 10, {documentLine("Cup", 1, 10)});
    const QList<QSizeF> both = images(TransactionPdf::build(sale, profile));
    ASSERT_EQ(both.size(), 2);
    // The first image drawn is held to 56 points wide or less and the second to 38 points high or
    // less.
    EXPECT_LE(both[0].width(), 56);
    EXPECT_LE(both[1].height(), 38);

    // A file that is not a picture and one that does not exist are each left out, and the layout
    // goes on with the shop's name.
    profile.logoPath = broken;
    profile.pdfFooterImagePath = dir.filePath("gone.png");
    const PdfDocument without = TransactionPdf::build(sale, profile);
    EXPECT_TRUE(images(without).isEmpty());
    EXPECT_TRUE(allTexts(without).contains("Shop"));
}

TEST(TransactionPdf, LongTransactionsFlowOverPagesWithAFooterOnEach)
{
    QList<TransactionItem> lines;
    // 120 lines of 10 each, fully paid at 1,200, fill three pages or more.
    for (int i = 1; i <= 120; ++i)
        lines.append(documentLine(QStringLiteral("Item %1").arg(i), 1, 10));
    const AppTransaction sale = document(TransactionType::sale, 1200, 1200, lines);
    const PdfDocument doc = TransactionPdf::build(sale, std::nullopt);
    const int pages = int(doc.pages.size());
    ASSERT_GE(pages, 3);
    for (int i = 0; i < pages; ++i) {
        const QStringList texts = doc.pages[i].texts();
        // Each page ends with its own Page i of n, and keeps the thank-you footer and the repeated
        // column header with Unit Price.
        EXPECT_EQ(texts.last(), QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
        EXPECT_TRUE(texts.contains("Thank You for Your Business!")) << i;
        EXPECT_TRUE(texts.contains("Unit Price")) << "header row repeated on page " << i + 1;
    }
    const QStringList texts = allTexts(doc);
    // Every item appears exactly once, so no line is dropped or repeated at a page break.
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(texts.count(QStringLiteral("Item %1").arg(i)), 1) << i;

    RecordingShareService share;
    // The recording service keeps each file it is handed; the first is read back as a PDF with as
    // many pages as the laid-out document.
    ASSERT_TRUE(TransactionPdf::share(share, nullptr, sale, std::nullopt).shared());
    const ReadPdf read = readPdf(share.shares.value(0).bytes);
    ASSERT_EQ(read.pageCount, pages);
    EXPECT_TRUE(read.pageTexts.first().contains("Page 1 of " + QString::number(pages)));
    EXPECT_TRUE(read.pageTexts.last().contains(QStringLiteral("Page %1 of %1").arg(pages)));
    EXPECT_TRUE(read.pageTexts.first().contains("INVOICE"));
    // The total, 120 x 10 = 1,200, is on the last page.
    EXPECT_TRUE(read.pageTexts.last().contains("₹1,200.00"));
}

TEST(TransactionPdf, LongNotesBreakAcrossPagesInsideTheirBoxAboveTheFooter)
{
    QStringList notes;
    for (int i = 1; i <= 90; ++i)
        notes << QStringLiteral("Note line %1").arg(i);
    AppTransaction sale = document(TransactionType::sale, 10, 10, { documentLine("Pen", 1, 10) });
    sale.notes = notes.join('\n');
    const PdfDocument doc = TransactionPdf::build(sale, std::nullopt);
    ASSERT_GE(doc.pages.size(), 2);
    // The notes box fill; every rect of this fill must end above the footer.
    const QColor boxFill(0xF5, 0xF5, 0xF5);
    QStringList seen;
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        const PdfPage& page = doc.pages[p];
        ASSERT_NE(page.findText("Thank You for Your Business!"), nullptr);
        // The footer's top is taken 5 points above the thank-you text, with 0.01 of slack below it
        // for rounding.
        const double footerTop = page.findText("Thank You for Your Business!")->rect.top() - 5;
        QList<QRectF> boxes;
        for (const PdfDrawOp& op : page.ops) {
            if (op.kind == PdfDrawOp::Kind::rect && op.fill == boxFill) {
                boxes << op.rect;
                EXPECT_LE(op.rect.bottom(), footerTop + 0.01) << "page " << p + 1;
            }
        }
        for (const PdfDrawOp& op : page.ops) {
            if (!op.isText() || !op.text.startsWith("Note line "))
                continue;
            seen << op.text;
            EXPECT_LE(op.rect.bottom(), footerTop + 0.01) << op.text.toStdString();
            // Each note line must sit wholly inside one of the note boxes on its own page.
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& box) { return box.contains(op.rect); }))
                << op.text.toStdString() << " outside the notes box";
        }
    }
    // All 90 lines are laid out, each once and in order across the pages.
    EXPECT_EQ(seen, notes);

    // The written file holds every line, in order (its text read without the reader's spacing).
    const ReadPdf read = readPdf(doc.toPdf());
    // White space is removed because the reader may space the text its own way, so each Note line
    // N comes back as NotelineN.
    const QString text = read.pageTexts.join("").remove(QRegularExpression("\\s+"));
    QStringList written;
    for (const QRegularExpressionMatch& match : QRegularExpression("Noteline(\\d+)").globalMatch(text))
        written << "Note line " + match.captured(1);
    EXPECT_EQ(written, notes);
}

TEST(TransactionPdf, SharedUnderItsNumberOrIdWithUnsafeCharactersReplaced)
{
    const struct {
        const char* number;
        const char* fileName;
    } cases[] = {
        {"INV-25-0042", "INV-25-0042.pdf"},
        {"", "0b6f1c2e-1111-4222-8333-944455556666.pdf"},
        {"INV/25 0042", "INV_25_0042.pdf"},
        {"PO.7", "PO_7.pdf"},
    };
    RecordingShareService share;
    // One service records every case, so the latest share is read with last().
    for (const auto& c : cases) {
        AppTransaction t = document(TransactionType::sale, 10, 10, {documentLine("Cup", 1, 10)});
        // The file name is the invoice number with slash, space and dot replaced by underscores,
        // or the id when the number is empty, plus .pdf.
        t.invoiceNumber = c.number;
        TransactionPdf::share(share, nullptr, t, std::nullopt);
        EXPECT_EQ(share.shares.last().fileName, c.fileName);
        // The shared bytes begin with the PDF header.
        EXPECT_TRUE(share.shares.last().bytes.startsWith("%PDF"));
    }
    share.answer = ShareOutcome::Kind::Cancelled;
    // A cancelled share is reported in the outcome, not thrown.
    EXPECT_TRUE(TransactionPdf::share(share, nullptr, document(TransactionType::sale, 1, 1), std::nullopt).cancelled());
    share.answer = ShareOutcome::Kind::Failed;
    // A failed share is thrown as OperationError.
    EXPECT_THROW(TransactionPdf::share(share, nullptr, document(TransactionType::sale, 1, 1), std::nullopt),
                 OperationError);
}

} // namespace
