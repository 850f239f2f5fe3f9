/*
 * Lays out the yearly holiday list as a PDF document. build groups the holidays by month in the
 * order the months first occur, then stacks a centred title and, for each month, its English name,
 * a grey rule and a four-column table. monthTable fills one row per holiday. nameCell gives yearly
 * recurring holidays a sign in the symbols face through MarkedText, which puts the sign after the
 * name's last line, or on a new line when it does not fit there. An overtime percent that could
 * not be read shows the placeholder from UnreadableText::value() instead of a figure.
 */
#include "documents/holiday_list_pdf.h"

#include "core/utils/unreadable_text.h"
#include "data/models/unreadable_rows.h"
#include "pdf/pdf_table.h"

#include <QLocale>
#include <cmath>

namespace {

const PdfTextStyle body = PdfTextStyle().sized(10);
// The heading style keeps the regular face: headings differ by size only.
const PdfTextStyle heading = PdfTextStyle().sized(10);

// A name followed by a sign from another face, set on the baseline of the name's last line (on
// a line of its own when it does not fit there).
class MarkedText : public PdfBlock {
public:
    // The mark's width is measured once here, and place and naturalWidth reuse it for every
    // layout.
    MarkedText(const QString& text, const PdfTextStyle& style, const QString& mark, const PdfTextStyle& markStyle)
        : text_(pdfText(text, style))
        , mark_(pdfText(mark, markStyle))
        , markWidth_(mark_->naturalWidth())
        , markStyle_(markStyle)
        , markText_(mark)
    {
    }

    double naturalWidth() const override { return text_->naturalWidth() + markWidth_; }
    // Lays the name out in a box exactly as tall as the text needs; when the mark falls to a line
    // of its own, one more line height is added for it.
    double heightFor(double width) const override
    {
        const Placed placed = place(QRectF(0, 0, width, text_->heightFor(width)));
        return placed.ownLine ? placed.textHeight + placed.lineHeight : placed.textHeight;
    }
    // Draws the wrapped name through place, then the mark as its own text op, with its rect
    // starting 0.8 line heights above the baseline and one line height tall.
    void draw(const QRectF& area, QList<PdfDrawOp>& out) const override
    {
        const Placed placed = place(area);
        out += placed.ops;
        PdfDrawOp op;
        op.kind = PdfDrawOp::Kind::text;
        op.text = markText_;
        op.style = markStyle_;
        op.rect = QRectF(placed.markLeft, placed.markBaseline - placed.lineHeight * 0.8, markWidth_, placed.lineHeight);
        op.baseline = placed.markBaseline;
        out.append(op);
    }

private:
    // One layout of the name in an area: its draw ops, its height, the last line's height and
    // where the mark goes.
    struct Placed {
        QList<PdfDrawOp> ops;
        double textHeight = 0;
        double lineHeight = 0;
        double markLeft = 0;
        double markBaseline = 0;
        bool ownLine = false;
    };

    Placed place(const QRectF& area) const
    {
        Placed placed;
        placed.textHeight = text_->heightFor(area.width());
        text_->draw(QRectF(area.left(), area.top(), area.width(), placed.textHeight), placed.ops);
        // The line height is the height of the last drawn op's rect; with no ops the whole text
        // height stands in.
        placed.lineHeight = placed.ops.isEmpty() ? placed.textHeight : placed.ops.last().rect.height();
        // Empty name, no ops: the mark starts at the area's left edge with its baseline 0.8 line
        // heights down.
        if (placed.ops.isEmpty()) {
            placed.markLeft = area.left();
            placed.markBaseline = area.top() + placed.lineHeight * 0.8;
            return placed;
        }
        const PdfDrawOp& last = placed.ops.last();
        // Example: last line ends at x=150, mark 12 wide, area right edge at 155. Since 162 > 155,
        // the mark goes to the left edge one line height below the last baseline.
        placed.ownLine = last.rect.right() + markWidth_ > area.right();
        placed.markLeft = placed.ownLine ? area.left() : last.rect.right();
        placed.markBaseline = placed.ownLine ? last.baseline + placed.lineHeight : last.baseline;
        return placed;
    }

