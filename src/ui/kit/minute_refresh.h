#pragma once

#include "core/utils/clock.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

// Runs refresh whenever what depends on the time of day may have changed for a page: when the
// page is shown, and while it is shown at each turn of the minute of the given clock (midnight
// is one of them). Lives as a child of the page.
class MinuteRefresh : public QObject {
    Q_OBJECT
public:
    MinuteRefresh(QWidget* page, Clock clock, std::function<void()> refresh);

    // Runs refresh now and aims the timer at the next minute.
    void tick();
    int msUntilNextTick() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aim();

    QWidget* page;
    Clock clock;
    std::function<void()> refresh;
    QTimer timer;
};
