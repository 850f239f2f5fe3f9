/*
 * Turns products into pages of draw ops for sticker labels. layout expands each product by its
 * copies and fills the boxes from labelBoxes in reading order, opening a new page whenever the
 * boxes run out. drawLabel frames a box and builds the label's column of name, QR code, Code 128
 * bars and texts through labelContent. It then lays the column out wider and scales every op down
 * so the whole column fits the box. barModuleMm and tooFineToScan reuse drawLabel on the first box
 * to measure how wide one bar module prints, and paint loads the fonts before laying out and
 * painting the pages.
 */
#include "documents/label_sheet.h"

#include "core/utils/barcode_symbol.h"
#include "core/utils/shown_text.h"
#include "pdf/pdf_blocks.h"
#include "pdf/pdf_fonts.h"
#include "pdf/pdf_painter.h"
#include "pdf/pdf_symbol.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

namespace {

// Distances in points: the page margin around a single label, the margin around the grid, the gap
// inside each grid cell and the space inside a label's frame.
constexpr double singleMargin = 4;
constexpr double gridMargin = 16;
constexpr double cellPadding = 4;
constexpr double labelPadding = 6;
// Empty modules kept on each side of the Code 128 bars; see labelContent.
constexpr double quietModules = 10;
const QColor labelOutline(0xBD, 0xBD, 0xBD);

// The text cut to at most maxLines lines at width, the last ending in "…" when more would follow.
QString withinLines(const QString& whole, const PdfTextStyle& style, double width, int maxLines)
{
    // Wrapped whole to find the lines: never more than some pages of it.
    const QString text = shownBlock(whole);
    const QFont font = PdfFonts::fontFor(style);
    QTextLayout layout(text, font, PdfFonts::measuringDevice());
    QTextOption option;
    // Breaking anywhere when a word is wider than the line lets a long unbroken name still wrap
    // instead of running past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets the full width; only where each line starts in the text is used
        // afterwards.
        line.setLineWidth(width);
        lines.append(line);
    }
    layout.endLayout();
    // When the text fits, the whole shown text is returned and the text block wraps it again
    // itself.
    if (lines.size() <= maxLines)
        return text;
    // maxLines must be at least 1. Example with maxLines 2 and four lines: the first line is kept,
    // and everything from the second line's start is trimmed and elided onto one more line at 98%
    // of the width.
    const int cut = lines[maxLines - 1].textStart();
    const QFontMetricsF metrics(font, PdfFonts::measuringDevice());
    return text.left(cut).trimmed() + QLatin1Char('\n')
        + metrics.elidedText(text.mid(cut).trimmed(), Qt::ElideRight, width * 0.98);
}

// Builds the column for a given width; drawLabel calls it again for each trial width, so the
// name's line cut is redone every round.
PdfBlockPtr labelContent(const LabelProduct& product, double width)
{
    const PdfTextStyle base = PdfTextStyle().colored(Qt::black);
    const PdfTextStyle nameStyle = base.sized(10).bold().aligned(Qt::AlignHCenter);
    QList<PdfBlockPtr> column { pdfText(withinLines(product.name, nameStyle, width, 2), nameStyle), pdfSpace(4) };
    const auto qr = BarcodeSymbol::encode(BarcodeSymbol::Kind::QrCode, product.codeValue);
    if (qr->isValid())
        column.append(pdfSymbol(qr, QSizeF(60, 60)));
    else
        column.append(pdfSpace(60)); // no code value: the label keeps its shape
    column.append(pdfSpace(4));
    if (!product.barText.isEmpty()) {
        const auto bars = BarcodeSymbol::encode(BarcodeSymbol::Kind::Code128, product.barText);
        if (bars->isValid()) {
            // Readers want a quiet zone of 10 modules each side: narrower bars keep it inside the frame.
            const double modules = bars->moduleSize().width();
            // Example: a symbol 68 modules wide gets width x 68 / 88, so one module is width / 88
            // and the centred bars leave 10 modules of empty width on each side; the height stays
            // 32 points.
            column.append(pdfSymbol(bars, QSizeF(width * modules / (modules + 2 * quietModules), 32)));
        } else {
            // Bar text the symbol cannot encode is reported on the label but still printed beneath
            // as plain text.
            column.append(pdfText(QStringLiteral("Cannot render barcode"), base.sized(7).aligned(Qt::AlignHCenter)));
        }
        column.append(pdfText(product.barText, base.sized(7).aligned(Qt::AlignHCenter)));
    }
    column.append(pdfSpace(2));
    column.append(pdfText(product.codeValue, base.sized(8).aligned(Qt::AlignHCenter)));
    return pdfColumn(column, Qt::AlignHCenter);
}

// The op scaled by factor about the origin, then moved by offset.
PdfDrawOp scaled(PdfDrawOp op, double factor, const QPointF& offset)
{
    // Every geometric field goes through the same mapping, and text size, border width and radius
    // are scaled too, so the shrunk content keeps its proportions.
    const auto map = [&](const QRectF& r) {
        return QRectF(r.left() * factor + offset.x(), r.top() * factor + offset.y(), r.width() * factor,
                      r.height() * factor);
    };
    op.rect = map(op.rect);
    op.imageRect = map(op.imageRect);
    op.line = QLineF(op.line.p1() * factor + offset, op.line.p2() * factor + offset);
    op.baseline = op.baseline * factor + offset.y();
    op.borderWidth *= factor;
    op.radius *= factor;
    op.style.size *= factor;
    return op;
}

} // namespace

