/*
 * Implements the block kinds behind the pdf* factory functions: each one measures itself (natural,
 * minimum and height for a width), draws into an area as PdfDrawOps, and splits into PdfSlices
 * that the page flow may break between. Containers (column, row, box, keep, sized) pass measuring
 * and drawing on to their children, narrowing the width and offsetting the area. A parent calls
 * heightFor and then draw with the same width, so TextBlock caches its wrapped lines for the last
 * width and lays them out once. Splitting recurses through columns, boxes and keep wrappers down
 * to text lines, and any other block becomes a single slice. pdfReadImage checks a path before an
 * image is read for pdfImage.
 */
#include "pdf/pdf_blocks.h"
#include "core/utils/own_files.h"
#include "core/utils/stored_picture.h"

#include "core/utils/shown_text.h"
#include "pdf/pdf_fonts.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

// The default split makes the whole block one slice: its height is heightFor(width), and its ops
// are drawn into a rect with its top at 0. Role and keepWithPrevious come from the virtuals, so
// wrappers that override them (SpaceBlock, KeepBlock) carry them into the slice.
void PdfBlock::split(double width, QList<PdfSlice>& out) const
{
    PdfSlice slice;
    slice.role = role();
    slice.keepWithPrevious = keepWithPrevious();
    slice.height = heightFor(width);
    draw(QRectF(0, 0, width, slice.height), slice.ops);
    out.append(std::move(slice));
}

namespace {

// Returns the offset of an item inside the free horizontal room. With free = 40 it gives 40 for
// right, 20 for centre and 0 otherwise. Right is tested first, so a flag holding both right and
// centre bits shifts fully right.
double horizontalShift(Qt::Alignment align, double free)
{
    if (align & Qt::AlignRight)
        return free;
    if (align & Qt::AlignHCenter)
        return free / 2;
    return 0;
}

// Computes its natural width once in the constructor, its minimum width on first request, and its
// wrapped lines per width in a one-entry cache. The mutable fields let the const overrides fill
// these caches.
class TextBlock : public PdfBlock {
public:
    // Every paragraph is shaped whole to be measured: a stored text of any length is first cut to
    // what some pages hold.
    TextBlock(const QString& text, PdfTextStyle style)
        : text_(shownBlock(text))
        , style_(std::move(style))
        , font_(PdfFonts::fontFor(style_))
    {
        // The metrics come from the same measuring device as the layouts below. Every line, empty
        // or not, takes lineHeight_, and ascent_ places the baseline inside it.
        const QFontMetricsF metrics(font_, PdfFonts::measuringDevice());
        lineHeight_ = metrics.height();
        ascent_ = metrics.ascent();
        // Measured as the wrapping below lays a line out (horizontalAdvance can come out a
        // little narrower, and a line given only that width would wrap).
        QTextOption unwrapped;
        unwrapped.setWrapMode(QTextOption::NoWrap);
        // Each "\n"-separated paragraph is measured on its own, and natural_ keeps the widest. An
        // empty paragraph yields no valid line and adds nothing.
        for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font_, PdfFonts::measuringDevice());
            layout.setTextOption(unwrapped);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (line.isValid()) {
                // The very large line width lets the whole unwrapped paragraph sit on this one
                // line, so naturalTextWidth is the full paragraph width.
                line.setLineWidth(1e7);
                natural_ = std::max(natural_, line.naturalTextWidth());
            }
            layout.endLayout();
        }
    }

    // Rounds up to hundredths, so 123.4521 becomes 123.46. A width handed back from this value is
    // never below the measured one.
    double naturalWidth() const override { return std::ceil(natural_ * 100) / 100; }
    double minimumWidth() const override
    {
        // A negative minimum_ marks it as not yet computed. The result is kept for later calls.
        if (minimum_ < 0) {
            // Laid out as narrow as it goes, every line holds one piece that cannot break.
            minimum_ = 0;
            QTextOption words;
            words.setWrapMode(QTextOption::WordWrap);
            for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
                QTextLayout layout(paragraph, font_, PdfFonts::measuringDevice());
                layout.setTextOption(words);
                layout.beginLayout();
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(0);
                    minimum_ = std::max(minimum_, line.naturalTextWidth());
                }
                layout.endLayout();
            }
            // Rounded up to hundredths in the same way as naturalWidth.
            minimum_ = std::ceil(minimum_ * 100) / 100;
        }
        return minimum_;
    }
    // The height is the line count times lineHeight_. An empty paragraph still counts as one line,
    // so "a\n\nb" at a wide width is three lines high.
    double heightFor(double width) const override { return lineHeight_ * double(linesFor(width).size()); }

    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        double y = area.top();
        // Walks the same cached lines as heightFor, so at that width it fills exactly that height.
        // Empty lines emit no op but still move y down.
        for (const Line& line : linesFor(area.width())) {
            if (!line.text.isEmpty())
                out.append(op(line, area.left(), area.width(), y));
            y += lineHeight_;
        }
    }

    // Each wrapped line becomes its own slice of lineHeight_, with the default role and
    // keepWithPrevious unset, so a page may break between any two lines. Ops are drawn at x 0
    // across the full width.
    void split(double width, QList<PdfSlice>& out) const override
    {
        for (const Line& line : linesFor(width)) {
            PdfSlice slice;
            slice.height = lineHeight_;
            if (!line.text.isEmpty())
                slice.ops.append(op(line, 0, width, 0));
            out.append(std::move(slice));
        }
    }

