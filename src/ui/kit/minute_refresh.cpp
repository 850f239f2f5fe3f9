/*
 * Runs refresh when the page is shown, then at each minute boundary of the given clock while the
 * page stays visible. A single-shot timer is re-aimed after each run and stopped when the page
 * hides.
 */
#include "ui/kit/minute_refresh.h"

#include <QEvent>
#include <QWidget>

MinuteRefresh::MinuteRefresh(QWidget* page, Clock clock, std::function<void()> refresh)
    : QObject(page)
    , page(page)
    , clock(std::move(clock))
    , refresh(std::move(refresh))
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &MinuteRefresh::tick);
    page->installEventFilter(this);
}

int MinuteRefresh::msUntilNextTick() const
{
    const QTime now = clock().toLocalTime().time();
    const int intoMinute = now.second() * 1000 + now.msec();
    // At 10:15:42.300 this returns 60000 - 42300 = 17700 ms. Exactly on a minute it returns a full
    // 60000.
    return 60'000 - intoMinute;
}

void MinuteRefresh::tick()
{
    refresh();
    aim();
}

void MinuteRefresh::aim()
{
    if (page->isVisible())
        timer.start(msUntilNextTick());
    else
        timer.stop();
}

bool MinuteRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page) {
        if (event->type() == QEvent::Show)
            tick();
        else if (event->type() == QEvent::Hide)
            timer.stop();
    }
    return QObject::eventFilter(watched, event);
}
