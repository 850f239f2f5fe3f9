// The PDF layout layer: wrapping, rows, pictures, tables across pages, the foot of the last
// page, footers, and the written file read back.
#include "core/state/operation_error.h"
#include "core/utils/app_assets.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_fonts.h"
#include "pdf/pdf_table.h"
#include "support/pdf_reading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every style in these tests derives from this 10-point one; base is const, so bold(), sized(),
// italic() and aligned() each return a changed copy.
const PdfTextStyle base = PdfTextStyle().sized(10);

// Lays a block out at the origin, at the given width and its own height for that width, so every
// rect checked is relative to the block's top-left corner.
QList<PdfDrawOp> drawn(const PdfBlockPtr& block, double width)
{
    QList<PdfDrawOp> ops;
    block->draw(QRectF(0, 0, width, block->heightFor(width)), ops);
    return ops;
}

// Keeps only the text operations in drawing order, dropping rectangles and images.
QList<PdfDrawOp> textsOf(const QList<PdfDrawOp>& ops)
{
    QList<PdfDrawOp> texts;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(texts), [](const PdfDrawOp& op) { return op.isText(); });
    return texts;
}

PdfTable itemTable(int rows)
{
    PdfTable table;
    table.weights = { 3, 1 };
    table.header = PdfTableRow::ofTexts({ "Item", "Qty" }, base.bold(), {}, QColor("#1a7fc1"));
    for (int i = 1; i <= rows; ++i)
        table.rows << PdfTableRow::ofTexts({ QStringLiteral("Line %1").arg(i), QString::number(i) }, base);
    table.style.bands = { Qt::white, QColor("#E0F2F1") };
    return table;
}

TEST(PdfText, WrapsInsideItsWidthAndKeepsEveryWord)
{
    const QString words = "The quick brown fox jumps over the lazy dog near the river bank at dawn";
    const PdfBlockPtr text = pdfText(words, base);
    // 120 points is narrower than the sentence, so it must wrap onto more than two lines.
    const QList<PdfDrawOp> lines = textsOf(drawn(text, 120));
    ASSERT_GT(lines.size(), 2);
    QStringList joined;
    for (const PdfDrawOp& line : lines) {
        // The 0.01 slack absorbs floating-point rounding at the right edge.
        EXPECT_LE(line.rect.right(), 120.01) << line.text.toStdString();
        joined << line.text;
    }
    // Joining the lines with single spaces gives back the sentence, so breaks fall only at spaces
    // and each break consumes exactly one.
    EXPECT_EQ(joined.join(' '), words);
    // The height equals the line count times the first line's height, which holds only if all
    // lines are equally high.
    EXPECT_DOUBLE_EQ(text->heightFor(120), lines.size() * lines[0].rect.height());
    EXPECT_GT(lines[1].rect.top(), lines[0].rect.top());

    // Line breaks are kept, a word wider than the width is cut, nothing is lost.
    EXPECT_EQ(PdfPage { drawn(pdfText("Notes\n[Refund: r1]", base), 300) }.texts(),
              (QStringList { "Notes", "[Refund: r1]" }));
    // At 40 points the serial has no space to break at, so it is cut mid-word; the pieces
    // concatenate back with nothing added or lost.
    const QList<PdfDrawOp> cut = textsOf(drawn(pdfText("SN12345678901234567890", base), 40));
    ASSERT_GT(cut.size(), 1);
    QString whole;
    for (const PdfDrawOp& part : cut)
        whole += part.text;
    EXPECT_EQ(whole, "SN12345678901234567890");
}