QList<LabelProduct> LabelSheet::expand(const QList<LabelProduct>& products)
{
    QList<LabelProduct> labels;
    for (const LabelProduct& product : products) {
        // Copies outside 1..999 are held to the ends: 0 or a negative count prints one label, and
        // 5000 prints 999.
        const int copies = std::clamp(product.copies, 1, maxCopies);
        for (int i = 0; i < copies; ++i)
            labels.append(product);
    }
    return labels;
}

QList<QRectF> LabelSheet::labelBoxes(const QSizeF& page)
{
    // Narrow pages take one label filling the page less 4 points on each side.
    if (page.width() < singleModeWidth)
        return { QRectF(QPointF(0, 0), page).adjusted(singleMargin, singleMargin, -singleMargin, -singleMargin) };
    const QRectF area = QRectF(QPointF(0, 0), page).adjusted(gridMargin, gridMargin, -gridMargin, -gridMargin);
    // Example for A4 (595 x 842 pt): the area is 563 x 810, the cells are 187.67 x 202.5, and each
    // label is 8 points smaller in both directions.
    const double cellWidth = area.width() / gridColumns;
    const double cellHeight = area.height() / gridRows;
    QList<QRectF> boxes;
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            const QRectF cell(area.left() + column * cellWidth, area.top() + row * cellHeight, cellWidth, cellHeight);
            boxes.append(cell.adjusted(cellPadding, cellPadding, -cellPadding, -cellPadding));
        }
    }
    return boxes;
}

void LabelSheet::drawLabel(const LabelProduct& product, const QRectF& box, QList<PdfDrawOp>& out)
{
    PdfDrawOp frame;
    frame.kind = PdfDrawOp::Kind::rect;
    frame.rect = box;
    frame.border = labelOutline;
    frame.borderWidth = 0.5;
    out.append(frame);

    const QRectF inner = box.adjusted(labelPadding, labelPadding, -labelPadding, -labelPadding);
    // A box no larger than twice the padding keeps only its frame.
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    // Laid out wider by the factor it will shrink by, so that it shrinks as a whole; the text's
    // wrapping changes with the width, so the factor settles over a few rounds.
    double factor = 1.0;
    PdfBlockPtr content = labelContent(product, inner.width());
    double height = content->heightFor(inner.width());
    // Each round multiplies the factor by the ratio of available to needed height and lays out
    // again at width / factor, for at most four rounds. Example: 200 points of content in 150
    // gives factor 0.75 and a layout 1/0.75 times wider, which may wrap to fewer lines.
    for (int round = 0; round < 4 && height * factor > inner.height() + 0.01; ++round) {
        factor = std::min(1.0, inner.height() / height * factor);
        content = labelContent(product, inner.width() / factor);
        height = content->heightFor(inner.width() / factor);
    }
    // After the rounds the factor is forced down until the final height fits; it starts at 1 and
    // only falls, so content is never enlarged.
    factor = std::min(factor, inner.height() / height);
    const double width = inner.width() / factor;
    QList<PdfDrawOp> ops;
    content->draw(QRectF(0, 0, width, height), ops);
    // Left-aligned in the inner box and centred vertically in the space the scaled height leaves.
    const QPointF offset(inner.left(), inner.top() + (inner.height() - height * factor) / 2);
    for (const PdfDrawOp& op : std::as_const(ops))
        out.append(scaled(op, factor, offset));
}

// Measures by drawing the label into the page's first box. All boxes of a page have the same size,
// so the first stands for any.
std::optional<double> LabelSheet::barModuleMm(const LabelProduct& product, const QSizeF& page)
{
    const QList<QRectF> boxes = labelBoxes(page);
    if (boxes.isEmpty() || product.barText.isEmpty())
        return std::nullopt;
    QList<PdfDrawOp> ops;
    drawLabel(product, boxes.first(), ops);
    for (const PdfDrawOp& op : std::as_const(ops)) {
        // The width in points divided by the module count, times 25.4 / 72 for millimetres.
        // Example: 120 points over 80 modules is 1.5 pt, about 0.53 mm.
        if (op.kind == PdfDrawOp::Kind::symbol && op.symbol->kind() == BarcodeSymbol::Kind::Code128
            && op.symbol->moduleSize().width() > 0)
            return op.rect.width() / op.symbol->moduleSize().width() * 25.4 / 72.0;
    }
    return std::nullopt;
}

QList<LabelProduct> LabelSheet::tooFineToScan(const QList<LabelProduct>& products, const QSizeF& page)
{
    QList<LabelProduct> fine;
    for (const LabelProduct& product : products) {
        const std::optional<double> module = barModuleMm(product, page);
        // Products without bars, or whose bars could not be encoded, give no module and are never
        // listed.
        if (module && *module < minimumModuleMm)
            fine.append(product);
    }
    return fine;
}

QList<PdfPage> LabelSheet::layout(const QList<LabelProduct>& products, const QSizeF& page)
{
    const QList<LabelProduct> labels = expand(products);
    const QList<QRectF> boxes = labelBoxes(page);
    QList<PdfPage> pages;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // The boxes are reused page after page and slot 0 opens a new page, so 13 labels on a
        // 12-box grid make two pages, the second holding one label.
        const qsizetype slot = i % boxes.size();
        if (slot == 0)
            pages.append(PdfPage());
        drawLabel(labels[i], boxes[slot], pages.last().ops);
    }
    return pages;
}

bool LabelSheet::paint(QPagedPaintDevice& device, const QSizeF& pageSize, const QList<LabelProduct>& products)
{
    // The fonts are loaded before layout, which measures text with PdfFonts.
    PdfFonts::ensureLoaded();
    return PdfPainter::paintPages(device, layout(products, pageSize));
}
