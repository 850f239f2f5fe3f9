#pragma once

#include <QChartView>
#include <QColor>
#include <QList>
#include <QString>

class QBarCategoryAxis;
class QCategoryAxis;
class QStackedBarSeries;

// One bar: its bottom label, its amount and its colour.
struct ChartBar {
    QString label;
    double value = 0.0;
    QColor color;
};

// A bar chart of the reports: one bar per x in its own colour, bars of a fixed pixel width,
// value labels on the left only (compact amounts, none at 0), horizontal grid lines, a tool-tip
// with the amount on hover. Transparent over its card; texts follow the theme.
class ReportBarChart : public QChartView {
    Q_OBJECT
public:
    ReportBarChart(int barWidthPixels, int height, QWidget* parent = nullptr);

    void setBars(const QList<ChartBar>& bars, double axisTop);

    double axisTop() const { return top; }
    // The value labels shown, bottom to top.
    QStringList valueLabels() const;
    QStringList barLabels() const;
    QList<double> barValues() const;
    // The tool-tip text of bar x.
    QString toolTipFor(int index) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    void fitBarWidth();

    int barWidthPixels;
    double top = 100.0;
    QList<ChartBar> bars;
    QStackedBarSeries* series = nullptr;
    QBarCategoryAxis* xAxis = nullptr;
    QCategoryAxis* yAxis = nullptr;
};