TEST(PdfText, AlignmentPlacesTheLineInItsWidth)
{
    const PdfBlockPtr left = pdfText("INVOICE", base);
    // The natural width of the 10-point word: centred, it starts at (200 - width) / 2, and
    // right-aligned at 200 - width.
    const double width = left->naturalWidth();
    const struct {
        Qt::Alignment align;
        double expectedLeft;
    } cases[] = { { Qt::AlignLeft, 0 }, { Qt::AlignHCenter, (200 - width) / 2 }, { Qt::AlignRight, 200 - width } };
    for (const auto& c : cases) {
        const QList<PdfDrawOp> ops = drawn(pdfText("INVOICE", base.aligned(c.align)), 200);
        ASSERT_EQ(ops.size(), 1);
        EXPECT_NEAR(ops[0].rect.left(), c.expectedLeft, 0.05) << int(c.align);
        // The baseline lies strictly between the top and the bottom of the line's box.
        EXPECT_GT(ops[0].baseline, ops[0].rect.top());
        EXPECT_LT(ops[0].baseline, ops[0].rect.bottom());
    }
    // Bold at 23 points widens the word by more than 23/10, hence by more than twice the 10-point
    // width.
    EXPECT_GT(pdfText("INVOICE", base.bold().sized(23))->naturalWidth(), 2 * width);
}

TEST(PdfRow, FlexItemsTakeWhatNaturalAndFixedItemsLeave)
{
    const PdfBlockPtr right = pdfText("Date: 05/03/2025", base);
    // A fixed 40-wide bar, a flexible text and a natural text with 6-point gaps. The flex text
    // starts at 40 + 6 = 46 and the natural text ends at the right edge, 400. The row is as high
    // as its tallest item, the 40-point bar.
    const PdfBlockPtr row = pdfRow({ PdfRowItem::fixed(pdfBar({ 40, 40 }, Qt::black), 40),
                                     PdfRowItem::flex(pdfText("Shop", base)), PdfRowItem::natural(right) },
                                   6);
    const QList<PdfDrawOp> ops = drawn(row, 400);
    ASSERT_EQ(ops.size(), 3);
    EXPECT_EQ(ops[0].rect, QRectF(0, 0, 40, 40));
    EXPECT_NEAR(ops[1].rect.left(), 46, 0.01);
    EXPECT_NEAR(ops[2].rect.right(), 400, 0.05);
    EXPECT_DOUBLE_EQ(row->heightFor(400), 40);

    // Stretched boxes side by side are equally high; the taller one sets the height.
    const PdfBoxStyle grey { .fill = QColor("#F5F5F5"), .radius = 8, .insets = { 12, 12, 12, 12 } };
    // An empty alignment stretches both boxes to the row's height. Each flex box gets (400 - 12) /
    // 2 = 194 points, so the second starts at 194 + 12 = 206.
    const PdfBlockPtr pair = pdfRow({ PdfRowItem::flex(pdfBox(pdfText("Bill To:", base), grey)),
                                      PdfRowItem::flex(pdfBox(pdfText("Ship To:\nAsha\n12 MG Road", base), grey)) },
                                    12, Qt::Alignment());
    const QList<PdfDrawOp> boxes = drawn(pair, 400);
    ASSERT_EQ(boxes[0].kind, PdfDrawOp::Kind::rect);
    // The search for the second box's rectangle starts after the first op and skips the text ops
    // between them.
    const auto second = std::find_if(boxes.begin() + 1, boxes.end(),
                                     [](const PdfDrawOp& op) { return op.kind == PdfDrawOp::Kind::rect; });
    ASSERT_NE(second, boxes.end());
    EXPECT_DOUBLE_EQ(boxes[0].rect.height(), second->rect.height());
    EXPECT_DOUBLE_EQ(boxes[0].rect.width(), second->rect.width());
    EXPECT_NEAR(second->rect.left(), 206, 0.01);
    EXPECT_EQ(boxes[0].radius, 8);
}

TEST(PdfImage, FitsOrCoversItsBox)
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const struct {
        bool cover;
        QRectF imageRect;
    } cases[] = { { false, QRectF(0, 10, 40, 20) }, { true, QRectF(-20, 0, 80, 40) } };
    for (const auto& c : cases) {
        const QList<PdfDrawOp> ops = drawn(pdfImage(wide, { 40, 40 }, c.cover, 6), 100);
        ASSERT_EQ(ops.size(), 1);
        EXPECT_EQ(ops[0].kind, PdfDrawOp::Kind::image);
        EXPECT_EQ(ops[0].rect, QRectF(0, 0, 40, 40));
        EXPECT_EQ(ops[0].imageRect, c.imageRect);
        EXPECT_EQ(ops[0].radius, 6);
    }
    // A null image draws nothing yet still reserves its 40-point height.
    EXPECT_TRUE(drawn(pdfImage(QImage(), { 40, 40 }), 100).isEmpty());
    EXPECT_DOUBLE_EQ(pdfImage(QImage(), { 40, 40 })->heightFor(100), 40);
}