private:
    // One laid-out line: its text without trailing spaces, and its natural width, which is used
    // for alignment and for the op's rect.
    struct Line {
        QString text;
        double width;
    };

    // The op's rect is as wide as the line and shifted by alignment inside the given width. For
    // width 200, a 150-wide right-aligned line starts at left + 50. A line wider than the width
    // has its free room clamped to 0, so it starts at left.
    PdfDrawOp op(const Line& line, double left, double width, double top) const
    {
        PdfDrawOp op;
        op.kind = PdfDrawOp::Kind::text;
        op.text = line.text;
        op.style = style_;
        op.rect = QRectF(left + horizontalShift(style_.align, std::max(0.0, width - line.width)), top, line.width,
                         lineHeight_);
        op.baseline = top + ascent_;
        return op;
    }

    // This is a one-entry cache keyed by exact width equality: alternating between two widths lays
    // the text out again each time. The returned reference changes on the next call with another
    // width.
    const QList<Line>& linesFor(double width) const
    {
        if (width == cachedWidth_)
            return cached_;
        cached_.clear();
        QTextOption option;
        // Breaks at spaces, and inside a word only when that word alone does not fit the width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font_, PdfFonts::measuringDevice());
            layout.setTextOption(option);
            layout.beginLayout();
            bool any = false;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width is clamped to at least 1, so a zero or negative width never reaches
                // setLineWidth.
                line.setLineWidth(std::max(1.0, width));
                any = true;
            }
            layout.endLayout();
            // Lines are read back after endLayout. Each line's text is its textStart/textLength
            // span of the paragraph.
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                QString part = paragraph.mid(line.textStart(), line.textLength());
                // Spaces left at the end of a wrapped line are dropped from the op text. The
                // stored width still comes from naturalTextWidth.
                while (part.endsWith(QLatin1Char(' ')))
                    part.chop(1);
                cached_.append({ part, line.naturalTextWidth() });
            }
            // An empty paragraph, such as the one between "\n\n", produces no lines. A placeholder
            // empty line keeps its vertical space.
            if (!any || layout.lineCount() == 0)
                cached_.append({ QString(), 0 });
        }
        cachedWidth_ = width;
        return cached_;
    }

    QString text_;
    PdfTextStyle style_;
    QFont font_;
    double lineHeight_ = 0;
    double ascent_ = 0;
    double natural_ = 0;
    // A value of -1 marks minimum_ and cachedWidth_ as unset until the first computation.
    mutable double minimum_ = -1;
    mutable double cachedWidth_ = -1;
    mutable QList<Line> cached_;
};

// Stacks its children top to bottom. A child without a fixed width gets the full column width; a
// fixed-width child gets the smaller of its width and the column's, and is placed by align_.
class ColumnBlock : public PdfBlock {
public:
    ColumnBlock(QList<PdfBlockPtr> children, Qt::Alignment align)
        : children_(std::move(children))
        , align_(align)
    {
    }

