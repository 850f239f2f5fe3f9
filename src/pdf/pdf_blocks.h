#pragma once

// The building blocks of a PDF page: texts, boxes, rows, columns, pictures, rules and spaces.
// A block measures itself for a width (heightFor) and draws itself into an area as PdfDrawOps.
// Build them with the pdf* functions below and hand the body to PdfDocument (pdf_document.h),
// which breaks it into pages; tables are in pdf_table.h.

#include "pdf/pdf_draw_op.h"
#include "pdf/pdf_style.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

class PdfBlock;
using PdfBlockPtr = std::shared_ptr<const PdfBlock>;

// A box whose content was split into slices, redrawn around each page's part of it.
struct PdfSliceFrame {
    PdfBoxStyle style;
    double width = 0;
};

// A piece of the page flow that never breaks: drawn with its top at 0.
struct PdfSlice {
    enum class Role {
        content,
        gap,        // vertical space, dropped at the top of a continuation page
        flex,       // the flexible space: what follows it stands at the foot of the last page
        tableHeader // a table's header row: kept with the row after it
    };
    Role role = Role::content;
    double height = 0;
    QList<PdfDrawOp> ops;
    // The table a header row or body row belongs to, and for its body rows the header row
    // drawn again above them on a continuation page.
    const void* table = nullptr;
    std::shared_ptr<const PdfSlice> repeatedHeader;
    // Moves to the next page together with the content slice before it (a totals block stays
    // with the last row of its table).
    bool keepWithPrevious = false;
    // The box a piece of a split box belongs to: the page flow draws the box around each run
    // of its pieces on a page, with its insets above and below the run.
    std::shared_ptr<const PdfSliceFrame> frame;
};

class PdfBlock {
public:
    virtual ~PdfBlock() = default;

    // The width the block takes without wrapping anything.
    virtual double naturalWidth() const = 0;
    // The narrowest width at which no word has to break (the widest word of a text).
    virtual double minimumWidth() const { return 0; }
    virtual double heightFor(double width) const = 0;
    // Draws into area; area.height() may exceed heightFor(area.width()) (stretched rows, boxes).
    virtual void draw(const QRectF& area, QList<PdfDrawOp>& out) const = 0;
    // The pieces a page may break between, for the width; by default the block whole.
    virtual void split(double width, QList<PdfSlice>& out) const;
    // A block that keeps its own width inside a wider column (pictures, sized blocks, rules
    // across); none: it takes the column's width.
    virtual std::optional<double> fixedWidth() const { return std::nullopt; }
    virtual PdfSlice::Role role() const { return PdfSlice::Role::content; }
    virtual bool keepWithPrevious() const { return false; }
};

// Text wrapped at word boundaries (or anywhere inside a word too long for the width); "\n"
// starts a new line. Each laid-out line is one text op, placed by the style's alignment.
// At the top of the page flow a text may break between its lines.
PdfBlockPtr pdfText(const QString& text, const PdfTextStyle& style = {});

// A vertical stack; children with a fixed width are placed by `align` (left, centre, right).
PdfBlockPtr pdfColumn(QList<PdfBlockPtr> children, Qt::Alignment align = Qt::AlignLeft);

// One item of a row: its natural width, a fixed width, or a share of the width left over.
struct PdfRowItem {
    PdfBlockPtr block;
    enum class Width { natural, fixed, flex } width = Width::natural;
    double value = 0; // fixed: points; flex: weight

    static PdfRowItem natural(PdfBlockPtr b) { return { std::move(b), Width::natural, 0 }; }
    static PdfRowItem fixed(PdfBlockPtr b, double points) { return { std::move(b), Width::fixed, points }; }
    static PdfRowItem flex(PdfBlockPtr b, double weight = 1) { return { std::move(b), Width::flex, weight }; }
};

// Items side by side with `gap` between them; the row is as high as its highest item.
// crossAlign: AlignTop, AlignVCenter or AlignBottom place lower items; 0 stretches every item
// to the row's height (boxes side by side of equal height). Natural widths that do not fit
// shrink in proportion, so their texts wrap.
PdfBlockPtr pdfRow(QList<PdfRowItem> items, double gap = 0, Qt::Alignment crossAlign = Qt::AlignTop);

// A box around a child: fill, border, radius and insets. Its height grows with the child. At the
// top of the page flow a box whose child breaks (a long text) breaks with it, and each page
// draws the box around its part.
PdfBlockPtr pdfBox(PdfBlockPtr child, const PdfBoxStyle& style);

// The block, moved to the next page together with the content before it when it does not fit.
PdfBlockPtr pdfKeepWithPrevious(PdfBlockPtr child);

// A picture in a box of the given size: fitted whole and centred (cover = false) or filling the
// box, centred and cut to it (cover = true), both clipped to the rounded corners. A null image
// draws nothing but keeps its place.
PdfBlockPtr pdfImage(const QImage& image, const QSizeF& box, bool cover = false, double radius = 0);

// The picture in the file at path, for a document: null (left out) when the path is empty, the
// file is missing or it does not read as a picture.
QImage pdfReadImage(const QString& path);

// A block of a fixed width, placed by its column's alignment (a totals block at the right).
PdfBlockPtr pdfSized(PdfBlockPtr child, double width);

// Vertical space; at the top of a continuation page it is dropped.
PdfBlockPtr pdfSpace(double height);
// The flexible space of the page flow (one per document): the blocks after it stand at the
// foot of the last page. Inside a nested block it takes no room.
PdfBlockPtr pdfFlexSpace();
// A horizontal line across the width.
PdfBlockPtr pdfHRule(double thickness, const QColor& color);
// A filled bar of fixed size (a vertical rule, a signature line).
PdfBlockPtr pdfBar(const QSizeF& size, const QColor& color);