TEST(PdfTableLayout, ColumnsShareTheWidthAndRowsAreBanded)
{
    PdfTable table = itemTable(3);
    // The third row's own fill replaces the band colour it would otherwise get.
    table.rows[2].fill = QColor("#FFEBEE");
    const QList<PdfDrawOp> ops = drawn(pdfTable(table), 400);
    QList<PdfDrawOp> cells;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(cells),
                 [](const PdfDrawOp& op) { return op.kind == PdfDrawOp::Kind::rect; });
    // Header plus three rows, two cells each, give eight rectangles in row order: header at 0 and
    // 1, row one at 2 and 3 (white), row two at 4 and 5 (teal band), row three at 6 and 7 (its own
    // fill).
    ASSERT_EQ(cells.size(), 8);
    EXPECT_DOUBLE_EQ(cells[0].rect.width(), 300);
    EXPECT_DOUBLE_EQ(cells[1].rect.width(), 100);
    EXPECT_EQ(cells[0].fill, QColor("#1a7fc1"));
    EXPECT_EQ(cells[2].fill, QColor(Qt::white));
    EXPECT_EQ(cells[4].fill, QColor("#E0F2F1"));
    EXPECT_EQ(cells[6].fill, QColor("#FFEBEE"));
    EXPECT_EQ(cells[3].border, QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(cells[3].borderWidth, 1);
    const PdfPage page { ops };
    EXPECT_NEAR(page.findText("Line 1")->rect.left(), 8, 0.01); // cell insets
    EXPECT_NEAR(page.findText("Qty")->rect.left(), 308, 0.01);
}

TEST(PdfDocumentLayout, LongTablesContinueUnderTheirRepeatedHeader)
{
    const PdfBlockPtr body = pdfColumn({ pdfText("Title", base.sized(20)), pdfSpace(16), pdfTable(itemTable(60)),
                                         pdfSpace(12), pdfText("Total 60", base.bold()) });
    // Sixty rows overflow one page. The footer is a function of page number and page count that
    // yields a block, and its last text on each page is the page label.
    const PdfDocument doc = PdfDocument::layout(body, {}, pdfPageNumberFooter("Thank you", base));
    ASSERT_GT(doc.pages.size(), 1);
    // The lowest a body line may reach: the content height minus the footer's height, measured for
    // page 1 of 1 with an empty text at width 100.
    const double bodyBottom = doc.setup.contentSize().height() - pdfPageNumberFooter("", base)(1, 1)->heightFor(100);

    QStringList lines;
    for (qsizetype p = 0; p < doc.pages.size(); ++p) {
        const PdfPage& page = doc.pages[p];
        const QStringList texts = page.texts();
        // Every page repeats the header exactly once, and every line on it sits below the header.
        EXPECT_EQ(texts.count("Item"), 1) << "page " << p + 1;
        EXPECT_EQ(texts.last(), pdfPageLabel(int(p) + 1, int(doc.pages.size())));
        const PdfDrawOp* header = page.findText("Item");
        for (const PdfDrawOp& op : page.ops) {
            if (op.isText() && op.text.startsWith("Line ")) {
                lines << op.text;
                EXPECT_GT(op.rect.top(), header->rect.top());
                EXPECT_LE(op.rect.bottom(), bodyBottom + 0.01);
            }
        }
        // On continued pages the header comes right at the top; the 16-point space before the
        // table on page 1 is not carried over.
        if (p > 0) { // no gap kept above the continued table
            EXPECT_LT(header->rect.top(), 10);
        }
    }
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected << QStringLiteral("Line %1").arg(i);
    // All sixty lines appear once each, in order, across the pages.
    EXPECT_EQ(lines, expected);
    const PdfPage& last = doc.pages.last();
    EXPECT_GT(last.findText("Total 60")->rect.top(), last.findText("Line 60")->rect.bottom());
    EXPECT_EQ(doc.pages.first().findText("Title")->rect.top(), 0);
}

