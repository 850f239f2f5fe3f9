// The sales, profit-and-loss and inventory report documents, laid out and read back.
#include "documents/report_documents.h"

#include "core/utils/unreadable_text.h"

#include "support/pdf_reading.h"
#include "support/picture_files.h"
#include "support/own_pictures.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every generated-at text and file name below is checked against this time: 05 Mar 2025, 02:30 PM,
// and 20250305 in file names.
const QDateTime exportTime(QDate(2025, 3, 5), QTime(14, 30));

QList<SalesReportItem> salesRows(int count)
{
    QList<SalesReportItem> rows;
    for (int i = 0; i < count; ++i) {
        SalesReportItem item;
        // Names are padded to three digits, so row 7 is "Product 007" and the last of 80 rows is
        // "Product 079".
        item.productName = QStringLiteral("Product %1").arg(i, 3, 10, QLatin1Char('0'));
        item.categoryName = QStringLiteral("Pens");
        // Each row earns 4,000 - 2,500 = 1,500, printed as ₹1.5K, and sells 2.5, printed rounded
        // as 3.
        item.revenue = Money::fromRupees(4000);
        item.cogs = Money::fromRupees(2500);
        item.quantity = 2.5;
        rows << item;
    }
    return rows;
}

// Text extraction may break a line into single characters: compare without any white space.
QString squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

int countOf(const QString& text, const QString& part)
{
    // Both sides are squeezed, so "Page 1 of 3" matches page text read back as "Page1of3" or
    // broken over lines.
    return squeezed(text).count(squeezed(part));
}

bool holds(const QString& text, const QString& part)
{
    return countOf(text, part) > 0;
}

// Only whole text ops match, across all pages in page order, so looking up "3" does not match
// "Page 1 of 3".
QList<PdfDrawOp> textOps(const PdfDocument& doc, const QString& text)
{
    QList<PdfDrawOp> found;
    for (const PdfPage& page : doc.pages)
        for (const PdfDrawOp& op : page.ops)
            if (op.isText() && op.text == text)
                found << op;
    return found;
}

bool hasImage(const PdfDocument& doc)
{
    for (const PdfPage& page : doc.pages)
        for (const PdfDrawOp& op : page.ops)
            if (op.kind == PdfDrawOp::Kind::image)
                return true;
    return false;
}

} // namespace

TEST(ReportDocuments, LongSalesReportBreaksOverPagesWithTheTitleRowOnce)
{
    const int rowCount = 80; // three pages
    const PdfDocument doc = ReportDocuments::sales(salesRows(rowCount), QStringLiteral("Custom"), std::nullopt, exportTime);
    const QByteArray bytes = doc.toPdf(ReportDocuments::title(ReportDocuments::Kind::sales));
    // A picture of the first page is written only when KESTOVA_SCREENSHOTS names a folder; the
    // checks run the same without it.
    if (const QString out = qEnvironmentVariable("KESTOVA_SCREENSHOTS"); !out.isEmpty())
        renderFirstPage(bytes, out + QStringLiteral("/sales_report"));
    const ReadPdf read = readPdf(bytes);
    ASSERT_EQ(read.pageCount, 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(holds(read.pageTexts[page], QStringLiteral("Page %1 of 3").arg(page + 1)));
        EXPECT_TRUE(holds(read.pageTexts[page], QStringLiteral("Kestova")));
        // The table's title row, which holds the COGS heading, is on the first page only: once
        // there, and never on pages two and three.
        EXPECT_EQ(countOf(read.pageTexts[page], QStringLiteral("COGS")), page == 0 ? 1 : 0);
        EXPECT_EQ(holds(read.pageTexts[page], QStringLiteral("Sales Report — Custom")), page == 0);
    }
    EXPECT_TRUE(holds(read.pageTexts[0], QStringLiteral("Business")));
    EXPECT_TRUE(holds(read.pageTexts[0], QStringLiteral("Generated: 05 Mar 2025, 02:30 PM")));
    // The last row, "Product 079", lands on the third page, so no row is lost at the page breaks.
    EXPECT_TRUE(holds(read.pageTexts[2], QStringLiteral("Product %1").arg(rowCount - 1, 3, 10, QLatin1Char('0'))));
    // The sales profit carries no sign; quantities are rounded.
    const QList<PdfDrawOp> profits = textOps(doc, QStringLiteral("₹1.5K"));
    // One profit text per row: 80 rows give 80 "₹1.5K" ops, none dropped or repeated at the
    // breaks, and with no plus sign.
    ASSERT_EQ(profits.size(), rowCount);
    EXPECT_EQ(profits.first().style.color, QColor(0x2E, 0x7D, 0x32));
    // Quantity 2.5 prints as "3" in each of the 80 rows, and no other op text is exactly "3".
    EXPECT_EQ(textOps(doc, QStringLiteral("3")).size(), rowCount);
    EXPECT_EQ(ReportDocuments::fileName(ReportDocuments::Kind::sales, exportTime), "sales_report_20250305.pdf");
}