    PdfBlockPtr text_;
    PdfBlockPtr mark_;
    double markWidth_;
    PdfTextStyle markStyle_;
    QString markText_;
};

// Only yearly recurring holidays get the mark; the rest are a plain text cell.
PdfBlockPtr nameCell(const Holiday& holiday)
{
    if (!holiday.isRecurringYearly)
        return pdfText(holiday.name, body);
    // Noto Sans has no recycling sign: it comes from the symbols face.
    return std::make_shared<MarkedText>(holiday.name, body, QStringLiteral(" ♺"), body.symbols());
}

// A borderless table of one month's holidays with a light grey header; weights 2:3:2:1 share the
// width between date, name, notes and extra percent.
PdfBlockPtr monthTable(const QList<Holiday>& holidays)
{
    // A fixed English locale keeps the month abbreviations of the date column independent of the
    // system language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    PdfTable table;
    table.weights = { 2, 3, 2, 1 };
    table.style.border = QColor();
    table.style.borderWidth = 0;
    table.style.cellInsets = QMarginsF(4, 4, 4, 4);
    table.style.headerFill = QColor(0xEE, 0xEE, 0xEE);
    table.header = PdfTableRow::ofTexts({ QStringLiteral("Date"), QStringLiteral("Name"), QStringLiteral("Notes"),
                                          QStringLiteral("Extra%") },
                                        heading);
    for (const Holiday& holiday : holidays) {
        // When the row marks overtime_percent as unreadable, the extra column shows the
        // placeholder, so a value that failed to read is not printed as "-" as if it were zero.
        table.rows.append({ { pdfText(english.toString(holiday.date, QStringLiteral("dd MMM yyyy")), body), nameCell(holiday),
                              pdfText(holiday.notes, body), pdfText(UnreadableRows::marks(holiday, QStringLiteral("overtime_percent"))
                                                  ? UnreadableText::value()
                                                  : HolidayListPdf::extraText(holiday.overtimePercent),
                                              body) },
                            {} });
    }
    return pdfTable(table);
}

} // namespace

// Anything not above zero prints "-", NaN included because the comparison is negated. Otherwise
// llround rounds halves away from zero, so 12.5 gives "13%".
QString HolidayListPdf::extraText(double percent)
{
    if (!(percent > 0))
        return QStringLiteral("-");
    return QString::number(std::llround(percent)) + QLatin1Char('%');
}

// The year only feeds the title; the holidays are not filtered by it.
PdfDocument HolidayListPdf::build(const QList<Holiday>& holidays, int year)
{
    // Months in the order they first occur; holidays keep the list's order within a month.
    QList<int> months;
    QList<QList<Holiday>> groups;
    for (const Holiday& holiday : holidays) {
        const int month = holiday.date.month();
        // months and groups stay parallel: a new month is appended together with an empty group at
        // the same index.
        qsizetype at = months.indexOf(month);
        if (at < 0) {
            months.append(month);
            groups.append(QList<Holiday>());
            at = months.size() - 1;
        }
        groups[at].append(holiday);
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QList<PdfBlockPtr> blocks {
        pdfText(QStringLiteral("Holiday List – ") + QString::number(year), heading.sized(18).aligned(Qt::AlignHCenter)),
        pdfSpace(16),
    };
    for (qsizetype i = 0; i < months.size(); ++i) {
        // Each heading is the month's long English name, so month 3 gives "March".
        blocks << pdfText(english.monthName(months[i], QLocale::LongFormat), heading.sized(13)) << pdfSpace(4)
               << pdfHRule(0.5, QColor(0xBD, 0xBD, 0xBD)) << pdfSpace(4) << monthTable(groups[i]) << pdfSpace(12);
    }
    PdfPageSetup setup;
    // 56.69 points is 2 cm (2 / 2.54 x 72) on each side.
    setup.margins = QMarginsF(56.69, 56.69, 56.69, 56.69);
    return PdfDocument::layout(pdfColumn(blocks), setup);
}