TEST(PdfDocumentLayout, HeaderRowIsNeverLeftAloneAtTheFoot)
{
    // A filler that leaves room for the header row but not for a first line under it.
    const PdfPageSetup setup;
    const PdfBlockPtr table = pdfTable(itemTable(2));
    // The header alone, measured at the content width from a table with no rows.
    const double headerHeight = pdfTable(itemTable(0))->heightFor(setup.contentSize().width());
    // The header fits with 2 points spare but no row fits under it, so the whole table moves to
    // page 2 and page 1 holds only the filler, which draws no text.
    const double filler = setup.contentSize().height() - headerHeight - 2;
    const PdfDocument doc = PdfDocument::layout(pdfColumn({ pdfSpace(filler), table }), setup);
    ASSERT_EQ(doc.pages.size(), 2);
    EXPECT_TRUE(doc.pages[0].texts().isEmpty());
    EXPECT_EQ(doc.pages[1].texts(), (QStringList { "Item", "Qty", "Line 1", "1", "Line 2", "2" }));
}

TEST(PdfDocumentLayout, BlocksAfterTheFlexibleSpaceStandAtTheFootOfTheLastPage)
{
    const PdfPageSetup setup;
    const double height = setup.contentSize().height();
    const PdfBlockPtr foot = pdfColumn({ pdfSpace(12), pdfText("Terms & Conditions:", base) });
    // The foot's height: a 12-point space plus one text line.
    const double footHeight = foot->heightFor(setup.contentSize().width());

    const PdfDocument one = PdfDocument::layout(pdfColumn({ pdfText("Body", base), pdfFlexSpace(), foot }), setup);
    ASSERT_EQ(one.pages.size(), 1);
    // The flexible space pushes the blocks after it down until the foot's bottom meets the content
    // height.
    EXPECT_NEAR(one.pages[0].findText("Terms & Conditions:")->rect.bottom(), height, 0.01);

    // Under a page nearly full the foot goes to the foot of a new page.
    const PdfDocument two = PdfDocument::layout(
        pdfColumn({ pdfText("Body", base), pdfSpace(height - footHeight), pdfFlexSpace(), foot }), setup);
    ASSERT_EQ(two.pages.size(), 2);
    EXPECT_EQ(two.pages[0].texts(), QStringList { "Body" });
    EXPECT_NEAR(two.pages[1].findText("Terms & Conditions:")->rect.bottom(), height, 0.01);
}

TEST(PdfDocumentLayout, LongTextBreaksBetweenItsLines)
{
    QStringList paragraphs;
    for (int i = 1; i <= 120; ++i)
        paragraphs << QStringLiteral("Note line %1").arg(i);
    // One text block of 120 lines is taller than a page; pages split it only between lines, so
    // every line survives whole and in order.
    const PdfDocument doc = PdfDocument::layout(pdfColumn({ pdfText(paragraphs.join('\n'), base) }));
    ASSERT_GT(doc.pages.size(), 1);
    QStringList texts;
    for (const PdfPage& page : doc.pages)
        texts << page.texts();
    EXPECT_EQ(texts, paragraphs);
}

