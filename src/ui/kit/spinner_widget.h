/*
 * Declares a fixed-size spinning arc whose timer runs only while it is shown.
 */
#pragma once

#include <QColor>
#include <QWidget>

// A small indeterminate circular progress indicator.
class SpinnerWidget : public QWidget {
    Q_OBJECT
public:
    SpinnerWidget(int size, double strokeWidth, const QColor& color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    double strokeWidth;
    QColor color;
    // The arc's start in degrees, kept within 0 to 359.
    int angle = 0;
    // 0 while no timer runs.
    int timerId = 0;
};
