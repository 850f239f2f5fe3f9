/*
 * Lays out tables as blocks. Columns share the width by weight, never below the least width that
 * keeps words, and kept-whole columns, unbroken. When the row cannot hold that, the column giving
 * up most is narrowed first. A row is as tall as its tallest cell plus the insets. Drawing emits a
 * rectangle per cell, then the cell's content. split() emits one slice per row, led by a header
 * slice that every row can share to repeat it. Each slice is tagged with the table pointer so
 * PageFlow can tell where the header already appears.
 */
#include "pdf/pdf_table.h"

#include <algorithm>
#include <numeric>

// Texts without a matching alignment keep the style's own.
PdfTableRow PdfTableRow::ofTexts(const QStringList& texts, const PdfTextStyle& style,
                                 const QList<Qt::Alignment>& alignments, const QColor& fill)
{
    PdfTableRow row;
    row.fill = fill;
    for (qsizetype i = 0; i < texts.size(); ++i)
        row.cells << pdfText(texts[i], i < alignments.size() ? style.aligned(alignments[i]) : style);
    return row;
}

namespace {

constexpr double tableTolerance = 0.01;

class TableBlock : public PdfBlock {
public:
    explicit TableBlock(PdfTable table)
        : table_(std::move(table))
    {
    }

    double naturalWidth() const override
    {
        // As wide as the widest cell needs, kept in the columns' proportions.
        const double total = weightSum();
        double width = 0;
        for (const PdfTableRow& row : allRows())
            for (qsizetype i = 0; i < row.cells.size() && i < table_.weights.size(); ++i)
                width = std::max(width, (row.cells[i]->naturalWidth() + across()) * total / table_.weights[i]);
        return width;
    }

    // The narrowest row that breaks no word and no whole cell.
    double minimumWidth() const override
    {
        // The sum of every column's least width with texts counted.
        const QList<double> least = minimumWidths(true);
        return std::accumulate(least.begin(), least.end(), 0.0);
    }

    double heightFor(double width) const override
    {
        // The rows' heights summed at the column widths this width gives.
        const QList<double> widths = columnWidths(width);
        double height = 0;
        for (const PdfTableRow& row : allRows())
            height += rowHeight(row, widths);
        return height;
    }

    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        const QList<double> widths = columnWidths(area.width());
        double y = area.top();
        // The header comes first; each row starts where the previous one ended.
        if (table_.header)
            y += drawRow(*table_.header, headerFill(), widths, area.left(), y, out);
        for (qsizetype i = 0; i < table_.rows.size(); ++i)
            y += drawRow(table_.rows[i], fillOf(i), widths, area.left(), y, out);
    }

    void split(double width, QList<PdfSlice>& out) const override
    {
        const QList<double> widths = columnWidths(width);
        // Shared, so every row slice points to the same header slice. A copy also leads the slices
        // as the table's first header.
        std::shared_ptr<PdfSlice> header;
        if (table_.header) {
            header = std::make_shared<PdfSlice>();
            header->role = PdfSlice::Role::tableHeader;
            header->table = this;
            // Drawn at 0, 0; PageFlow moves the ops to their place on the page.
            header->height = drawRow(*table_.header, headerFill(), widths, 0, 0, header->ops);
            out.append(*header);
        }
        for (qsizetype i = 0; i < table_.rows.size(); ++i) {
            PdfSlice slice;
            slice.table = this;
            slice.height = drawRow(table_.rows[i], fillOf(i), widths, 0, 0, slice.ops);
            // Without repeatHeader the header appears once, before the first row.
            if (table_.style.repeatHeader)
                slice.repeatedHeader = header;
            out.append(std::move(slice));
        }
    }

private:
    QList<PdfTableRow> allRows() const
    {
        // A copy with the header in front, for measuring.
        QList<PdfTableRow> rows = table_.rows;
        if (table_.header)
            rows.prepend(*table_.header);
        return rows;
    }

    double weightSum() const { return std::accumulate(table_.weights.begin(), table_.weights.end(), 0.0); }
    // The cell insets' left plus right, taken from every column width before the content.
    double across() const { return table_.style.cellInsets.left() + table_.style.cellInsets.right(); }

    // Columns past keepWhole's end are not kept whole.
    bool keptWhole(qsizetype column) const { return column < table_.keepWhole.size() && table_.keepWhole[column]; }

    // Per column, the width its cells need so that nothing breaks inside a word (a column kept
    // whole: inside a body cell); texts only when `texts`, else 0 for the columns not kept whole.
    QList<double> minimumWidths(bool texts) const
    {
        QList<double> least(table_.weights.size(), 0.0);
        const auto take = [&](const PdfTableRow& row, bool body) {
            for (qsizetype i = 0; i < row.cells.size() && i < least.size(); ++i) {
                // A kept-whole column needs each body cell's natural width but only the header's
                // least width. Other columns count their least width only when texts is true.
                if (keptWhole(i))
                    least[i] = std::max(least[i], (body ? row.cells[i]->naturalWidth() : row.cells[i]->minimumWidth()) + across());
                else if (texts)
                    least[i] = std::max(least[i], row.cells[i]->minimumWidth() + across());
            }
        };
        if (table_.header)
            take(*table_.header, false);
        for (const PdfTableRow& row : table_.rows)
            take(row, true);
        return least;
    }