TEST(ReportDocuments, ProfitAndLossSumsAndSigns)
{
    PLReportItem gain;
    gain.productName = QStringLiteral("Pen");
    gain.revenue = Money::fromRupees(4000);
    gain.cogs = Money::fromRupees(2500);
    PLReportItem loss;
    loss.productName = QStringLiteral("Ink");
    loss.revenue = Money::fromRupees(500);
    loss.cogs = Money::fromRupees(3000);
    BusinessProfile profile;
    profile.name = QStringLiteral("Sharma Stores");
    const PdfDocument doc = ReportDocuments::profitAndLoss({ gain, loss }, QStringLiteral("This Month"), profile, exportTime);

    // The gain row's 1,500 is the only "+₹1.5K" op, bold and in the same green as the sales
    // profit.
    const QList<PdfDrawOp> plus = textOps(doc, QStringLiteral("+₹1.5K"));
    ASSERT_EQ(plus.size(), 1);
    EXPECT_EQ(plus.first().style.face, PdfFace::bold);
    EXPECT_EQ(plus.first().style.color, QColor(0x2E, 0x7D, 0x32));
    // The loss row: 500 - 3,000 = -2,500, in red.
    const QList<PdfDrawOp> minus = textOps(doc, QStringLiteral("-₹2,500"));
    ASSERT_EQ(minus.size(), 1);
    EXPECT_EQ(minus.first().style.color, QColor(0xC6, 0x28, 0x28));
    // Gross profit 4,500 - 5,500 = -1,000 in red; revenue and cogs in their colours.
    const QList<PdfDrawOp> gross = textOps(doc, QStringLiteral("-₹1,000"));
    ASSERT_EQ(gross.size(), 1);
    EXPECT_EQ(gross.first().style.color, QColor(0xC6, 0x28, 0x28));
    // The revenue is 4,000 + 500 = 4,500; value(0) gives an empty op when nothing matches, so a
    // missing text fails the colour check instead of crashing.
    EXPECT_EQ(textOps(doc, QStringLiteral("₹4.5K")).value(0).style.color, QColor(0x00, 0x69, 0x5C));
    // The orange, in the darker shade that reads at 13 points (PrintedInks).
    EXPECT_NEAR(textOps(doc, QStringLiteral("₹5.5K")).value(0).style.color.hslHue(), QColor(0xEF, 0x6C, 0x00).hslHue(), 1);

    const ReadPdf read = readPdf(doc.toPdf());
    ASSERT_EQ(read.pageCount, 1);
    EXPECT_TRUE(holds(read.pageTexts[0], QStringLiteral("Sharma Stores")));
    EXPECT_TRUE(holds(read.pageTexts[0], QStringLiteral("Profit & Loss Report — This Month")));

    // A product whose cost cannot be read is neither a profit nor a loss: its marks are in the
    // table's plain ink, as its cost is.
    PLReportItem uncosted;
    uncosted.productName = QStringLiteral("Glue");
    uncosted.revenue = Money::fromRupees(700);
    uncosted.costUnreadable = true;
    const PdfDocument marked = ReportDocuments::profitAndLoss({ uncosted }, QStringLiteral("This Month"), profile, exportTime);
    // The unreadable marker is expected on exactly two ops of the Glue document, both in the
    // table's plain ink.
    const QList<PdfDrawOp> unreadable = textOps(marked, UnreadableText::value());
    ASSERT_EQ(unreadable.size(), 2);
    for (const PdfDrawOp& op : unreadable)
        EXPECT_EQ(op.style.color, QColor(0x21, 0x21, 0x21));
    EXPECT_TRUE(holds(read.pageTexts[0], QStringLiteral("Page 1 of 1")));
    EXPECT_EQ(ReportDocuments::fileName(ReportDocuments::Kind::profitAndLoss, exportTime), "pl_report_20250305.pdf");
}

