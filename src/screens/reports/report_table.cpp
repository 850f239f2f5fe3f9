/*
 * Draws the report tabs' long tables: ReportTableModel holds prepared rows, and ReportRowDelegate
 * paints each one across columns whose spans it computes from the row width, either as fixed pixel
 * widths or as shares of what is left. ReportTable puts an optional TitleBand, which uses the same
 * spans so the titles line up with the cells, above a FittedListView. The list view never scrolls
 * on its own: setRows sizes it to all of its rows, and wheel events and keyboard focus changes are
 * handed to the enclosing QScrollArea.
 */
#include "screens/reports/report_table.h"

#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/fitted_figure.h"
#include "core/utils/shown_text.h"
#include "screens/reports/report_cards.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {

constexpr int padding = 12;
constexpr int gap = 8;
// The smallest size a cell's figure shrinks to before it takes another line.
constexpr int smallestCellPixels = 10;
// Read once when the theme is first used; in dark themes paint draws the divider colour instead.
const QColor& separator = AppTheme::active().accents.hairline;

class TitleBand : public QWidget {
public:
    // The delegate is not owned; it supplies the column titles and the same spans the rows use.
    TitleBand(const ReportRowDelegate* delegate, QWidget* parent)
        : QWidget(parent)
        , delegate(delegate)
    {
        setFixedHeight(32);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = AppTheme::active().accents.brand;
        tint.setAlphaF(0.08);
        // Winding fill joins a fully rounded rectangle with a square one starting 12 pixels down,
        // so only the top corners stay rounded and the band meets the rows squarely.
        QPainterPath band;
        band.setFillRule(Qt::WindingFill);
        band.addRoundedRect(rect(), 12, 12);
        band.addRect(rect().adjusted(0, 12, 0, 0));
        painter.fillPath(band, tint);
        QFont font = this->font();
        font.setPixelSize(12);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(AppTheme::active().secondaryText);
        // Spans are computed for the band's own width, so the titles sit over the cells when the
        // band and the rows are equally wide.
        const auto spans = delegate->spans(width());
        for (int i = 0; i < spans.size(); ++i) {
            const ReportColumn& column = delegate->columns()[i];
            painter.drawText(QRect(spans[i].first, 0, spans[i].second, height()), column.align | Qt::AlignVCenter,
                             column.title);
        }
    }

private:
    const ReportRowDelegate* delegate;
};

// Scrolling belongs to the tab's column: the wheel passes through, the current row is kept in sight.
class FittedListView : public QListView {
public:
    using QListView::QListView;

protected:
    // Ignored events go to the parent widgets, so the wheel scrolls the tab's scroll area over the
    // list.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QListView::currentChanged(current, previous);
        if (!current.isValid())
            return;
        // Walks up to the nearest enclosing QScrollArea and stops there, whether or not it has a
        // widget.
        for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(up)) {
                if (!area->widget())
                    return;
                const QRect row = visualRect(current);
                const QPoint at = viewport()->mapTo(area->widget(), row.center());
                // The row's centre is mapped into the scroll area's content, and a vertical margin
                // of one row height brings the whole row into sight.
                area->ensureVisible(at.x(), at.y(), 0, row.height());
                return;
            }
        }
    }
};

} // namespace

void ReportTableModel::setRows(QList<ReportRow> rows)
{
    // A full reset: the view drops its current index and asks for row count and sizes again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const ReportRow& row = rows_[index.row()];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // One string for display and accessibility, with empty parts dropped: title "Tea", an
        // empty subtitle and a single cell "12" with no sub-text give "Tea, 12".
        QStringList parts { row.title, row.subtitle };
        for (const ReportCell& cell : row.cells)
            parts << cell.text << cell.subText;
        parts.removeAll(QString());
        return parts.join(QStringLiteral(", "));
    }
    return {};
}

ReportRowDelegate::ReportRowDelegate(QList<ReportColumn> columns, int rowHeight, QObject* parent)
    : QStyledItemDelegate(parent)
    , columns_(std::move(columns))
    , rowHeight(rowHeight)
{
}

