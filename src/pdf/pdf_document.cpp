/*
 * Lays out a block tree on pages and writes them to PDF. layout() splits the body into slices at
 * the content width and cuts off every slice after the first flex slice, to be pinned to the foot
 * of the last page. PageFlow then stacks the remaining slices from the top, breaking pages,
 * repeating table headers and drawing a split box's frame around its run on each page. The
 * footer's height is reserved on every page; it is then built again per page with the real page
 * count. toPdf() replays each page's ops onto a 72-dpi QPdfWriter.
 */
#include "pdf/pdf_document.h"

#include "core/state/operation_error.h"
#include "pdf/pdf_painter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <optional>

namespace {

// Room for rounding: a block that fits to a hundredth of a point fits.
constexpr double tolerance = 0.01;

// Places slices on pages from the top down.
class PageFlow {
public:
    // The flow starts with one empty page; bodyHeight is the page's content height less the
    // footer.
    explicit PageFlow(double bodyHeight)
        : bodyHeight_(bodyHeight)
        , pages_(1)
    {
    }

    double used() const { return y_; }
    // Read by flowAtFoot to decide whether the foot block fits under what the page already holds.
    double room() const { return bodyHeight_ - y_; }
    QList<PdfPage> takePages()
    {
        // Closing first puts a box still open into its page before the pages are moved out, which
        // leaves the flow empty.
        closeFrame();
        return std::move(pages_);
    }

    // A slice is placed on the current page unless it would cross the body's bottom together with
    // what must come with it. A slice at the top of a page is placed even when it is taller than
    // the page, so an oversized slice cannot make pages without end.
    void flow(const QList<PdfSlice>& slices)
    {
        for (qsizetype i = 0; i < slices.size(); ++i) {
            const PdfSlice& slice = slices[i];
            // A slice of another box, or of none, ends the open run, so that run's frame is drawn
            // before anything else lands.
            if (open_ && open_->frame != slice.frame.get())
                closeFrame();
            // Gaps are dropped at the top of every page after the first, so a broken page does not
            // open with blank space.
            if (slice.role == PdfSlice::Role::gap && y_ == 0 && pages_.size() > 1)
                continue;
            const PdfSlice* header = slice.repeatedHeader.get();
            // A repeated header is owed only when this table's header is not on this page yet;
            // headersHere_ is keyed by the table pointer.
            bool withHeader = header && !headersHere_.contains(slice.table);
            // The slice, an owed header and the insets this page must hold for its box.
            double need = slice.height + (withHeader ? header->height : 0) + frameRoom(slice);
            if (slice.role == PdfSlice::Role::tableHeader && i + 1 < slices.size())
                need += slices[i + 1].height; // never a header row alone at the foot
            // Example: need 30, then a 6-point gap and a 20-point slice kept with its previous one
            // gives need 56, so a heading moves with what follows it.
            need += keptAfter(slices, i, need);
            // The break happens only when the page holds something. The tolerance keeps a block
            // that is 0.005 over a 700-point body on the page.
            if (y_ > 0 && y_ + need > bodyHeight_ + tolerance) {
                // Closing before the new page inserts the run's frame on the old page, with its
                // bottom inset counted there.
                closeFrame();
                newPage();
                // A gap that caused the break is dropped and does not open the new page.
                if (slice.role == PdfSlice::Role::gap)
                    continue;
                // headersHere_ was just cleared, so a slice with a repeated header carries it on
                // the new page.
                withHeader = header != nullptr;
            }
            // The box opens before the header is placed, so the header sits inside the box's top
            // inset.
            openFrame(slice);
            if (withHeader)
                place(*header);
            place(slice);
        }
        closeFrame();
    }

