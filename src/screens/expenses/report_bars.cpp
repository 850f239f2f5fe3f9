/*
 * Paints the two charts of the expense report by hand. MonthBars draws one row per month with
 * spending, and CategoryShares draws one row per category, each with a label, a rounded bar and
 * right-aligned figures. setFigures copies the rows out of ExpenseReportFigures, sets the
 * accessible description from rowTexts, then calls updateGeometry and update so the fixed height
 * from sizeHint and the painting follow the new rows. Both widgets share drawBar, the padding
 * constants and the fonts from sized().
 */
#include "screens/expenses/report_bars.h"

#include "ui/theme/app_theme.h"
#include "core/utils/shown_text.h"
#include "screens/expenses/expense_texts.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int monthRowHeight = 28;
constexpr int monthColumn = 32;
constexpr int barHeight = 14;
constexpr int categoryRowHeight = 52;
constexpr int barsPadding = 16;

const QColor& spendingBar = AppTheme::active().accents.expenseInk;
const QColor& categoryBar = AppTheme::active().accents.brand;

// A rounded track filled from the left by share (0 to 1).
void drawBar(QPainter& painter, const QRectF& track, double share, const QColor& fill, const ThemeData& theme,
             qreal radius)
{
    QPainterPath shape;
    shape.addRoundedRect(track, radius, radius);
    painter.fillPath(shape, theme.barTrack);
    // The share is clamped, so a value outside 0 to 1 draws an empty or a full track; 0.25 on a
    // 200 px track fills 50 px.
    const double filled = std::clamp(share, 0.0, 1.0) * track.width();
    if (filled <= 0)
        return;
    painter.save();
    // Clipping to the rounded shape gives the fill the track's rounded left end.
    painter.setClipPath(shape);
    painter.fillRect(QRectF(track.left(), track.top(), filled, track.height()), fill);
    painter.restore();
}