    // The width shared by weight, no column below its least width: a column whose share is too
    // small takes its least and the others share the rest, until every share holds.
    QList<double> shared(double width, const QList<double>& least) const
    {
        QList<double> widths(table_.weights.size(), 0.0);
        QList<bool> held(table_.weights.size(), false);
        // Each pass either holds at least one more column or ends, so the loop runs at most one
        // pass per column plus one.
        for (bool changed = true; changed;) {
            changed = false;
            // The held columns' least widths come off first; the rest is shared by the weights of
            // the columns not held.
            double free = width;
            double weights = 0;
            for (qsizetype i = 0; i < widths.size(); ++i) {
                if (held[i])
                    free -= least[i];
                else
                    weights += table_.weights[i];
            }
            for (qsizetype i = 0; i < widths.size(); ++i) {
                if (held[i]) {
                    widths[i] = least[i];
                    continue;
                }
                // Free width below 0 is shared as 0. Example: width 300, weights 1, 1, 1 and least
                // [0, 120, 0]: the first pass gives 100 each and holds column 1. The second gives
                // it 120, and the others 90 each.
                widths[i] = weights > 0 ? std::max(0.0, free) * table_.weights[i] / weights : 0;
                // A newly held column gets its least width on the next pass.
                if (widths[i] < least[i]) {
                    held[i] = true;
                    changed = true;
                }
            }
        }
        return widths;
    }

    // When the row cannot hold every word whole, the column with the widest word gives up its
    // least width first (a long name breaks before a short unit does), then the next.
    QList<double> columnWidths(double width) const
    {
        // least counts word widths and kept-whole widths; whole counts only kept-whole ones. The
        // difference is what a column can give up.
        QList<double> least = minimumWidths(true);
        const QList<double> whole = minimumWidths(false);
        const auto fits = [&] { return std::accumulate(least.begin(), least.end(), 0.0) <= width + tableTolerance; };
        // Example: least [80, 30], whole [0, 30] and width 100: column 0 gives up 80, leaving 30,
        // which fits.
        while (!fits()) {
            qsizetype widest = -1;
            for (qsizetype i = 0; i < least.size(); ++i)
                if (least[i] > whole[i] && (widest < 0 || least[i] - whole[i] > least[widest] - whole[widest]))
                    widest = i;
            // No column has anything left to give up.
            if (widest < 0)
                break;
            least[widest] = whole[widest];
        }
        // When even that cannot fit, the width is shared by weight alone, with no minimum.
        return fits() ? shared(width, least) : shared(width, QList<double>(least.size(), 0.0));
    }

    // The header row's own fill wins over the table's header fill.
    QColor headerFill() const { return table_.header->fill.isValid() ? table_.header->fill : table_.style.headerFill; }

    QColor fillOf(qsizetype index) const
    {
        const PdfTableRow& row = table_.rows[index];
        // A row's own fill wins; otherwise the bands repeat by row index. With 3 bands, row 4
        // takes band 1.
        if (row.fill.isValid() || table_.style.bands.isEmpty())
            return row.fill;
        return table_.style.bands[index % table_.style.bands.size()];
    }

    double rowHeight(const PdfTableRow& row, const QList<double>& widths) const
    {
        double content = 0;
        for (qsizetype i = 0; i < row.cells.size() && i < widths.size(); ++i)
            content = std::max(content, row.cells[i]->heightFor(std::max(0.0, widths[i] - across())));
        return content + table_.style.cellInsets.top() + table_.style.cellInsets.bottom();
    }

    double drawRow(const PdfTableRow& row, const QColor& fill, const QList<double>& widths, double left, double top,
                   QList<PdfDrawOp>& out) const
    {
        const double height = rowHeight(row, widths);
        double x = left;
        // The loop runs over columns, not cells, so a row short of cells still draws an empty box
        // for each missing one.
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const QRectF cell(x, top, widths[i], height);
            PdfDrawOp box;
            box.kind = PdfDrawOp::Kind::rect;
            box.rect = cell;
            box.fill = fill;
            // With a border width of 0, the border colour stays invalid and no border is drawn.
            if (table_.style.borderWidth > 0) {
                box.border = table_.style.border;
                box.borderWidth = table_.style.borderWidth;
            }
            out.append(box);
            if (i < row.cells.size())
                row.cells[i]->draw(cell.marginsRemoved(table_.style.cellInsets), out);
            x += widths[i];
        }
        return height;
    }

    PdfTable table_;
};

} // namespace

PdfBlockPtr pdfTable(PdfTable table)
{
    return std::make_shared<TableBlock>(std::move(table));
}