    double naturalWidth() const override
    {
        double widest = 0;
        for (const PdfBlockPtr& child : children_)
            widest = std::max(widest, child->naturalWidth());
        return widest;
    }

    double minimumWidth() const override
    {
        double widest = 0;
        for (const PdfBlockPtr& child : children_)
            widest = std::max(widest, child->minimumWidth());
        return widest;
    }

    // Uses the same per-child widths as draw, so the summed heights match the stacked layout.
    double heightFor(double width) const override
    {
        double height = 0;
        for (const PdfBlockPtr& child : children_)
            height += child->heightFor(widthOf(*child, width));
        return height;
    }

    // Each child gets exactly its own heightFor height. If the area is taller, the extra room
    // stays below the last child.
    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        double y = area.top();
        for (const PdfBlockPtr& child : children_) {
            const double w = widthOf(*child, area.width());
            const double h = child->heightFor(w);
            child->draw(QRectF(area.left() + horizontalShift(align_, area.width() - w), y, w, h), out);
            y += h;
        }
    }

    // Children without a fixed width are split recursively, so the lines of a text inside a column
    // can fall on different pages. A fixed-width child becomes one slice drawn at its aligned
    // offset, because its own split would lay it out at the column's full width from x 0.
    void split(double width, QList<PdfSlice>& out) const override
    {
        for (const PdfBlockPtr& child : children_) {
            if (!child->fixedWidth()) {
                child->split(width, out);
                continue;
            }
            PdfSlice slice;
            slice.role = child->role();
            slice.keepWithPrevious = child->keepWithPrevious();
            const double w = widthOf(*child, width);
            slice.height = child->heightFor(w);
            child->draw(QRectF(horizontalShift(align_, width - w), 0, w, slice.height), slice.ops);
            out.append(std::move(slice));
        }
    }

private:
    // A fixed width is clamped to the available width: a 300-wide picture in a 250-wide column
    // gets 250.
    static double widthOf(const PdfBlock& child, double width)
    {
        const std::optional<double> fixed = child.fixedWidth();
        return fixed ? std::min(*fixed, width) : width;
    }

    QList<PdfBlockPtr> children_;
    Qt::Alignment align_;
};

// Lays its items out left to right, with widths from widthsFor; the row is as high as its tallest
// item. minimumWidth is not overridden here.
class RowBlock : public PdfBlock {
public:
    RowBlock(QList<PdfRowItem> items, double gap, Qt::Alignment crossAlign)
        : items_(std::move(items))
        , gap_(gap)
        , crossAlign_(crossAlign)
    {
    }

    double naturalWidth() const override
    {
        // The n items have n - 1 gaps between them. The max keeps an empty row at 0 instead of -1
        // gaps.
        double total = gap_ * double(std::max<qsizetype>(0, items_.size() - 1));
        for (const PdfRowItem& item : items_)
            total += item.width == PdfRowItem::Width::fixed ? item.value : item.block->naturalWidth();
        return total;
    }

    double heightFor(double width) const override
    {
        const QList<double> widths = widthsFor(width);
        double height = 0;
        for (qsizetype i = 0; i < items_.size(); ++i)
            height = std::max(height, items_[i].block->heightFor(widths[i]));
        return height;
    }

    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        const QList<double> widths = widthsFor(area.width());
        double x = area.left();
        for (qsizetype i = 0; i < items_.size(); ++i) {
            const PdfBlock& block = *items_[i].block;
            const double own = block.heightFor(widths[i]);
            double top = area.top();
            double height = own;
            // A crossAlign of 0 stretches every item to the area's height. Otherwise each item
            // keeps its own height and is placed by the flags, with bottom tested before centre.
            // For area 60 and own 20, bottom adds 40 and centre adds 20.
            if (crossAlign_ == Qt::Alignment())
                height = area.height();
            else if (crossAlign_ & Qt::AlignBottom)
                top += area.height() - own;
            else if (crossAlign_ & Qt::AlignVCenter)
                top += (area.height() - own) / 2;
            block.draw(QRectF(x, top, widths[i], height), out);
            x += widths[i] + gap_;
        }
    }

