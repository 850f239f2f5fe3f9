// Label sheets: pages and modes by page size, every label's drawing inside its box, the written
// PDF read back, and the symbols of a painted page decoded again.
#define ZX_USE_UTF8 1 // zxing-cpp 1.4 gives UTF-8 texts
#include "documents/label_sheet.h"

#include "core/utils/barcode_symbol.h"
#include "pdf/pdf_painter.h"
#include "platform/barcode_scanner.h"
#include "support/pdf_reading.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

namespace {

double mm(double millimetres) { return millimetres * 72.0 / 25.4; }

LabelProduct product(const QString& name, const QString& sku, int copies = 1)
{
    return {name, sku, sku, copies};
}

// The label frames of a page, each with the drawing that follows it.
struct Label {
    QRectF box;
    QList<PdfDrawOp> ops;
};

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
        const QRect area = QRectF(op.rect.topLeft() * scale, op.rect.size() * scale).toAlignedRect().adjusted(-24, -24, 24, 24);
        decoded.append(decodeBarcodeImage(image.copy(area)));
    }
    EXPECT_EQ(decoded, QStringList({"GEL-1 / 8901234567890", "GEL-1"}));
}

// The symbol of that format read from the picture by a reader that looks for nothing else.
QString readSymbol(const QImage& picture, ZXing::BarcodeFormat format)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    hints.setMaxNumberOfSymbols(1);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

QString readCode128(const QImage& picture)
{
    return readSymbol(picture, ZXing::BarcodeFormat::Code128);
}

// The white run, in modules, between the bars and the first mark outside them (the frame, or
// the cut edge) along the row through the middle of the bars, on each side.
std::pair<double, double> quietZones(const QImage& picture, int row, int modules)
{
    const auto dark = [&](int x) { return qGray(picture.pixel(x, row)) < 128; };
    const auto marked = [&](int x) { return qGray(picture.pixel(x, row)) < 250; };
    int first = 0;
    while (first < picture.width() && !dark(first))
        ++first;
    int last = picture.width() - 1;
    while (last > first && !dark(last))
        --last;
    const double module = double(last - first + 1) / modules;
    // Past the bars' soft edge, the white run up to the next mark.
    const auto whiteRun = [&](int x, int step) {
        while (x >= 0 && x < picture.width() && marked(x))
            x += step;
        int run = 0;
        for (; x >= 0 && x < picture.width() && !marked(x); x += step)
            ++run;
        return run / module;
    };
    return { whiteRun(first - 1, -1), whiteRun(last + 1, 1) };
}

TEST(LabelSheet, BarsKeepTheirQuietZoneInsideTheFrameOnEverySize)
{
    const QList<std::pair<const char*, QSizeF>> sizes {
        {"A4", {mm(210), mm(297)}},          {"A5", {mm(148), mm(210)}},
        {"Label 4x3 cm", {mm(40), mm(30)}},  {"Label 5x3 cm", {mm(50), mm(30)}},
        {"Label 10x5 cm", {mm(100), mm(50)}}, {"Custom 150 x 100", {mm(150), mm(100)}},
        {"Custom 100 x 70", {mm(100), mm(70)}},
    };
    const QStringList barTexts {"8901234567890", "GEL-1", "SUN-SOAP-75G"};
    const double scale = 600 / 72.0; // a 600-dpi print
    for (const auto& [name, size] : sizes) {
        for (const QString& barText : barTexts) {
            const LabelProduct product {"Gel pen blue", barText, barText, 1};
            const QList<PdfPage> pages = LabelSheet::layout({product}, size);
            ASSERT_EQ(pages.size(), 1);
            const QList<Label> labels = labelsOf(pages[0]);
            ASSERT_EQ(labels.size(), 1);
            const Label& label = labels[0];
            // Cut along the outside of the frame, as a person cuts a sticker from a sheet.
            const QRectF cut = label.box.adjusted(-0.25, -0.25, 0.25, 0.25);
            QImage picture((cut.size() * scale).toSize(), QImage::Format_RGB32);
            picture.fill(Qt::white);
            {
                QPainter painter(&picture);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.scale(scale, scale);
                painter.translate(-cut.topLeft());
                PdfPainter::paint(painter, pages[0]);
            }
            const auto bars = std::find_if(label.ops.begin(), label.ops.end(), [](const PdfDrawOp& op) {
                return op.kind == PdfDrawOp::Kind::symbol && op.symbol->kind() == BarcodeSymbol::Kind::Code128;
            });
            ASSERT_NE(bars, label.ops.end()) << name;
            const int row = int((bars->rect.center().y() - cut.top()) * scale);
            const auto [left, right] = quietZones(picture, row, int(bars->symbol->moduleSize().width()));
            EXPECT_GE(left, 10) << name << " " << barText.toStdString();
            EXPECT_GE(right, 10) << name << " " << barText.toStdString();
            EXPECT_EQ(readCode128(picture), barText) << name;
        }
    }
}

