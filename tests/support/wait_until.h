#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

// Processes events until cond holds or the time is up; tells whether it held.
template <typename Cond>
bool waitUntil(Cond cond, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!cond()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}
