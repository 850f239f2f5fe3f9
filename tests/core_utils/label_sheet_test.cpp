// Label sheets: pages and modes by page size, every label's drawing inside its box, the written
// PDF read back, and the symbols of a painted page decoded again.
#include "core/utils/label_sheet.h"

#include "core/utils/pdf_painter.h"
#include "platform/barcode_scanner.h"
#include "support/pdf_reading.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {

// Converts millimetres to points at 72 per 25.4 mm, so mm(210) is about 595.3.
double mm(double millimetres) { return millimetres * 72.0 / 25.4; }

// Gives the SKU as both text fields after the name, with the copies last.
LabelProduct product(const QString& name, const QString& sku, int copies = 1)
{
    return {name, sku, sku, copies};
}

// The label frames of a page, each with the drawing that follows it.
struct Label {
    QRectF box;
    QList<PdfDrawOp> ops;
};

// Each rectangle bordered in 0xBDBDBD starts a new label, and the following ops belong to it until
// the next such frame. Ops before the first frame are dropped.
QList<Label> labelsOf(const PdfPage& page)
{
    QList<Label> labels;
    for (const PdfDrawOp& op : page.ops) {
        if (op.kind == PdfDrawOp::Kind::rect && op.border == QColor(0xBD, 0xBD, 0xBD))
            labels.append({op.rect, {}});
        else if (!labels.isEmpty())
            labels.last().ops.append(op);
    }
    return labels;
}

// Paints the products into an in-memory PDF whose page is exactly the given size in points, with
// no margins, and returns the bytes.
QByteArray written(const QSizeF& page, const QList<LabelProduct>& products)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer); // 1200 dpi: the painting is scaled from points
    writer.setPageLayout(QPageLayout(QPageSize(page, QPageSize::Point, {}, QPageSize::ExactMatch), QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Point));
    EXPECT_TRUE(LabelSheet::paint(writer, page, products));
    buffer.close();
    return bytes;
}

TEST(LabelSheet, PagesAndModesFollowThePageSize)
{
    const struct {
        const char* name;
        QSizeF page;
        int labels;
        QList<int> perPage;
    } cases[] = {
        {"A4", {mm(210), mm(297)}, 14, {12, 2}},
        {"A5", {mm(148), mm(210)}, 14, {12, 2}},
        {"Label 4x3 cm", {mm(40), mm(30)}, 3, {1, 1, 1}},
        {"Label 5x3 cm", {mm(50), mm(30)}, 2, {1, 1}},
        {"Label 10x5 cm", {mm(100), mm(50)}, 2, {1, 1}},
        {"Custom 150 x 100", {mm(150), mm(100)}, 12, {12}},
        {"Custom 100 x 70", {mm(100), mm(70)}, 2, {1, 1}},
    };
    for (const auto& c : cases) {
        // 14 labels on A4 or A5 fill a 12-label grid and spill 2 onto a second page. The small
        // label sizes and 100x70 take one label per page. Custom 150x100 holds a full grid of 12.
        const QList<PdfPage> pages = LabelSheet::layout({product("Pen", "PEN-1", c.labels)}, c.page);
        QList<int> perPage;
        for (const PdfPage& page : pages)
            perPage.append(int(labelsOf(page).size()));
        EXPECT_EQ(perPage, c.perPage) << c.name;
    }
    // The grid: 3 columns by 4 rows in reading order, 16 points from the page edge, 4 inside a cell.
    const QList<QRectF> boxes = LabelSheet::labelBoxes({mm(210), mm(297)});
    ASSERT_EQ(boxes.size(), 12);
    EXPECT_DOUBLE_EQ(boxes[0].left(), 20);
    EXPECT_DOUBLE_EQ(boxes[0].top(), 20);
    EXPECT_LT(boxes[0].left(), boxes[1].left());
    EXPECT_DOUBLE_EQ(boxes[3].left(), boxes[0].left());
    EXPECT_GT(boxes[3].top(), boxes[0].top());
    EXPECT_EQ(LabelSheet::labelBoxes({mm(40), mm(30)}), QList<QRectF>({QRectF(4, 4, mm(40) - 8, mm(30) - 8)}));
}