QList<QPair<int, int>> ReportRowDelegate::spans(int width) const
{
    // Free width is the row minus the padding at both ends and one gap between each pair of
    // columns, minus every fixed column's width; the rest is split by shares.
    double free = width - 2 * padding - gap * std::max<qsizetype>(0, columns_.size() - 1);
    double shares = 0;
    for (const ReportColumn& column : columns_) {
        if (column.fixedWidth > 0)
            free -= column.fixedWidth;
        else
            shares += column.share;
    }
    free = std::max(0.0, free);
    QList<QPair<int, int>> result;
    double x = padding;
    for (const ReportColumn& column : columns_) {
        // For width 400 with a share-2 column, an 80-pixel column and a share-1 column: free is
        // 400 - 24 - 16 - 80 = 280, giving spans (12, 186), (206, 80), (294, 93), since positions
        // and widths are truncated to whole pixels.
        const double w = column.fixedWidth > 0 ? column.fixedWidth : (shares > 0 ? free * column.share / shares : 0);
        result.append({ int(x), int(w) });
        x += w + gap;
    }
    return result;
}

QSize ReportRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Every row has the same height, which lets the view use uniform item sizes.
    return QSize(option.rect.width(), rowHeight);
}

void ReportRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The delegate is only set on views whose model is a ReportTableModel, so the cast and rowAt
    // rely on that pairing.
    const auto* model = static_cast<const ReportTableModel*>(index.model());
    const ReportRow& row = model->rowAt(index.row());
    const ThemeData& theme = AppTheme::active();
    const QRect r = option.rect;
    painter->save();
    if (row.fill.isValid())
        painter->fillRect(r, reportTint(row.fill));
    // A ring drawn inside the row marks keyboard focus, since selection is turned off and would
    // show nothing.
    if (option.state & QStyle::State_HasFocus) {
        QPen ring(theme.focusRing, 2);
        painter->setPen(ring);
        painter->drawRect(r.adjusted(1, 1, -2, -2));
    }
    const QColor text = theme.colors.onSurface;
    const QColor grey = theme.secondaryText;
    const auto columnSpans = spans(r.width());
    const bool hasSubtitle = !row.subtitle.isEmpty();

    QFont name = option.font;
    name.setPixelSize(14);
    name.setWeight(QFont::Medium);
    QFont small = option.font;
    small.setPixelSize(12);

    auto drawLines = [&](const QRect& box, Qt::Alignment align, const QString& first, const QFont& firstFont,
                         const QColor& firstColor, const QString& second) {
        const QFontMetrics top(firstFont);
        const QFontMetrics bottom(small);
        // The lines are centred as a block: with a second line, its height and a 2-pixel gap are
        // added to the first line's before halving the spare space.
        const int total = top.height() + (second.isEmpty() ? 0 : 2 + bottom.height());
        int y = box.top() + (box.height() - total) / 2;
        painter->setFont(firstFont);
        painter->setPen(firstColor);
        painter->drawText(QRect(box.left(), y, box.width(), top.height()), align | Qt::AlignVCenter,
                          top.elidedText(shownLine(first), Qt::ElideRight, box.width()));
        if (second.isEmpty())
            return;
        y += top.height() + 2;
        painter->setFont(small);
        painter->setPen(grey);
        painter->drawText(QRect(box.left(), y, box.width(), bottom.height()), align | Qt::AlignVCenter,
                          bottom.elidedText(shownLine(second), Qt::ElideRight, box.width()));
    };
    // A cell holds a figure: smaller or on more lines where its column is narrow, never cut.
    auto drawFigures = [&](const QRect& box, Qt::Alignment align, const QString& first, const QFont& firstFont,
                           const QColor& firstColor, const QString& second) {
        // Instead of eliding, the figure may shrink to 10 pixels (the second line to 9) or wrap,
        // and each line keeps at least its font's normal height.
        const FittedFigure top = fitFigure(firstFont, first, box.width(), smallestCellPixels);
        const FittedFigure bottom = fitFigure(small, second, box.width(), smallestCellPixels - 1);
        const qreal topHeight = std::max(top.height(), qreal(QFontMetrics(firstFont).height()));
        const qreal bottomHeight = second.isEmpty() ? 0 : std::max(bottom.height(), qreal(QFontMetrics(small).height()));
        qreal y = box.top() + (box.height() - topHeight - (second.isEmpty() ? 0 : 2 + bottomHeight)) / 2.0;
        painter->setPen(firstColor);
        drawFigure(*painter, QRectF(box.left(), y, box.width(), topHeight), align, top);
        if (second.isEmpty())
            return;
        y += topHeight + 2;
        painter->setPen(grey);
        drawFigure(*painter, QRectF(box.left(), y, box.width(), bottomHeight), align, bottom);
    };

    // Column 0 takes the title and subtitle; cell i goes to column i + 1.
    if (!columnSpans.isEmpty()) {
        const QRect box(r.left() + columnSpans[0].first, r.top(), columnSpans[0].second, r.height());
        drawLines(box, columns_[0].align, row.title, name, text, hasSubtitle ? row.subtitle : QString());
    }
    // Cells beyond the last column are not drawn, and columns without a cell are left blank.
    for (int i = 0; i < row.cells.size() && i + 1 < columnSpans.size(); ++i) {
        const ReportCell& cell = row.cells[i];
        QFont font = option.font;
        font.setPixelSize(14);
        // The cell's stored int is used directly as the font weight.
        font.setWeight(QFont::Weight(cell.weight));
        const QRect box(r.left() + columnSpans[i + 1].first, r.top(), columnSpans[i + 1].second, r.height());
        drawFigures(box, columns_[i + 1].align, cell.text, font, cell.color.isValid() ? cell.color : text, cell.subText);
    }
    // A hairline under every row but the last, so the list does not end on a line against the
    // card's edge.
    if (index.row() + 1 < model->rowCount()) {
        QPen line(theme.dark ? theme.divider : separator);
        line.setWidthF(0.5);
        painter->setPen(line);
        painter->drawLine(QPointF(r.left(), r.bottom() + 0.5), QPointF(r.right(), r.bottom() + 0.5));
    }
    painter->restore();
}