// The label as a label printer of `dpi` dots per inch prints it: each dot black or white.
QImage printedAt(const PdfPage& page, const QRectF& area, double dpi)
{
    const double scale = dpi / 72.0;
    QImage picture((area.size() * scale).toSize(), QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.translate(-area.topLeft());
        PdfPainter::paint(painter, page);
    }
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            row[x] = row[x] < 128 ? 0 : 255;
    }
    return picture;
}

TEST(LabelSheet, BarsTooFineForALabelPrinterAreFoundAndTheOthersScanAt203And300Dpi)
{
    const QString longSku = "WIDGET-BLUE-LARGE-2026-000123";
    const struct {
        const char* name;
        QSizeF page;
        QString barText;
        bool tooFine;
    } cases[] = {
        {"long SKU on 4x3 cm", {mm(40), mm(30)}, longSku, true},
        {"long SKU on 5x3 cm", {mm(50), mm(30)}, longSku, true},
        {"long SKU on 10x5 cm", {mm(100), mm(50)}, longSku, false},
        {"EAN-13 on 4x3 cm", {mm(40), mm(30)}, "8901234567890", false},
        {"short SKU on 4x3 cm", {mm(40), mm(30)}, "GEL-1", false},
        // On either side of the limit: modules of 0.20 and 0.18 mm.
        {"ten letters on 4x3 cm", {mm(40), mm(30)}, "ABCDEFGHIJ", false},
        {"twelve letters on 4x3 cm", {mm(40), mm(30)}, "ABCDEFGHIJKL", true},
        {"long SKU on A5", {mm(148), mm(210)}, longSku, true},
        {"EAN-13 on A4", {mm(210), mm(297)}, "8901234567890", false},
    };
    for (const auto& c : cases) {
        const LabelProduct product {"Widget blue large", c.barText, c.barText, 1};
        const std::optional<double> module = LabelSheet::barModuleMm(product, c.page);
        ASSERT_TRUE(module.has_value()) << c.name;
        EXPECT_EQ(*module < LabelSheet::minimumModuleMm, c.tooFine) << c.name << " " << *module << " mm";
        EXPECT_EQ(LabelSheet::tooFineToScan({product}, c.page).size(), c.tooFine ? 1 : 0) << c.name;

        const QList<PdfPage> pages = LabelSheet::layout({product}, c.page);
        ASSERT_FALSE(pages.isEmpty());
        const QRectF label = labelsOf(pages[0]).value(0).box;
        // What passes scans from a 203 and a 300 dpi printer; what is named fails at 203 dpi.
        for (const double dpi : {203.0, 300.0}) {
            const QString read = readCode128(printedAt(pages[0], label.adjusted(-2, -2, 2, 2), dpi));
            if (!c.tooFine) {
                EXPECT_EQ(read, c.barText) << c.name << " at " << dpi << " dpi";
            } else if (dpi == 203.0) {
                EXPECT_NE(read, c.barText) << c.name << " at " << dpi << " dpi";
            }
        }
        // The QR code carries the code at 203 dpi whatever the bars do.
        EXPECT_EQ(readSymbol(printedAt(pages[0], label.adjusted(-2, -2, 2, 2), 203), ZXing::BarcodeFormat::QRCode),
                  c.barText)
            << c.name;
    }
    // The long SKU on the smallest label: under a tenth of a millimetre.
    EXPECT_LT(*LabelSheet::barModuleMm({"Widget blue large", longSku, longSku, 1}, {mm(40), mm(30)}), 0.1);
    // No bars, nothing to warn about.
    EXPECT_FALSE(LabelSheet::barModuleMm({"Plain", "P-1", "", 1}, {mm(40), mm(30)}).has_value());
    EXPECT_TRUE(LabelSheet::tooFineToScan({{"Plain", "P-1", "", 1}}, {mm(40), mm(30)}).isEmpty());
}

} // namespace

// Left defined, it would reach the files compiled after this one in its batch.
#undef ZX_USE_UTF8
