/*
 * Draws a small sample invoice from an InvoiceTemplate and tells the layout how tall it must be at
 * a given width. layOut does both jobs in one pass: heightForWidth, sizeHint and minimumSizeHint
 * call it with no painter to measure, and paintEvent calls it with a painter to draw. The drawn
 * content and the reported height therefore follow the same arithmetic. It moves down the page
 * with a running y: header band, a three-row item table from columns, the total, an optional
 * signature and the terms wrapped to at most two lines.
 */
#include "screens/invoice_templates/invoice_preview.h"

#include "core/theme/app_theme.h"
#include "core/ui/fitted_figure.h"
#include "core/ui/material_icon.h"
#include "core/utils/shown_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextLayout>

namespace {

constexpr int padding = 12;
const QColor& ink = AppTheme::active().accents.printInk;
const QColor& captionGrey = AppTheme::active().accents.captionInk;
// The smallest size an amount in the sample table shrinks to before it takes another line.
constexpr int smallestCellPixels = 7;

// Every preview font starts from the theme's BodyMedium with its pixel size clamped to at least 6.
// For example, "small" gives a base of 10, so the GST line is 10-2 = 8 px and the caption font is
// 9 px.
QFont sized(int pixels, int weight = QFont::Normal)
{
    QFont font = AppTheme::active().font(TextStyle::BodyMedium);
    font.setPixelSize(std::max(6, pixels));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// withAlpha takes alpha on the 0–255 scale; withOpacity below takes a 0.0–1.0 fraction.
QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(opacity);
    return color;
}

// Up to maxLines lines of text wrapped at width, the last cut with an ellipsis when more follow.
QStringList wrapped(const QString& whole, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    // Wrapped whole to find the lines: never more than some pages of it.
    const QString text = shownBlock(whole);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> made;
    // Every line of the whole text is laid out, including those past maxLines, so that made.size()
    // shows whether more text follows.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        made.append(line);
    }
    layout.endLayout();
    const QFontMetrics metrics(font);
    for (int i = 0; i < made.size() && i < maxLines; ++i) {
        QString part = text.mid(made[i].textStart(), made[i].textLength());
        if (i == maxLines - 1 && made.size() > maxLines)
            part = metrics.elidedText(text.mid(made[i].textStart()), Qt::ElideRight, width);
        // Trimming drops the space that a word-boundary break leaves at the end of a line.
        lines.append(part.trimmed());
    }
    return lines;
}

} // namespace

