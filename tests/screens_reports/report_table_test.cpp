// The report tables' rows: names elide, figures are drawn whole within their columns.
#include <gtest/gtest.h>

#include "screens/reports/report_table.h"
#include "support/drawn_texts.h"

// "₹1,23,45,678.00" lost its paise, then its tail, to an ellipsis in a narrow column.
TEST(ReportRowDelegate, FiguresAreDrawnWholeWithinTheirColumns)
{
    // Four columns: a wide first column for the row's name, then three right-aligned figure
    // columns, one for each of the row's cells.
    const QList<ReportColumn> columns = {{QStringLiteral("Product"), 3, 0, Qt::AlignLeft},
                                         {QStringLiteral("Revenue"), 1, 0, Qt::AlignRight},
                                         {QStringLiteral("COGS"), 1, 0, Qt::AlignRight},
                                         {QStringLiteral("Profit"), 1, 0, Qt::AlignRight}};
    // The second cell also carries sub-text, and the third is bold, so both the two-part figure
    // and the wider bold text must fit their columns.
    const ReportRow row{QStringLiteral("A rather long product name for its column"),
                        QStringLiteral("Hardware"),
                        {{QStringLiteral("₹1,23,45,678.00"), {}, QFont::Normal, {}},
                         {QStringLiteral("₹98,76,543.21"), {}, QFont::Normal, QStringLiteral("₹12,34,567.89")},
                         {QStringLiteral("-₹24,69,134.79"), {}, QFont::Bold, {}}},
                        {}};
    ReportTableModel model;
    model.setRows({row});
    ReportRowDelegate delegate(columns, 56);
    // The narrow widths squeeze the figure columns hardest; at each width every figure must still
    // come out whole.
    for (int width : {360, 480, 640, 900}) {
        SCOPED_TRACE(width);
        const QList<DrawnText> texts = drawnTexts(delegate, model.index(0, 0), QSize(width, 56));
        // Each span is a (left, width) pair per column; span 0 is the name column, so cell i sits
        // in span i + 1.
        const auto spans = delegate.spans(width);
        ASSERT_EQ(spans.size(), 4);
        for (int i = 0; i < row.cells.size(); ++i) {
            const ReportCell& cell = row.cells[i];
            SCOPED_TRACE(cell.text.toStdString());
            const qreal left = spans[i + 1].first;
            const qreal right = left + spans[i + 1].second;
            const auto inColumn = [&](const DrawnText& run) {
                // Half a pixel of slack on the left allows for rounding; a run starting exactly at
                // the right edge belongs to the next column.
                return run.origin.x() >= left - 0.5 && run.origin.x() < right;
            };
            const QStringList lines = textLines(texts, inColumn);
            // Joined lines must equal text plus sub-text with nothing dropped or elided, e.g.
            // "₹98,76,543.21₹12,34,567.89" for the second cell.
            EXPECT_EQ(lines.join(QString()), cell.text + cell.subText);
            for (const DrawnText& run : texts) {
                if (inColumn(run)) {
                    // No run in the column may end past its right edge, again with half a pixel of
                    // slack.
                    EXPECT_LE(run.right(), right + 0.5) << run.text.toStdString();
                }
            }
        }
    }
}
