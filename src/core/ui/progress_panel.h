#pragma once

#include "core/utils/work_progress.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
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
    // For tests: the clock (ms) the time since the last report is read from.
    void setElapsed(std::function<qint64()> elapsedMs);
    QString timeLeftText() const;
    // The bar's fill in thousandths; -1 while it runs without one.
    int filledPermille() const;

private:
    void restyle();
    // Between reports the time left is carried on from the last: a long step reports nothing for
    // a while, and while its fraction stands still what it told holds, or grows as it runs late.
    void showTimeLeft();

    bool onBrand_;
    bool stepShown_ = true;
    QProgressBar* bar_ = nullptr;
    QLabel* step_ = nullptr;
    QLabel* timeLeft_ = nullptr;
    std::optional<WorkProgress> shown_;
    QElapsedTimer clock_;
    std::function<qint64()> elapsed_;
    qint64 reportedAtMs_ = 0;
    // This piece of work told seconds: below two minutes it goes on in them.
    bool toldSeconds_ = false;
    QTimer* refresh_ = nullptr;
};