    // The slices together at the foot of the page: of this one when they fit under what it
    // holds, else of a new page; taller than a page, they flow from the top of a new one.
    void flowAtFoot(const QList<PdfSlice>& slices)
    {
        // Each change to a non-null box adds that box's top and bottom insets once, as openFrame
        // and closeFrame will spend them.
        double height = 0;
        const PdfSliceFrame* frame = nullptr;
        for (const PdfSlice& slice : slices) {
            height += slice.height;
            if (slice.frame.get() != frame && slice.frame)
                height += slice.frame->style.insets.top() + slice.frame->style.insets.bottom();
            frame = slice.frame.get();
        }
        if (height > room() + tolerance) {
            newPage();
            // Taller than a whole page, the foot is flowed like the body from the top of the new
            // page.
            if (height > bodyHeight_ + tolerance) {
                flow(slices);
                return;
            }
        }
        // The foot's last slice ends on the body's bottom: with a body of 700 and a foot of 120,
        // placing starts at 580.
        y_ = bodyHeight_ - height;
        for (const PdfSlice& slice : slices) {
            if (open_ && open_->frame != slice.frame.get())
                closeFrame();
            openFrame(slice);
            place(slice);
        }
        closeFrame();
    }

private:
    // firstOp is the page's op count when the run opened, where its frame is inserted later; top
    // is y before the top inset.
    struct OpenFrame {
        const PdfSliceFrame* frame;
        qsizetype firstOp;
        double top;
    };

    // The insets a piece of a split box needs on this page: above it when it opens the box's
    // run here, below it always (the run may close after it).
    double frameRoom(const PdfSlice& slice) const
    {
        if (!slice.frame)
            return 0;
        const QMarginsF& insets = slice.frame->style.insets;
        // With insets of 8 above and below, the slice that opens the run needs 16 and each later
        // slice of it needs 8.
        return insets.bottom() + (open_ && open_->frame == slice.frame.get() ? 0 : insets.top());
    }

    // The height of the slices after `index` that must stay with it (gaps, then a slice kept
    // with its previous one), when all of them fit on one page.
    double keptAfter(const QList<PdfSlice>& slices, qsizetype index, double need) const
    {
        // Only content slices pull their followers along; headers and gaps never do.
        if (slices[index].role != PdfSlice::Role::content)
            return 0;
        double height = 0;
        for (qsizetype j = index + 1; j < slices.size(); ++j) {
            height += slices[j].height;
            // Gaps are summed and passed over; the first slice that is not a gap decides.
            if (slices[j].role == PdfSlice::Role::gap)
                continue;
            // When that slice is not kept with its previous one, or the whole group cannot fit on
            // one page, nothing is added and the slice goes alone.
            if (!slices[j].keepWithPrevious || need + height > bodyHeight_ + tolerance)
                return 0;
            return height;
        }
        return 0;
    }

    void openFrame(const PdfSlice& slice)
    {
        // Already open or boxless: nothing to do, so a run pays its top inset once per page.
        if (!slice.frame || (open_ && open_->frame == slice.frame.get()))
            return;
        open_ = OpenFrame { slice.frame.get(), pages_.last().ops.size(), y_ };
        // The top inset is spent before the run's first slice is placed.
        y_ += slice.frame->style.insets.top();
    }

    // Draws the open box around its run on this page, under the run's content.
    void closeFrame()
    {
        if (!open_)
            return;
        const PdfBoxStyle& style = open_->frame->style;
        // The bottom inset is spent even when no rectangle is drawn, so the spacing holds.
        y_ += style.insets.bottom();
        if (style.fill.isValid() || (style.border.isValid() && style.borderWidth > 0)) {
            PdfDrawOp op;
            op.kind = PdfDrawOp::Kind::rect;
            // The frame spans the box's width from x 0, and from the run's top to below its bottom
            // inset.
            op.rect = QRectF(0, open_->top, open_->frame->width, y_ - open_->top);
            op.fill = style.fill;
            // A zero width clears the border colour, so the painter draws no border.
            op.border = style.borderWidth > 0 ? style.border : QColor();
            op.borderWidth = style.borderWidth;
            op.borderEdges = style.borderEdges;
            op.radius = style.radius;
            // Inserted before the run's first op, the frame is painted beneath its content.
            pages_.last().ops.insert(open_->firstOp, op);
        }
        open_.reset();
    }

