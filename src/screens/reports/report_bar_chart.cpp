/*
 * Draws the reports' bar charts on a Qt Charts view. The constructor builds one stacked bar series
 * with a category axis along the bottom and a value axis of labelled ticks on the left. setBars
 * refills the series and both axes from a list of bars and an axis top. Each bar gets its own set,
 * which is zero at every other x, so stacking yields one coloured bar per position. The bar width
 * is refitted from the plot area whenever that area changes, and the theme colours are reapplied
 * on palette or style changes.
 */
#include "screens/reports/report_bar_chart.h"

#include "core/theme/animation_settings.h"
#include "core/theme/app_theme.h"
#include "core/utils/formatters.h"
#include "screens/reports/report_figures.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsLayout>
#include <QStackedBarSeries>
#include <QToolTip>

ReportBarChart::ReportBarChart(int barWidthPixels, int height, QWidget* parent)
    : QChartView(parent)
    , barWidthPixels(barWidthPixels)
{
    setFixedHeight(height);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent;"));
    setFocusPolicy(Qt::NoFocus);

    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(0, 4, 4, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);

    series = new QStackedBarSeries;
    chart->addSeries(series);
    xAxis = new QBarCategoryAxis;
    xAxis->setGridLineVisible(false);
    xAxis->setLineVisible(false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    series->attachAxis(xAxis);
    yAxis = new QCategoryAxis;
    yAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    yAxis->setLineVisible(false);
    yAxis->setMinorGridLineVisible(false);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(yAxis);
    setChart(chart);

    // The plot area changes on resize and relayout. Without a refit, the width fraction would
    // still be based on the old plot width.
    connect(chart, &QChart::plotAreaChanged, this, [this] { fitBarWidth(); });
    // The index is the x position. Each set is non-zero only at its own x, so the index is also
    // the bar's place in bars.
    connect(series, &QStackedBarSeries::hovered, this, [this](bool status, int index, QBarSet*) {
        if (status)
            QToolTip::showText(QCursor::pos(), toolTipFor(index), this);
        else
            QToolTip::hideText();
    });
    // applyTheme runs only once yAxis exists. A style change during construction returns early
    // through its null check.
    applyTheme();
}

void ReportBarChart::setBars(const QList<ChartBar>& newBars, double axisTop)
{
    bars = newBars;
    top = axisTop;
    // When the scaled duration is 0 or less, animations are switched off entirely.
    const int duration = AnimationSettings::scaled(150);
    chart()->setAnimationOptions(duration > 0 ? QChart::SeriesAnimations : QChart::NoAnimation);
    chart()->setAnimationDuration(duration);
    chart()->setAnimationEasingCurve(QEasingCurve(QEasingCurve::Linear));

    series->clear();
    QStringList labels;
    // A set per bar, zero elsewhere, so every bar keeps its own colour at its own x.
    for (int i = 0; i < bars.size(); ++i) {
        auto* set = new QBarSet(bars[i].label);
        for (int x = 0; x < bars.size(); ++x)
            *set << (x == i ? bars[i].value : 0.0);
        set->setColor(bars[i].color);
        set->setBorderColor(bars[i].color);
        series->append(set);
        labels << bars[i].label;
    }
    xAxis->clear();
    xAxis->append(labels);

    // QCategoryAxis is emptied label by label before the new ticks are appended.
    for (const QString& label : yAxis->categoriesLabels())
        yAxis->remove(label);
    QStringList used;
    for (double tick : ReportFigures::axisTicks(top)) {
        QString label = formatCurrencyCompact(tick);
        // Each repeat appends one more zero-width space, so a third identical label gets two. The
        // texts look the same but stay distinct.
        while (used.contains(label))
            label += QChar(0x200B); // the axis needs distinct labels
        used << label;
        yAxis->append(label, tick);
    }
    yAxis->setStartValue(0);
    // The top need not be a tick. The range runs to the top, and the highest tick lies at or below
    // it.
    yAxis->setRange(0, top);
    // A new bar count changes the slot width, so the fraction must be recomputed.
    fitBarWidth();
}

QStringList ReportBarChart::valueLabels() const
{
    return yAxis->categoriesLabels();
}

QStringList ReportBarChart::barLabels() const
{
    return xAxis->categories();
}

QList<double> ReportBarChart::barValues() const
{
    QList<double> values;
    for (const ChartBar& bar : bars)
        values << bar.value;
    return values;
}

QString ReportBarChart::toolTipFor(int index) const
{
    // An out-of-range hover gives an empty text, which hides the tool-tip instead of showing one.
    if (index < 0 || index >= bars.size())
        return {};
    return formatCurrencyCompact(bars[index].value);
}

void ReportBarChart::changeEvent(QEvent* event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyTheme();
}

void ReportBarChart::applyTheme()
{
    if (!yAxis)
        return; // a style change while the chart is being made
    const ThemeData& theme = AppTheme::active();
    QFont small = font();
    small.setPixelSize(10);
    const QColor text = theme.secondaryText;
    for (QAbstractAxis* axis : { static_cast<QAbstractAxis*>(xAxis), static_cast<QAbstractAxis*>(yAxis) }) {
        axis->setLabelsFont(small);
        axis->setLabelsColor(text);
    }
    // The dark theme uses the divider colour for grid lines, and the light theme uses the hairline
    // accent.
    QPen grid(theme.dark ? theme.divider : theme.accents.hairline);
    grid.setWidthF(1);
    yAxis->setGridLinePen(grid);
}

void ReportBarChart::fitBarWidth()
{
    // With no bars, the count is held at 1 to avoid a division by zero.
    const int count = std::max<int>(1, int(bars.size()));
    const double slot = chart()->plotArea().width() / count;
    // Example: a plot width of 300 with 5 bars gives a slot of 60, and a barWidthPixels of 24
    // gives 0.4 of the slot. The fraction is capped at 1 so a bar never overflows its slot. Before
    // the plot has a width, 0.5 is used until plotAreaChanged refits it.
    series->setBarWidth(slot > 0 ? std::min(1.0, barWidthPixels / slot) : 0.5);
}