InvoicePreview::InvoicePreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("invoicePreview"));
    setAccessibleName(QStringLiteral("Invoice preview"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void InvoicePreview::setTemplate(const InvoiceTemplate& invoiceTemplate)
{
    template_ = invoiceTemplate;
    // The height depends on the font size and the switches, so the layout is asked for new
    // geometry as well as a repaint.
    updateGeometry();
    update();
}

QList<InvoicePreview::Column> InvoicePreview::columns(const InvoiceTemplate& t)
{
    // Item, Qty and Amount are always present; the other columns follow the template's switches.
    // width is a relative weight. With every column on, the weights sum to
    // 0.5+3+1.2+0.8+0.8+1+1.5+1.2+1.2 = 11.2. They never drop below 3+0.8+1.5 = 5.3, so layOut's
    // division by the total always has a non-zero divisor.
    QList<Column> result;
    const auto add = [&](bool shown, const char* title, double width, const char* first, const char* second) {
        if (shown)
            result.append({QString::fromUtf8(title), width, QString::fromUtf8(first), QString::fromUtf8(second)});
    };
    add(t.colItemNo, "#", 0.5, "1", "2");
    add(true, "Item", 3.0, "Product A", "Product B");
    add(t.colHsn, "HSN", 1.2, "8517", "8471");
    add(t.colUnit, "Unit", 0.8, "pcs", "box");
    add(true, "Qty", 0.8, "2", "1");
    add(t.colDiscount, "Disc", 1.0, "5%", "0%");
    add(true, "Amount", 1.5, "₹500", "₹250");
    add(t.colWarranty, "Warranty", 1.2, "1 yr", "6 mo");
    add(t.colSerialNo, "S/N", 1.2, "SN001", "SN002");
    return result;
}

int InvoicePreview::baseSize(const QString& fontSize)
{
    if (fontSize == QLatin1String("small"))
        return 10;
    if (fontSize == QLatin1String("large"))
        return 14;
    return 12;
}

QColor InvoicePreview::parseColor(const QString& text)
{
    // The pattern accepts only "#" followed by exactly six hex digits. Short forms such as "#fff",
    // names such as "red" and the empty string all give the brand colour, even though
    // QColor::fromString alone would parse some of them.
    static const QRegularExpression pattern(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    Q_ASSERT(pattern.isValid());
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return AppTheme::active().accents.brand;
    return QColor::fromString(text);
}

QString InvoicePreview::termsLine(const InvoiceTemplate& t)
{
    // Nothing is returned when terms are switched off or the text is empty, and layOut then skips
    // the terms block and its 8 px gap.
    if (!t.showTerms || t.termsText.isEmpty())
        return {};
    return QStringLiteral("Terms: ") + t.termsText;
}

int InvoicePreview::heightForWidth(int width) const
{
    // Measuring only: a null painter makes layOut skip every drawing call and just add up the
    // height.
    return layOut(width, nullptr);
}

QSize InvoicePreview::sizeHint() const
{
    // The preferred width is 480 and the minimum is 240; each is paired with the height layOut
    // gives at that width.
    return {480, heightForWidth(480)};
}

QSize InvoicePreview::minimumSizeHint() const
{
    return {240, heightForWidth(240)};
}

void InvoicePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Laying out at the widget's current width makes the drawing match heightForWidth(width()).
    layOut(width(), &painter);
}

int InvoicePreview::layOut(int width, QPainter* painter) const
{
    const InvoiceTemplate& t = template_;
    const int s = baseSize(t.fontSize);
    const QColor primary = parseColor(t.primaryColor);
    // inner is clamped at 0, so a widget narrower than both paddings lays out with zero content
    // width instead of a negative one.
    const int inner = std::max(0, width - 2 * padding);
    const int left = padding;
    int y = padding;

    // Header band.
    const QFont nameFont = sized(s + 2, QFont::Bold);
    const QFont gstFont = sized(s - 2);
    const QFont titleFont = sized(s + 4, QFont::Bold);
    const QFont numberFont = sized(s);
    // band is the header's inner padding in pixels, used on every side.
    const int band = 10;
    // The band is as tall as its taller column plus 10 px above and below. The left column is the
    // logo (32 + 4 gap) when shown, the name, and the GST line when shown. The right column is the
    // title and the number.
    int leftHeight = 0;
    if (t.showLogo)
        leftHeight += 32 + 4;
    leftHeight += QFontMetrics(nameFont).height();
    if (t.showGst)
        leftHeight += QFontMetrics(gstFont).height();
    const int rightHeight = QFontMetrics(titleFont).height() + QFontMetrics(numberFont).height();
    const int bandHeight = band * 2 + std::max(leftHeight, rightHeight);
    if (painter) {
        painter->setPen(QPen(AppTheme::active().accents.previewEdge, 1));
        painter->setBrush(AppTheme::active().accents.paper);
        painter->drawRoundedRect(QRectF(0.5, 0.5, width - 1, height() - 1), 8, 8);
        QPainterPath header;
        header.addRoundedRect(QRectF(left, y, inner, bandHeight), 6, 6);
        painter->fillPath(header, primary);
        int ly = y + band;
        const int lx = left + band;
        if (t.showLogo) {
            QPainterPath square;
            square.addRoundedRect(QRectF(lx, ly, 32, 32), 4, 4);
            painter->fillPath(square, AppTheme::active().accents.onAccentVeil);
            painter->drawPixmap(lx + 7, ly + 7,
                                MaterialIcon::pixmap(QStringLiteral("store"), MaterialIcon::Variant::Outlined, 18,
                                                     AppTheme::active().accents.onAccent, painter->device()->devicePixelRatioF()));
            ly += 32 + 4;
        }
        // The left column gets half the inner width less the band padding. The right column starts
        // at the middle, and its right-aligned text ends band pixels short of the band's right
        // edge.
        const int halfWidth = std::max(0, inner / 2 - band);
        painter->setPen(AppTheme::active().accents.onAccent);
        painter->setFont(nameFont);
        painter->drawText(QRect(lx, ly, halfWidth, QFontMetrics(nameFont).height()), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Your Business"));
        ly += QFontMetrics(nameFont).height();
        if (t.showGst) {
            painter->setPen(withOpacity(AppTheme::active().accents.onAccent, 0.7));
            painter->setFont(gstFont);
            painter->drawText(QRect(lx, ly, halfWidth, QFontMetrics(gstFont).height()), Qt::AlignLeft | Qt::AlignVCenter,
                              QStringLiteral("GST: 27XXXXX1234Z1"));
        }
        const int rx = left + inner / 2;
        const int rightWidth = inner / 2 - band;
        int ry = y + band;
        painter->setPen(AppTheme::active().accents.onAccent);
        painter->setFont(titleFont);
        painter->drawText(QRect(rx, ry, rightWidth, QFontMetrics(titleFont).height()), Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("INVOICE"));
        ry += QFontMetrics(titleFont).height();
        painter->setPen(withOpacity(AppTheme::active().accents.onAccent, 0.7));
        painter->setFont(numberFont);
        painter->drawText(QRect(rx, ry, rightWidth, QFontMetrics(numberFont).height()), Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("#INV-0001"));
    }
    // This advance and every later one happen whether or not a painter is given, which is what
    // keeps the measured height equal to the painted one.
    y += bandHeight + 10;

    // Item table.
    const QList<Column> cols = columns(t);
    double weights = 0;
    for (const Column& column : cols)
        weights += column.width;
    const QFont headFont = sized(s, QFont::Bold);
    const QFont cellFont = sized(s);
    // Each table row is the taller of the heading and cell font heights plus 6 px, which is the 3
    // px inset above and below the text.
    const int rowHeight = std::max(QFontMetrics(headFont).height(), QFontMetrics(cellFont).height()) + 6;
    if (painter) {
        double x = left;
        QList<QRectF> cells;
        for (const Column& column : cols) {
            // Each column gets its share of the inner width by weight. For example, with 456 px
            // inner width (480 less 2 × 12) and only Item, Qty and Amount shown, the total weight
            // is 5.3: Item gets about 258.1 px, Qty 68.8 and Amount 129.1.
            const double w = inner * column.width / weights;
            cells.append(QRectF(x, y, w, rowHeight));
            x += w;
        }
        // The heading row is tinted with the primary colour at alpha 25 of 255.
        painter->fillRect(QRectF(left, y, inner, rowHeight), withAlpha(primary, 25));
        // Row 0 holds the column titles; rows 1 and 2 hold each column's first and second sample
        // values.
        for (int row = 0; row < 3; ++row) {
            painter->setFont(row == 0 ? headFont : cellFont);
            painter->setPen(ink);
            for (int c = 0; c < cols.size(); ++c) {
                const QRectF cell = cells[c].translated(0, row * rowHeight);
                const QString text = row == 0 ? cols[c].title : row == 1 ? cols[c].first : cols[c].second;
                const QRectF room = cell.adjusted(4, 3, -4, -3);
                // An amount is made smaller where its column is narrow, never cut; other cells elide.
                if (row > 0 && text.startsWith(QChar(0x20B9)))
                    drawFigure(*painter, room, Qt::AlignLeft,
                               fitFigure(painter->font(), text, room.width(), smallestCellPixels));
                else
                    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                                      QFontMetrics(painter->font()).elidedText(shownLine(text), Qt::ElideRight, int(room.width())));
            }
        }
        painter->setPen(QPen(AppTheme::active().accents.previewRule, 1));
        painter->setBrush(Qt::NoBrush);
        // The grid is drawn after all the text, so the cell borders lie on top of the tinted
        // heading row.
        for (int row = 0; row < 3; ++row)
            for (const QRectF& cell : cells)
                painter->drawRect(cell.translated(0, row * rowHeight));
    }
    // The table is always three rows high, plus an 8 px gap before the total.
    y += 3 * rowHeight + 8;

    // Total.
    const QFont totalFont = sized(s + 1, QFont::Bold);
    if (painter) {
        painter->setFont(totalFont);
        painter->setPen(primary);
        painter->drawText(QRect(left, y, inner, QFontMetrics(totalFont).height()), Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("Total: ₹750.00"));
    }
    y += QFontMetrics(totalFont).height();

    const QFont smallFont = sized(s - 1);
    // The signature block adds a 12 px gap, a 100 px rule, a 3 px gap and the caption line.
    if (t.showSignature) {
        y += 12;
        if (painter) {
            painter->fillRect(QRect(left, y, 100, 1), AppTheme::active().accents.signatureLine);
            painter->setFont(smallFont);
            painter->setPen(ink);
            painter->drawText(QRect(left, y + 3, inner, QFontMetrics(smallFont).height()), Qt::AlignLeft | Qt::AlignVCenter,
                              QStringLiteral("Authorized Signature"));
        }
        y += 3 + QFontMetrics(smallFont).height();
    }

    const QString terms = termsLine(t);
    if (!terms.isEmpty()) {
        y += 8;
        // The terms are wrapped at the inner width and cut to two lines. The height added counts
        // only the lines actually produced, so a short terms text adds one line.
        const QStringList lines = wrapped(terms, smallFont, inner, 2);
        const int lineHeight = QFontMetrics(smallFont).height();
        if (painter) {
            painter->setFont(smallFont);
            painter->setPen(captionGrey);
            for (int i = 0; i < lines.size(); ++i)
                painter->drawText(QRect(left, y + i * lineHeight, inner, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                  lines[i]);
        }
        y += int(lines.size()) * lineHeight;
    }
    // The bottom padding matches the top padding that y started with.
    return y + padding;
}