ReportTable::ReportTable(const QString& objectName, QList<ReportColumn> columns, bool showTitles, int rowHeight,
                         QWidget* parent)
    : QWidget(parent)
    , rowHeight(rowHeight)
{
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    model_ = new ReportTableModel(this);
    delegate = new ReportRowDelegate(std::move(columns), rowHeight, this);
    // The band shares the delegate so its titles use the same column spans.
    if (showTitles)
        column->addWidget(new TitleBand(delegate, this));
    view_ = new FittedListView(this);
    view_->setObjectName(objectName + QStringLiteral("Rows"));
    view_->setAccessibleName(objectName);
    view_->setModel(model_);
    view_->setItemDelegate(delegate);
    view_->setUniformItemSizes(true);
    // No selection and no scroll bars: rows are only shown, and scrolling belongs to the enclosing
    // scroll area.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    column->addWidget(view_);
}

void ReportTable::setRows(QList<ReportRow> rows)
{
    model_->setRows(std::move(rows));
    // The view gets the full height of its rows, so 5 rows of 48 pixels make it 240 tall and the
    // whole list lies in the tab's column.
    view_->setFixedHeight(std::max(0, model_->rowCount()) * rowHeight);
}

Card* reportTableCard(ReportTable* table, QWidget* parent)
{
    auto* card = new Card(parent);
    card->contentLayout()->setContentsMargins(0, 0, 0, 0);
    // The table is reparented into the card, whose layout has zero margins so the table fills it.
    table->setParent(card);
    card->contentLayout()->addWidget(table);
    return card;
}