private:
    // Fixed items and gaps are counted as taken, natural items take their natural width, and flex
    // items share what is left by weight. Example: width 500, gap 10, items fixed 100, natural
    // 150, flex 1 and flex 3. Taken is 120, free is 230, and the flex items get 57.5 and 172.5.
    QList<double> widthsFor(double width) const
    {
        QList<double> widths(items_.size(), 0.0);
        double taken = gap_ * double(std::max<qsizetype>(0, items_.size() - 1));
        double naturals = 0;
        double weights = 0;
        for (qsizetype i = 0; i < items_.size(); ++i) {
            const PdfRowItem& item = items_[i];
            if (item.width == PdfRowItem::Width::fixed) {
                widths[i] = item.value;
                taken += item.value;
            } else if (item.width == PdfRowItem::Width::natural) {
                widths[i] = item.block->naturalWidth();
                naturals += widths[i];
            } else {
                weights += item.value;
            }
        }
        double free = width - taken - naturals;
        // When the naturals do not fit, they are scaled together. With width 300, taken 120 and
        // naturals 300, the scale is 0.6, so a natural 300 becomes 180 and flex items get 0. Fixed
        // widths never shrink, so if they alone exceed the width the scale is 0.
        if (free < 0 && naturals > 0) {
            const double scale = std::max(0.0, width - taken) / naturals;
            for (qsizetype i = 0; i < items_.size(); ++i)
                if (items_[i].width == PdfRowItem::Width::natural)
                    widths[i] *= scale;
            free = 0;
        }
        // Flex items get nothing when free is negative, which happens when there are no natural
        // items to shrink.
        for (qsizetype i = 0; i < items_.size(); ++i)
            if (items_[i].width == PdfRowItem::Width::flex && weights > 0)
                widths[i] = std::max(0.0, free) * items_[i].value / weights;
        return widths;
    }

    QList<PdfRowItem> items_;
    double gap_;
    Qt::Alignment crossAlign_;
};

// Measures its child at the width minus the left and right insets, and adds the top and bottom
// insets to the child's height.
class BoxBlock : public PdfBlock {
public:
    BoxBlock(PdfBlockPtr child, PdfBoxStyle style)
        : child_(std::move(child))
        , style_(std::move(style))
    {
    }

    double naturalWidth() const override { return child_->naturalWidth() + across(); }
    double minimumWidth() const override { return child_->minimumWidth() + across(); }
    double heightFor(double width) const override
    {
        return child_->heightFor(std::max(0.0, width - across())) + style_.insets.top() + style_.insets.bottom();
    }

    // The box breaks only when its child splits into several pieces and none of them is already
    // framed (a split box nested inside) or flexible. Otherwise the whole box is one slice. When
    // it does break, every piece shares one frame holding the box style and full width. The pieces
    // keep their own heights, and the vertical insets are left to the page flow.
    void split(double width, QList<PdfSlice>& out) const override
    {
        QList<PdfSlice> pieces;
        child_->split(std::max(0.0, width - across()), pieces);
        const bool breaks = pieces.size() > 1 && std::none_of(pieces.begin(), pieces.end(), [](const PdfSlice& piece) {
            return piece.frame || piece.role == PdfSlice::Role::flex;
        });
        if (!breaks) {
            PdfBlock::split(width, out);
            return;
        }
        auto frame = std::make_shared<PdfSliceFrame>();
        frame->style = style_;
        frame->width = width;
        for (PdfSlice& piece : pieces) {
            // Every op is shifted right by the left inset: text ops use rect, rules use line and
            // rect, and images use rect and imageRect.
            for (PdfDrawOp& op : piece.ops) {
                op.rect.translate(style_.insets.left(), 0);
                op.line.translate(style_.insets.left(), 0);
                op.imageRect.translate(style_.insets.left(), 0);
            }
            piece.frame = frame;
            out.append(std::move(piece));
        }
    }

    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        // A background op is emitted only for a valid fill or a visible border, and the border
        // colour is cleared when its width is 0. It is appended before the child's ops, so the
        // child draws over it.
        if (style_.fill.isValid() || (style_.border.isValid() && style_.borderWidth > 0)) {
            PdfDrawOp op;
            op.kind = PdfDrawOp::Kind::rect;
            op.rect = area;
            op.fill = style_.fill;
            op.border = style_.borderWidth > 0 ? style_.border : QColor();
            op.borderWidth = style_.borderWidth;
            op.borderEdges = style_.borderEdges;
            op.radius = style_.radius;
            out.append(op);
        }
        // The child gets the area minus the insets. This can be taller than the child's own height
        // when a row stretches the box.
        child_->draw(area.marginsRemoved(style_.insets), out);
    }

    // The box has a fixed width only when its child does, adding the insets: a child of 100 with
    // insets of 8 and 8 gives 116.
    std::optional<double> fixedWidth() const override
    {
        const std::optional<double> inner = child_->fixedWidth();
        return inner ? std::optional<double>(*inner + across()) : std::nullopt;
    }