TEST(PdfWritten, ReadsBackWithItsTextsPagesAndEmbeddedFonts)
{
    QImage logo(120, 60, QImage::Format_ARGB32);
    logo.fill(QColor("#1a7fc1"));
    const PdfBlockPtr body = pdfColumn({
        pdfRow({ PdfRowItem::natural(pdfImage(logo, { 40, 40 }, false, 6)),
                 PdfRowItem::flex(pdfText("Asha Stores", base.bold().sized(15))),
                 PdfRowItem::natural(pdfText("INVOICE", base.bold().sized(23).aligned(Qt::AlignRight))) },
               6),
        pdfSpace(8),
        pdfBox(pdfText("Amount ₹1,234.50", base.italic()),
               { .fill = QColor("#F5F5F5"), .border = QColor("#E0E0E0"), .borderWidth = 0.5, .radius = 4,
                 .insets = { 10, 10, 10, 10 } }),
        pdfTable(itemTable(70)),
    });
    // A4 with 36-point margins on every side, and a page-number footer.
    const PdfDocument doc = PdfDocument::layout(body, { QPageSize(QPageSize::A4), { 36, 36, 36, 36 } },
                                                pdfPageNumberFooter("Generated by Kestova", base));
    const QByteArray bytes = doc.toPdf("Test");
    ASSERT_TRUE(bytes.startsWith("%PDF"));

    // readPdf parses the written bytes back into a page count and the text of each page.
    const ReadPdf read = readPdf(bytes);
    EXPECT_EQ(read.pageCount, doc.pages.size());
    ASSERT_GE(read.pageCount, 2);
    EXPECT_TRUE(read.pageTexts[0].contains("Asha Stores"));
    EXPECT_TRUE(read.pageTexts[0].contains(QString::fromUtf8("₹1,234.50")));
    EXPECT_TRUE(read.pageTexts.last().contains("Line 70"));
    EXPECT_TRUE(read.pageTexts.last().contains(pdfPageLabel(read.pageCount, read.pageCount)));

    // The font lines of the written file, or nullopt when the pdffonts tool is absent, in which
    // case the test is skipped.
    const std::optional<QStringList> fonts = pdfFontLines(bytes);
    if (!fonts)
        GTEST_SKIP() << "pdffonts is not installed";
    ASSERT_FALSE(fonts->isEmpty());
    QStringList faces;
    for (const QString& line : *fonts) {
        EXPECT_TRUE(line.contains("NotoSans")) << line.toStdString();
        // pdffonts ends each line with emb, sub, uni and a two-field object id, so the fifth field
        // from the end is "yes" when the font is embedded. The subset prefix before '+' is cut off
        // the face name.
        const QStringList fields = line.simplified().split(' ');
        ASSERT_GE(fields.size(), 5);
        EXPECT_EQ(fields[fields.size() - 5], "yes") << "not embedded: " << line.toStdString();
        faces << fields[0].section('+', -1);
    }
    faces.removeDuplicates();
    faces.sort();
    // Regular, bold and italic faces are all used above, and each one must be embedded.
    EXPECT_EQ(faces, (QStringList { "NotoSans-Bold", "NotoSans-Italic", "NotoSans-Regular" }));
}

TEST(PdfFontFaces, AMissingFaceFailsNamingTheFile)
{
    QTemporaryDir folder;
    // Only the regular face is present, so registering the folder throws an OperationError naming
    // the bold file.
    ASSERT_TRUE(QFile::copy(AppAssets::filePath("fonts/NotoSans-Regular.ttf"),
                            folder.filePath("NotoSans-Regular.ttf")));
    try {
        PdfFonts::registerFaces(folder.path());
        FAIL() << "a missing face was accepted";
    } catch (const OperationError& error) {
        EXPECT_TRUE(error.message().contains("NotoSans-Bold.ttf")) << error.message().toStdString();
    }
    // The bold file now exists but holds junk, and italic is a copy of regular; the error still
    // names the bold file, this time as unreadable.
    QFile junk(folder.filePath("NotoSans-Bold.ttf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    junk.close();
    ASSERT_TRUE(QFile::copy(folder.filePath("NotoSans-Regular.ttf"), folder.filePath("NotoSans-Italic.ttf")));
    try {
        PdfFonts::registerFaces(folder.path());
        FAIL() << "an unreadable face was accepted";
    } catch (const OperationError& error) {
        EXPECT_TRUE(error.message().contains("NotoSans-Bold.ttf")) << error.message().toStdString();
    }
}

} // namespace