TEST(ReportDocuments, InventoryRowsTintedByStockClassAndLogoRules)
{
    auto item = [](const char* name, double stock, double minStock) {
        InventoryReportItem i;
        i.name = QString::fromUtf8(name);
        i.stock = stock;
        i.minStock = minStock;
        i.buyPrice = Money::fromRupees(600);
        i.sellPrice = Money::fromRupees(900);
        return i;
    };
    // Against a minimum of 5, stock 2 is low, -2 is out and 10 is fine.
    const QList<InventoryReportItem> items { item("Low", 2, 5), item("Out", -2, 5), item("Fine", 10, 5) };

    // The pictures are written into a temporary folder that is removed when dir goes out of scope.
    QTemporaryDir dir{ownPicturesTemplate()};
    const QString broken = dir.filePath("broken.png");
    ASSERT_TRUE(writeNotAPicture(broken));
    const QString good = dir.filePath("logo.png");
    ASSERT_TRUE(writePicture(good, QSize(96, 48), Qt::red));

    BusinessProfile profile;
    profile.name = QString();
    profile.logoPath = broken;
    // The profile has an empty name and a logo file that is not a picture.
    const PdfDocument doc = ReportDocuments::inventory(items, profile, exportTime);
    EXPECT_FALSE(hasImage(doc)); // unreadable: left out, the export goes on
    EXPECT_EQ(textOps(doc, QStringLiteral("Business")).size(), 0); // an empty name stays empty
    EXPECT_EQ(textOps(doc, QStringLiteral("-2")).value(0).style.color, QColor(0xC6, 0x28, 0x28));
    EXPECT_EQ(textOps(doc, QStringLiteral("2")).value(0).style.color, QColor(Qt::black));
    EXPECT_EQ(textOps(doc, QStringLiteral("Total Stock Value: ₹6.0K")).size(), 1); // (2 - 2 + 10) x 600
    QList<QColor> fills; // the tinted rows in order, each cell's fill counted once per row
    for (const PdfDrawOp& op : doc.pages.first().ops)
        if (op.kind == PdfDrawOp::Kind::rect && (op.fill == QColor(0xFF, 0xF3, 0xE0) || op.fill == QColor(0xFF, 0xEB, 0xEE))
            && (fills.isEmpty() || fills.last() != op.fill))
            fills << op.fill;
    // Adjacent ops with the same fill collapse into one entry, so the list reads the low row's
    // tint, then the out row's; the fine row has neither.
    EXPECT_EQ(fills, (QList<QColor> { QColor(0xFF, 0xF3, 0xE0), QColor(0xFF, 0xEB, 0xEE) }));

    profile.logoPath = good;
    // Once the logo file is a readable picture, an image is drawn.
    EXPECT_TRUE(hasImage(ReportDocuments::inventory(items, profile, exportTime)));
    // With no profile at all the document is still laid out, and its first page carries the
    // report's title.
    EXPECT_TRUE(readPdf(ReportDocuments::inventory(items, std::nullopt, exportTime).toPdf())
                    .pageTexts.value(0)
                    .contains(QStringLiteral("Inventory Report")));
    EXPECT_EQ(ReportDocuments::fileName(ReportDocuments::Kind::inventory, exportTime), "inventory_report_20250305.pdf");
}