private:
    double across() const { return style_.insets.left() + style_.insets.right(); }

    PdfBlockPtr child_;
    PdfBoxStyle style_;
};

// Always occupies box_, whatever width it is given. fixedWidth keeps a column from widening it.
class ImageBlock : public PdfBlock {
public:
    ImageBlock(QImage image, QSizeF box, bool cover, double radius)
        : image_(std::move(image))
        , box_(box)
        , cover_(cover)
        , radius_(radius)
    {
    }

    double naturalWidth() const override { return box_.width(); }
    double heightFor(double) const override { return box_.height(); }
    std::optional<double> fixedWidth() const override { return box_.width(); }

    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        if (image_.isNull())
            return;
        // The picture box is placed at the area's top-left at its own size, not the area's.
        const QRectF box(area.topLeft(), box_);
        // With an image of 400x200 and a box of 100x100, fitting gives 100x50 and covering gives
        // 200x100. imageRect is centred on the box either way, so with cover it extends past the
        // box's edges.
        const QSizeF size = QSizeF(image_.size())
                                .scaled(box_, cover_ ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        PdfDrawOp op;
        op.kind = PdfDrawOp::Kind::image;
        op.rect = box;
        op.radius = radius_;
        op.image = image_;
        op.imageRect = QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
        out.append(op);
    }

private:
    QImage image_;
    QSizeF box_;
    bool cover_;
    double radius_;
};

// Reports width_ as its natural, minimum and fixed width. The child is measured and drawn at the
// smaller of the available width and width_, at the area's left edge; a column does the alignment.
class SizedBlock : public PdfBlock {
public:
    SizedBlock(PdfBlockPtr child, double width)
        : child_(std::move(child))
        , width_(width)
    {
    }

    double naturalWidth() const override { return width_; }
    double minimumWidth() const override { return width_; }
    double heightFor(double width) const override { return child_->heightFor(std::min(width, width_)); }
    std::optional<double> fixedWidth() const override { return width_; }
    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        child_->draw(QRectF(area.left(), area.top(), std::min(area.width(), width_), area.height()), out);
    }

private:
    PdfBlockPtr child_;
    double width_;
};

// Passes everything on to its child. split marks only the first slice the child adds, so the child
// may still break after that piece; if it adds none, nothing is marked. The keepWithPrevious
// override matters where a parent reads it directly, as ColumnBlock does for fixed-width children.
class KeepBlock : public PdfBlock {
public:
    explicit KeepBlock(PdfBlockPtr child)
        : child_(std::move(child))
    {
    }

    double naturalWidth() const override { return child_->naturalWidth(); }
    double minimumWidth() const override { return child_->minimumWidth(); }
    double heightFor(double width) const override { return child_->heightFor(width); }
    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override { child_->draw(area, out); }
    void split(double width, QList<PdfSlice>& out) const override
    {
        const qsizetype first = out.size();
        child_->split(width, out);
        if (first < out.size())
            out[first].keepWithPrevious = true;
    }
    std::optional<double> fixedWidth() const override { return child_->fixedWidth(); }
    PdfSlice::Role role() const override { return child_->role(); }
    bool keepWithPrevious() const override { return true; }

private:
    PdfBlockPtr child_;
};