// Starts from the theme's font for the style, then overrides its pixel size and weight.
QFont sized(TextStyle style, int pixels, QFont::Weight weight)
{
    QFont font = AppTheme::active().font(style);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

MonthBars::MonthBars(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("expenseMonthBars"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MonthBars::setFigures(const ExpenseReportFigures& figures)
{
    rows.clear();
    // A fixed en_US locale, so month names are English whatever the system locale is.
    const QLocale names(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month) {
        // A month summing to zero gets no row: a year with spending only in March and July shows
        // two rows.
        if (figures.monthSums[month - 1].isZero())
            continue;
        // month is 1-based for QDate and monthShare, while monthSums is indexed from 0; sums show
        // as whole rupees.
        rows.append({names.toString(QDate(figures.year, month, 1), QStringLiteral("MMM")),
                     ExpenseTexts::money(figures.monthSums[month - 1], 0), figures.monthShare(month)});
    }
    setAccessibleName(QStringLiteral("Monthly Breakdown"));
    setAccessibleDescription(rowTexts().join(QStringLiteral(", ")));
    // sizeHint depends on the row count, so updateGeometry lets the layout take the new fixed
    // height.
    updateGeometry();
    update();
}

QStringList MonthBars::rowTexts() const
{
    QStringList texts;
    for (const Row& row : rows)
        texts << row.month + QLatin1Char(' ') + row.sum;
    return texts;
}

QSize MonthBars::sizeHint() const
{
    // 28 px per row plus 24 px of padding (2*16-8), or 0 with no rows; 3 rows give 84+24 = 108.
    return {240, int(rows.size()) * monthRowHeight + (rows.isEmpty() ? 0 : 2 * barsPadding - 8)};
}

void MonthBars::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = AppTheme::active();
    const QFont monthFont = sized(TextStyle::BodySmall, 11, QFont::Normal);
    const QFont sumFont = sized(TextStyle::BodySmall, 11, QFont::DemiBold);
    const QFontMetrics sumMetrics(sumFont);
    int sumWidth = 0;
    for (const Row& row : rows)
        sumWidth = std::max(sumWidth, sumMetrics.horizontalAdvance(row.sum));
    // Rows start 12 px down (16-4), which leaves the other 12 of sizeHint's 24 px of padding below
    // the last row.
    int top = barsPadding - 4;
    for (const Row& row : rows) {
        const QRect line(barsPadding, top, width() - 2 * barsPadding, monthRowHeight);
        painter.setFont(monthFont);
        painter.setPen(theme.colors.onSurface);
        painter.drawText(QRect(line.left(), line.top(), monthColumn, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         row.month);
        const int barLeft = line.left() + monthColumn + 8;
        const int barRight = line.right() - sumWidth - 8;
        // The track runs from past the 32 px month column and an 8 px gap to 8 px before the sum
        // column. Its width is kept at 0 or more on a narrow widget, and it is centred on the row,
        // 1 px low.
        const QRectF track(barLeft, line.center().y() - barHeight / 2.0 + 1, std::max(0, barRight - barLeft), barHeight);
        drawBar(painter, track, row.share, spendingBar, theme, 4);
        painter.setFont(sumFont);
        painter.setPen(theme.colors.onSurface);
        painter.drawText(QRect(line.right() - sumWidth, line.top(), sumWidth, line.height()),
                         Qt::AlignRight | Qt::AlignVCenter, row.sum);
        top += monthRowHeight;
    }
}

CategoryShares::CategoryShares(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("expenseCategoryShares"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CategoryShares::setFigures(const ExpenseReportFigures& figures)
{
    rows = figures.categories;
    setAccessibleName(QStringLiteral("By Category"));
    setAccessibleDescription(rowTexts().join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

QStringList CategoryShares::rowTexts() const
{
    QStringList texts;
    for (const auto& row : rows)
        texts << row.name + QLatin1Char(' ') + ExpenseTexts::money(row.sum, 0) + QLatin1Char(' ') + shareText(row.share);
    return texts;
}

QSize CategoryShares::sizeHint() const
{
    // 52 px per row plus 20 px of padding (2*16-12), or 0 with no rows; 4 rows give 208+20 = 228.
    return {240, int(rows.size()) * categoryRowHeight + (rows.isEmpty() ? 0 : 2 * barsPadding - 12)};
}

void CategoryShares::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData& theme = AppTheme::active();
    const QFont nameFont = sized(TextStyle::BodyMedium, 14, QFont::Medium);
    const QFont sumFont = sized(TextStyle::BodyMedium, 14, QFont::Bold);
    const QFont shareFont = sized(TextStyle::BodySmall, 11, QFont::Normal);
    // With a dark theme the bar uses the brand color lightened by QColor::lighter(160); otherwise
    // it uses the plain brand color.
    const QColor shownCategoryBar = theme.dark ? categoryBar.lighter(160) : categoryBar;
    // Rows start 10 px down (16-6), leaving the other 10 of the 20 px padding below the last row.
    int top = barsPadding - 6;
    for (const auto& row : rows) {
        const QString sum = ExpenseTexts::money(row.sum, 0);
        const QString share = shareText(row.share);
        // The right column is as wide as the wider of this row's sum and share texts. The name and
        // bar width is worked out per row, so unlike MonthBars the bars can end at different x.
        const int rightWidth = std::max(QFontMetrics(sumFont).horizontalAdvance(sum),
                                        QFontMetrics(shareFont).horizontalAdvance(share));
        const int right = width() - barsPadding;
        const int textWidth = std::max(0, right - rightWidth - 16 - barsPadding);
        painter.setFont(nameFont);
        painter.setPen(theme.colors.onSurface);
        painter.drawText(QRect(barsPadding, top + 4, textWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(nameFont).elidedText(shownLine(row.name), Qt::ElideRight, textWidth));
        // The bar sits 32 px below the row top, 6 px tall with radius 3, and is as wide as the
        // name column.
        drawBar(painter, QRectF(barsPadding, top + 32, textWidth, 6), row.share, shownCategoryBar, theme, 3);
        painter.setFont(sumFont);
        painter.drawText(QRect(right - rightWidth, top + 4, rightWidth, 22), Qt::AlignRight | Qt::AlignVCenter, sum);
        painter.setFont(shareFont);
        painter.setPen(theme.colors.onSurfaceVariant);
        painter.drawText(QRect(right - rightWidth, top + 26, rightWidth, 18), Qt::AlignRight | Qt::AlignVCenter, share);
        top += categoryRowHeight;
    }
}