TEST(LabelSheet, CopiesAreHeldToOneUpTo999InOrder)
{
    // Copies are held between 1 and 999 and order is kept: 5000 becomes 999, 0 becomes 1, and 2
    // stays 2, giving 1002 labels. Index 998 is the last Pen, 999 is Ink and 1001 is the last Cap.
    const QList<LabelProduct> labels
        = LabelSheet::expand({product("Pen", "P", 5000), product("Ink", "I", 0), product("Cap", "C", 2)});
    ASSERT_EQ(labels.size(), 999 + 1 + 2);
    EXPECT_EQ(labels[998].name, "Pen");
    EXPECT_EQ(labels[999].name, "Ink");
    EXPECT_EQ(labels[1001].name, "Cap");
}

TEST(LabelSheet, EveryDrawingStaysInsideItsLabelOnEverySize)
{
    const QList<LabelProduct> products {
        product("Stainless steel water bottle with a very long name that wraps over several lines", "SKU-0001 / 8901234567890"),
        {"Plain", "", "", 1},
        product("Gel pen", "GEL-PEN-0.5MM-BLUE-BOX-OF-TEN"),
    };
    const QList<QSizeF> sizes {{mm(210), mm(297)}, {mm(148), mm(210)}, {mm(40), mm(30)}, {mm(50), mm(30)},
                               {mm(100), mm(50)},  {mm(150), mm(100)}, {mm(100), mm(70)}};
    for (const QSizeF& size : sizes) {
        for (const PdfPage& page : LabelSheet::layout(products, size)) {
            for (const Label& label : labelsOf(page)) {
                // The frame is widened by 0.01 to absorb floating rounding. Every label must also
                // draw something.
                const QRectF room = label.box.adjusted(-0.01, -0.01, 0.01, 0.01);
                ASSERT_FALSE(label.ops.isEmpty());
                for (const PdfDrawOp& op : label.ops)
                    EXPECT_TRUE(room.contains(op.rect)) << size.width() << "x" << size.height() << " " << op.text.toStdString();
            }
        }
    }
}

TEST(LabelSheet, WrittenSheetReadsBackWithNamesAndCodes)
{
    // 13 Gel pen labels and 1 Ink pot on A4 give 12 on page one, and one of each on page two.
    const QByteArray bytes = written({mm(210), mm(297)}, {product("Gel pen", "GEL-1", 13), product("Ink pot", "INK-7")});
    const ReadPdf read = readPdf(bytes);
    ASSERT_EQ(read.pageCount, 2);
    EXPECT_EQ(read.pageTexts[0].count("Gel pen"), 12);
    EXPECT_TRUE(read.pageTexts[1].contains("Gel pen"));
    EXPECT_TRUE(read.pageTexts[1].contains("Ink pot"));
    EXPECT_TRUE(read.pageTexts[1].contains("INK-7"));

    // A SKU that Code 128 cannot carry still gets its label, without the bars.
    const ReadPdf odd = readPdf(written({mm(100), mm(50)}, {product("Chai", "चाय-1")}));
    ASSERT_EQ(odd.pageCount, 1);
    EXPECT_TRUE(odd.pageTexts[0].contains("Chai"));
    EXPECT_TRUE(odd.pageTexts[0].contains("Cannot render barcode"));
}

TEST(LabelSheet, PaintedSymbolsDecodeToTheirTexts)
{
    const LabelProduct pen {"Gel pen", "GEL-1 / 8901234567890", "GEL-1", 1};
    const QList<PdfPage> pages = LabelSheet::layout({pen}, {mm(100), mm(50)});
    ASSERT_EQ(pages.size(), 1);
    const double scale = 8;
    // The page is rasterised at 8 times its point size so the bars span enough pixels to decode.
    QImage image(QSizeF(mm(100) * scale, mm(50) * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        PdfPainter::paint(painter, pages[0]);
    }
    QStringList decoded;
    for (const PdfDrawOp& op : pages[0].ops) {
        if (op.kind != PdfDrawOp::Kind::symbol)
            continue;
        // Each symbol op's rectangle is scaled to pixels and widened by 24 pixels as a quiet zone,
        // then cropped and decoded alone. Results are compared in op order.
        const QRect area = QRectF(op.rect.topLeft() * scale, op.rect.size() * scale).toAlignedRect().adjusted(-24, -24, 24, 24);
        decoded.append(decodeBarcodeImage(image.copy(area)));
    }
    EXPECT_EQ(decoded, QStringList({"GEL-1 / 8901234567890", "GEL-1"}));
}

} // namespace