// Draws nothing. Its role reaches the page flow through the default split: gap for pdfSpace, and
// flex with zero height for pdfFlexSpace.
class SpaceBlock : public PdfBlock {
public:
    SpaceBlock(double height, PdfSlice::Role role)
        : height_(height)
        , role_(role)
    {
    }

    double naturalWidth() const override { return 0; }
    double heightFor(double) const override { return height_; }
    void draw(const QRectF&, QList<PdfDrawOp>&) const override {}
    PdfSlice::Role role() const override { return role_; }

private:
    double height_;
    PdfSlice::Role role_;
};

// Reports a natural width of 0 and no fixed width, so in a column it spans the full width. The
// line runs through the middle of a band thickness_ high, and rect is that band.
class RuleBlock : public PdfBlock {
public:
    RuleBlock(double thickness, QColor color)
        : thickness_(thickness)
        , color_(std::move(color))
    {
    }

    double naturalWidth() const override { return 0; }
    double heightFor(double) const override { return thickness_; }
    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        PdfDrawOp op;
        op.kind = PdfDrawOp::Kind::line;
        const double y = area.top() + thickness_ / 2;
        op.line = QLineF(area.left(), y, area.right(), y);
        op.rect = QRectF(area.left(), area.top(), area.width(), thickness_);
        op.border = color_;
        op.borderWidth = thickness_;
        out.append(op);
    }

private:
    double thickness_;
    QColor color_;
};

// A fixed-size filled rect drawn at the area's top-left, without a border.
class BarBlock : public PdfBlock {
public:
    BarBlock(QSizeF size, QColor color)
        : size_(size)
        , color_(std::move(color))
    {
    }

    double naturalWidth() const override { return size_.width(); }
    double heightFor(double) const override { return size_.height(); }
    std::optional<double> fixedWidth() const override { return size_.width(); }
    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        PdfDrawOp op;
        op.kind = PdfDrawOp::Kind::rect;
        op.rect = QRectF(area.topLeft(), size_);
        op.fill = color_;
        out.append(op);
    }

private:
    QSizeF size_;
    QColor color_;
};

} // namespace

PdfBlockPtr pdfText(const QString& text, const PdfTextStyle& style)
{
    return std::make_shared<TextBlock>(text, style);
}

PdfBlockPtr pdfColumn(QList<PdfBlockPtr> children, Qt::Alignment align)
{
    return std::make_shared<ColumnBlock>(std::move(children), align);
}

PdfBlockPtr pdfRow(QList<PdfRowItem> items, double gap, Qt::Alignment crossAlign)
{
    return std::make_shared<RowBlock>(std::move(items), gap, crossAlign);
}

PdfBlockPtr pdfBox(PdfBlockPtr child, const PdfBoxStyle& style)
{
    return std::make_shared<BoxBlock>(std::move(child), style);
}

PdfBlockPtr pdfImage(const QImage& image, const QSizeF& box, bool cover, double radius)
{
    return std::make_shared<ImageBlock>(image, box, cover, radius);
}

PdfBlockPtr pdfKeepWithPrevious(PdfBlockPtr child)
{
    return std::make_shared<KeepBlock>(std::move(child));
}

PdfBlockPtr pdfSized(PdfBlockPtr child, double width)
{
    return std::make_shared<SizedBlock>(std::move(child), width);
}

PdfBlockPtr pdfSpace(double height)
{
    return std::make_shared<SpaceBlock>(height, PdfSlice::Role::gap);
}

PdfBlockPtr pdfFlexSpace()
{
    return std::make_shared<SpaceBlock>(0, PdfSlice::Role::flex);
}

PdfBlockPtr pdfHRule(double thickness, const QColor& color)
{
    return std::make_shared<RuleBlock>(thickness, color);
}

PdfBlockPtr pdfBar(const QSizeF& size, const QColor& color)
{
    return std::make_shared<BarBlock>(size, color);
}

// Checks run in order, so an empty path stops before any file check. A path that is not a regular
// file, or that fails OwnFiles::isInside, also yields a null image without reading.
QImage pdfReadImage(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile() || !OwnFiles::isInside(path))
        return {};
    return StoredPicture::read(path); // null when refused or unreadable
}
