#pragma once

#include "core/utils/work_progress.h"

#include <QElapsedTimer>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QTimer;

// How far a long piece of work has come: a bar that fills, the step it is on and, once it can be
// told, the time left. Before the first report the bar runs without a fill. `onBrand` draws it
// in white for the blue splash; otherwise in the theme's colours.
class ProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressPanel(bool onBrand = false, QWidget* parent = nullptr);

    void setProgress(const std::optional<WorkProgress>& progress);
    // Whether the step is written beside the bar (the splash says it in its own words).
    void setStepShown(bool shown);

    QString stepText() const;
    QString timeLeftText() const;
    // The bar's fill in thousandths; -1 while it runs without one.
    int filledPermille() const;

private:
    void restyle();
    // The time left counts down between reports: a long step reports nothing for a while.
    void showTimeLeft();

    bool onBrand_;
    bool stepShown_ = true;
    QProgressBar* bar_ = nullptr;
    QLabel* step_ = nullptr;
    QLabel* timeLeft_ = nullptr;
    std::optional<WorkProgress> shown_;
    QElapsedTimer sinceReport_;
    QTimer* countdown_ = nullptr;
};
