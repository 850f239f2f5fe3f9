/*
 * Lays a block tree out on PDF pages and writes them. layout asks the body to split into slices at
 * the content width and cuts the list at the first flex slice. PageFlow flows the part before it
 * from the top of each page and sets the part after it at the foot of the last page. A footer is
 * drawn on each page only once the page count is known. PageFlow keeps the height used on the last
 * page and which tables already have a header there, so headers repeat after a break. toPdf paints
 * each page through PdfPainter into an in-memory PDF.
 */
#include "core/utils/pdf_document.h"

#include "core/state/operation_error.h"
#include "core/utils/pdf_painter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>

namespace {

// Room for rounding: a block that fits to a hundredth of a point fits.
constexpr double tolerance = 0.01;

// Places slices on pages from the top down.
class PageFlow {
public:
    explicit PageFlow(double bodyHeight)
        : bodyHeight_(bodyHeight)
        , pages_(1)
    {
    }

    double used() const { return y_; }
    double room() const { return bodyHeight_ - y_; }
    QList<PdfPage> takePages() { return std::move(pages_); }

    void flow(const QList<PdfSlice>& slices)
    {
        for (qsizetype i = 0; i < slices.size(); ++i) {
            const PdfSlice& slice = slices[i];
            // A gap that would open a continued page is dropped; on the first page a leading gap
            // is kept.
            if (slice.role == PdfSlice::Role::gap && y_ == 0 && pages_.size() > 1)
                continue;
            const PdfSlice* header = slice.repeatedHeader.get();
            // A slice carrying a repeated header gets it only while its table has no header on
            // this page yet.
            bool withHeader = header && !headersHere_.contains(slice.table);
            double need = slice.height + (withHeader ? header->height : 0);
            // Example: a header of 20 and a first row of 15 need 35, so with 30 left the header
            // moves to the next page together with the row.
            if (slice.role == PdfSlice::Role::tableHeader && i + 1 < slices.size())
                need += slices[i + 1].height; // never a header row alone at the foot
            // Only a page that already holds something breaks, so a slice taller than the body is
            // placed on an empty page instead of opening page after page.
            if (y_ > 0 && y_ + need > bodyHeight_ + tolerance) {
                newPage();
                // The gap that caused the break is not carried to the new page.
                if (slice.role == PdfSlice::Role::gap)
                    continue;
                // The new page holds no headers yet, so the header repeats above the slice.
                withHeader = header != nullptr;
            }
            if (withHeader)
                place(*header);
            place(slice);
        }
    }

    // The slices together at the foot of the page: of this one when they fit under what it
    // holds, else of a new page; taller than a page, they flow from the top of a new one.
    void flowAtFoot(const QList<PdfSlice>& slices)
    {
        double height = 0;
        for (const PdfSlice& slice : slices)
            height += slice.height;
        if (height > room() + tolerance) {
            newPage();
            if (height > bodyHeight_ + tolerance) {
                flow(slices);
                return;
            }
        }
        // Example: body 700, used 500, foot slices 150: room is 200, so y_ becomes 550 and the
        // foot ends flush at 700, leaving blank space above it.
        y_ = bodyHeight_ - height;
        for (const PdfSlice& slice : slices)
            place(slice);
    }

private:
    void newPage()
    {
        // A fresh page starts at the top with no table headed on it.
        pages_.append(PdfPage());
        y_ = 0;
        headersHere_.clear();
    }

    void place(const PdfSlice& slice)
    {
        // Each op is a copy moved down by y_, so slices stay laid out from 0 and the same header
        // slice can be placed on many pages.
        for (PdfDrawOp op : slice.ops) {
            op.rect.translate(0, y_);
            op.line.translate(0, y_);
            op.imageRect.translate(0, y_);
            op.baseline += y_;
            pages_.last().ops.append(std::move(op));
        }
        // A table's own header row, or a slice that brought its header along, marks that table as
        // headed on this page.
        if (slice.role == PdfSlice::Role::tableHeader || slice.repeatedHeader)
            headersHere_.insert(slice.table);
        y_ += slice.height;
    }

    double bodyHeight_;
    double y_ = 0;
    QList<PdfPage> pages_;
    // Tables are told apart by pointer identity only.
    QSet<const void*> headersHere_;
};

} // namespace

QSizeF PdfPageSetup::contentSize() const
{
    const QSizeF page = pageSize.size(QPageSize::Point);
    return QSizeF(page.width() - margins.left() - margins.right(), page.height() - margins.top() - margins.bottom());
}

QString pdfPageLabel(int pageNumber, int pageCount)
{
    return QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pageCount);
}

PdfFooter pdfPageNumberFooter(const QString& leftText, const PdfTextStyle& style, const PdfBoxStyle& box)
{
    return [leftText, style, box](int pageNumber, int pageCount) {
        return pdfBox(pdfRow({ PdfRowItem::flex(pdfText(leftText, style)),
                               PdfRowItem::natural(pdfText(pdfPageLabel(pageNumber, pageCount),
                                                           style.aligned(Qt::AlignRight))) },
                             8),
                      box);
    };
}

PdfDocument PdfDocument::layout(const PdfBlockPtr& body, const PdfPageSetup& setup, const PdfFooter& footer)
{
    const QSizeF content = setup.contentSize();
    // The footer height is measured with page 1 of 1, and every page's body is shortened by that
    // one height before the real count is known.
    const double footerHeight = footer ? footer(1, 1)->heightFor(content.width()) : 0;

    QList<PdfSlice> slices;
    body->split(content.width(), slices);
    QList<PdfSlice> foot;
    // Only the first flex slice splits the list; the flex slice itself is never placed, and
    // everything after it goes to the foot together.
    for (qsizetype i = 0; i < slices.size(); ++i) {
        if (slices[i].role == PdfSlice::Role::flex) {
            foot = slices.mid(i + 1);
            slices = slices.mid(0, i);
            break;
        }
    }

    PageFlow flow(content.height() - footerHeight);
    flow.flow(slices);
    if (!foot.isEmpty())
        flow.flowAtFoot(foot);

    PdfDocument document;
    document.setup = setup;
    document.pages = flow.takePages();
    if (footer) {
        const int count = int(document.pages.size());
        for (int i = 0; i < count; ++i) {
            const PdfBlockPtr block = footer(i + 1, count);
            const double height = block->heightFor(content.width());
            // Drawn at the bottom of the content area, inside the height that was kept free of the
            // body.
            block->draw(QRectF(0, content.height() - height, content.width(), height), document.pages[i].ops);
        }
    }
    return document;
}

QByteArray PdfDocument::toPdf(const QString& title) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one device unit is one point, the unit the layout and margins use.
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Kestova"));
        writer.setTitle(title);
        writer.setPageLayout(QPageLayout(setup.pageSize, QPageLayout::Portrait, setup.margins, QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw OperationError(QStringLiteral("The PDF could not be written"));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // The first page exists once painting begins; each later page is opened with newPage.
            if (i > 0 && !writer.newPage())
                throw OperationError(QStringLiteral("The PDF could not be written"));
            PdfPainter::paint(painter, pages[i]);
        }
        painter.end();
    }
    return bytes;
}