    void newPage()
    {
        pages_.append(PdfPage());
        y_ = 0;
        // A fresh page owes every table its header again.
        headersHere_.clear();
    }

    void place(const PdfSlice& slice)
    {
        // Ops are copied so the slice keeps its own positions from 0. Every geometry field is
        // moved, whatever the op's kind.
        for (PdfDrawOp op : slice.ops) {
            op.rect.translate(0, y_);
            op.line.translate(0, y_);
            op.imageRect.translate(0, y_);
            op.baseline += y_;
            pages_.last().ops.append(std::move(op));
        }
        // A row carrying a repeated header marks its table as having a header here, as the header
        // slice does.
        if (slice.role == PdfSlice::Role::tableHeader || slice.repeatedHeader)
            headersHere_.insert(slice.table);
        y_ += slice.height;
    }

    double bodyHeight_;
    double y_ = 0;
    QList<PdfPage> pages_;
    // The tables (slice.table) whose header is already on the current page.
    QSet<const void*> headersHere_;
    std::optional<OpenFrame> open_;
};

} // namespace

// Example: a 600 × 800 point page with 50-point margins leaves a 500 × 700 content area.
QSizeF PdfPageSetup::contentSize() const
{
    const QSizeF page = pageSize.size(QPageSize::Point);
    return QSizeF(page.width() - margins.left() - margins.right(), page.height() - margins.top() - margins.bottom());
}

QString pdfPageLabel(int pageNumber, int pageCount)
{
    // Example: page 2 of 5 gives "Page 2 of 5".
    return QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pageCount);
}

PdfFooter pdfPageNumberFooter(const QString& leftText, const PdfTextStyle& style, const PdfBoxStyle& box)
{
    // The captured copies outlive the caller's arguments. Each call builds a row: the left text
    // takes the flexible width, the page label takes its natural width set right, with 8 points
    // between them.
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
    // The height reserved on every page is measured on the footer for page 1 of 1.
    const double footerHeight = footer ? footer(1, 1)->heightFor(content.width()) : 0;

    QList<PdfSlice> slices;
    body->split(content.width(), slices);
    QList<PdfSlice> foot;
    // The first flex slice splits the list: the slices after it form the foot, and the flex slice
    // itself is dropped. With no flex slice, the foot stays empty.
    for (qsizetype i = 0; i < slices.size(); ++i) {
        if (slices[i].role == PdfSlice::Role::flex) {
            foot = slices.mid(i + 1);
            slices = slices.mid(0, i);
            break;
        }
    }

    PageFlow flow(content.height() - footerHeight);
    flow.flow(slices);
    // The foot comes after the body, at the bottom of the last page or of a new one.
    if (!foot.isEmpty())
        flow.flowAtFoot(foot);

    PdfDocument document;
    document.setup = setup;
    document.pages = flow.takePages();
    if (footer) {
        const int count = int(document.pages.size());
        for (int i = 0; i < count; ++i) {
            // Each footer is built with the final page count and drawn bottom-aligned in the
            // content area. Its ops are appended after the body's, so they are painted on top.
            const PdfBlockPtr block = footer(i + 1, count);
            const double height = block->heightFor(content.width());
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
        // At 72 dpi one device unit is one point, the unit the page ops were laid out in.
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Kestova"));
        writer.setTitle(title);
        // With the setup's margins, the painter's origin is the corner of the margins, where op
        // coordinates start.
        writer.setPageLayout(QPageLayout(setup.pageSize, QPageLayout::Portrait, setup.margins, QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw OperationError(QStringLiteral("The PDF could not be written"));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // The writer opens on the first page, so a new page is asked for only between pages; a
            // refusal throws as a failed begin does.
            if (i > 0 && !writer.newPage())
                throw OperationError(QStringLiteral("The PDF could not be written"));
            PdfPainter::paint(painter, pages[i]);
        }
        painter.end();
    }
    return bytes;
}
